/*
 * Registers Light as a component, listing SetIntensity for bindings and animation events.
 */
#include "platform/render/Light.h"

#include "platform/runtime/Registry.h"

namespace engine::render {
MOTEL_REGISTER_COMPONENT(Light, MOTEL_METHOD(Light, SetIntensity));
}  // namespace engine::render
