/*
 * Passes a material switch on to the object's MeshRenderer and answers colour lookups from the
 * colours recorded so far, with the caller's own colour as the fallback.
 */
#include "platform/desktop/DesktopLighting.h"

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/GameObject.h"

namespace engine::desktop {

void DesktopLighting::SetRendererMaterial(const GameObject& object, const std::string& material) {
    RecordingLightingOutput::SetRendererMaterial(object, material);
    if (auto* renderer = object.GetComponent<render::MeshRenderer>()) renderer->material = material;
}

Color DesktopLighting::MaterialColor(const std::string& material, const std::string& property, Color fallback) const {
    if (material.empty()) return fallback;
    // Keys join material and property with a dot: "Lamp" and "_Color" look up "Lamp._Color".
    auto it = materialColors.find(material + "." + property);
    return it == materialColors.end() ? fallback : it->second;
}

}  // namespace engine::desktop
