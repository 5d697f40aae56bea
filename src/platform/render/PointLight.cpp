/*
 * Registers PointLight as a component, listing SetIntensity for bindings and animation events.
 */
#include "platform/render/PointLight.h"

#include "platform/runtime/Registry.h"

namespace engine::render {
MOTEL_REGISTER_COMPONENT(PointLight, MOTEL_METHOD(PointLight, SetIntensity));
}  // namespace engine::render
