#pragma once
// A look pad: while a finger that started inside its area drags, axis() is that finger's
// movement this frame (pixels × sensitivity); zero otherwise. It also publishes the axis as
// the virtual axis `axisName` (Input::GetVirtualAxis). Inactive, it ignores touches.
#include <string>

#include "platform/input/OnScreenControl.h"

namespace engine::input {

class TouchPad : public OnScreenControl {
public:
    float sensitivity = 1;
    bool isActive = true;
    std::string axisName = "Touchpad";
    MOTEL_FIELDS(TouchPad, FIELD(area), FIELD(sensitivity), FIELD(isActive), FIELD(axisName))

    Vector2 axis() const { return axis_; }

protected:
    void ProcessInput() override;
    void OnReleased() override;

private:
    Vector2 axis_{};
};

}  // namespace engine::input
