/*
 * Registers the Button component with its Click and SetInteractable methods.
 */
#include "platform/ui/Button.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Button, MOTEL_METHOD(Button, Click), MOTEL_METHOD(Button, SetInteractable));

}  // namespace engine::ui
