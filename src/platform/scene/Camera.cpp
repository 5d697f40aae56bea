/*
 * Makes the Camera component known to the component registry by name.
 */
#include "platform/scene/Camera.h"

#include "platform/runtime/Registry.h"

namespace engine {
MOTEL_REGISTER_COMPONENT(Camera);
}  // namespace engine
