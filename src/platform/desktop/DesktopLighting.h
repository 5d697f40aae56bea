#pragma once
// The lighting as the desktop renderer applies it: everything the recorder keeps, plus a
// renderer's material switched on its MeshRenderer so that the material's colours draw.
#include "platform/lighting/Lighting.h"
#include "platform/runtime/Math.h"

namespace engine::desktop {

class DesktopLighting : public lighting::RecordingLightingOutput {
public:
    void SetRendererMaterial(const GameObject& object, const std::string& material) override;
    // A colour set on a material ("_Color", "_EmissionColor", "_Tint"), else `fallback`.
    Color MaterialColor(const std::string& material, const std::string& property, Color fallback) const;
    // The sky: the skybox material's "_Tint" when one was set, else `fallback` (the camera's).
    Color SkyColor(Color fallback) const {
        return skybox.empty() ? fallback : MaterialColor(skybox, "_Tint", fallback);
    }
};

}  // namespace engine::desktop
