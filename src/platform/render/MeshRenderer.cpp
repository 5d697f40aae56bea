#include "platform/render/MeshRenderer.h"

#include "platform/runtime/Registry.h"

namespace engine::render {

MOTEL_REGISTER_COMPONENT(MeshRenderer, MOTEL_METHOD(MeshRenderer, SetMaterial));

namespace {
constexpr const char* kShapeNames[] = {"Box", "Cylinder", "Sphere", "Capsule", "Plane", "Mesh"};
constexpr int kShapeCount = sizeof(kShapeNames) / sizeof(kShapeNames[0]);
}  // namespace

std::shared_ptr<Material> MeshRenderer::InstanceMaterial() {
    if (!materialInstance_) materialInstance_ = std::make_shared<Material>(material + " (Instance)");
    return materialInstance_;
}

const char* MeshShapeName(MeshShape shape) {
    int i = static_cast<int>(shape);
    return i >= 0 && i < kShapeCount ? kShapeNames[i] : nullptr;
}

}  // namespace engine::render

bool engine::json::Codec<engine::render::MeshShape>::Read(const nlohmann::ordered_json& node,
                                                          engine::render::MeshShape& out) {
    for (int i = 0; i < engine::render::kShapeCount; ++i) {
        if ((node.is_string() && node.get_ref<const std::string&>() == engine::render::kShapeNames[i]) ||
            (node.is_number_integer() && node.get<int64_t>() == i)) {
            out = static_cast<engine::render::MeshShape>(i);
            return true;
        }
    }
    return false;
}
