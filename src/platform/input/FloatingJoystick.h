#pragma once
// A joystick that appears where the finger lands inside its area: the stick's offset from that
// point, over handleRange pixels, gives Horizontal and Vertical in -1..1. Offsets shorter than
// deadZone (a fraction of the range) read zero. Without a finger, W/A/S/D and the arrows steer
// it when keyboardFallback is on (desktop play).
#include "platform/input/OnScreenControl.h"

namespace engine::input {

class FloatingJoystick : public OnScreenControl {
public:
    float handleRange = 100;  // pixels for full deflection
    float deadZone = 0.1f;
    bool keyboardFallback = true;
    MOTEL_FIELDS(FloatingJoystick, FIELD(area), FIELD(handleRange), FIELD(deadZone), FIELD(keyboardFallback))

    float Horizontal() const { return direction_.x; }
    float Vertical() const { return direction_.y; }
    Vector2 Direction() const { return direction_; }
    // Where the current finger came down (pixels); meaningful while pressed().
    Vector2 origin() const { return origin_; }

protected:
    void ProcessInput() override;
    void OnReleased() override { direction_ = {}; }

private:
    Vector2 origin_{};
    Vector2 direction_{};
};

}  // namespace engine::input
