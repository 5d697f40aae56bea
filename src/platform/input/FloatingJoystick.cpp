/*
 * Turns the grabbed finger's distance from its landing point, or the keyboard axes, into a
 * direction of length at most 1.
 */
#include "platform/input/FloatingJoystick.h"

#include "platform/input/Input.h"
#include "platform/runtime/Registry.h"

namespace engine::input {

void FloatingJoystick::ProcessInput() {
    if (!pressed() && TryGrab()) origin_ = Input::FindTouch(fingerId())->position;
    Vector2 offset{};
    if (pressed()) {
        offset = (Input::FindTouch(fingerId())->position - origin_) * (handleRange > 0 ? 1 / handleRange : 0.0f);
    } else if (keyboardFallback) {
        offset = {Input::GetAxis("Horizontal"), Input::GetAxis("Vertical")};
    }
    float length = offset.Magnitude();
    // Limits the length but keeps the direction: D and W together give (1, 1), scaled to about
    // (0.71, 0.71).
    if (length > 1) offset = offset * (1 / length);
    direction_ = length > deadZone ? offset : Vector2{};
}

MOTEL_REGISTER_COMPONENT(FloatingJoystick, MOTEL_METHOD(FloatingJoystick, ForceRelease));

}  // namespace engine::input
