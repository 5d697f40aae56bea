/*
 * Publishes the grabbed finger's movement as a virtual axis, and zero while there is no finger or
 * the pad is inactive.
 */
#include "platform/input/TouchPad.h"

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"

namespace engine::input {

void TouchPad::ProcessInput() {
    if (!isActive) {
        if (pressed()) ForceRelease();
        axis_ = {};
    } else {
        if (!pressed()) TryGrab();
        // The lookup relies on UpdateAll having already released a finger that is gone.
        axis_ = pressed() ? Input::FindTouch(fingerId())->deltaPosition * sensitivity : Vector2{};
    }
    Input::SetVirtualAxis(axisName, axis_);
}

void TouchPad::OnReleased() {
    axis_ = {};
    Input::SetVirtualAxis(axisName, axis_);
}

MOTEL_REGISTER_COMPONENT(TouchPad, MOTEL_METHOD(TouchPad, ForceRelease));

}  // namespace engine::input
