/*
 * Registers LineRenderer as a component, with no methods listed beside it.
 */
#include "platform/render/LineRenderer.h"

#include "platform/runtime/Registry.h"

namespace engine::render {
MOTEL_REGISTER_COMPONENT(LineRenderer);
}  // namespace engine::render
