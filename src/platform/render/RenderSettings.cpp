#include "platform/render/RenderSettings.h"

#include "platform/runtime/Registry.h"

namespace engine::render {
MOTEL_REGISTER_COMPONENT(RenderSettings);
}  // namespace engine::render
