#pragma once
// Base of the on-screen touch controls. A control owns a screen area and takes the touches
// that start inside it (a touch taken by one control is not offered to another). The input
// system updates every enabled control at the start of each frame, before any Update.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::input {

class InputSystem;

// A screen area in fractions of the screen (0..1), from the bottom-left corner.
struct ScreenRect {
    float x = 0, y = 0, width = 1, height = 1;
    MOTEL_FIELDS(ScreenRect, FIELD(x), FIELD(y), FIELD(width), FIELD(height))

    bool Contains(Vector2 pixel) const;
};

class OnScreenControl : public Component {
public:
    ScreenRect area;

    // Lets go of the finger at once, as if it had been lifted; the control reads zero.
    void ForceRelease();
    // The touch of this finger began on a list or a slider: it is the UI's, and no control takes
    // it (a list dragged in a panel neither turns the view nor walks the player behind it).
    static void LeaveToUi(int fingerId);
    bool pressed() const { return fingerId_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The frame's update: fingerId() is the tracked finger or -1.
    virtual void ProcessInput() = 0;
    // Called when the tracked finger is let go (lifted, cancelled or forced).
    virtual void OnReleased() {}
    // Takes the first touch that began inside the area this frame and is not taken; true if any.
    bool TryGrab();
    int fingerId() const { return fingerId_; }

private:
    friend class InputSystem;
    static void UpdateAll();
    void Release();

    int fingerId_ = -1;
};

}  // namespace engine::input
