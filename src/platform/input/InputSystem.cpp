/*
 * Ties the process-wide input state to a runtime, wiping what was there before.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"

namespace engine::input {

InputSystem::InputSystem(Runtime& runtime) : runtime_(runtime) {
    Input::Reset();
    runtime_.AddSystem(this);
}

InputSystem::~InputSystem() { runtime_.RemoveSystem(this); }

void InputSystem::PumpEvents() {
    // Touches must be settled first, because the controls grab from them.
    Input::BeginFrame();
    OnScreenControl::UpdateAll();
}

}  // namespace engine::input
