#include "platform/ui/Text.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Text, MOTEL_METHOD(Text, SetText));

}  // namespace engine::ui
