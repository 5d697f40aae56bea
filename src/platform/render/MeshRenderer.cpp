/*
 * Registers MeshRenderer with its SetMaterial method, and makes a renderer's own material on first
 * request, returning that object until it is released.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/runtime/Registry.h"

namespace engine::render {

MOTEL_REGISTER_COMPONENT(MeshRenderer, MOTEL_METHOD(MeshRenderer, SetMaterial));

std::shared_ptr<Material> MeshRenderer::InstanceMaterial() {
    if (!materialInstance_) materialInstance_ = std::make_shared<Material>(material + " (Instance)");
    return materialInstance_;
}

}  // namespace engine::render
