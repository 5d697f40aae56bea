#pragma once
// A sign or lamp that blinks: its renderer's own material shows the emission textures in turn,
// one every switchInterval seconds.
#include <memory>
#include <string>
#include <vector>

#include "platform/lighting/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class LightBlinker : public engine::Component {
public:
    // Asset paths of the pictures shown in turn; none: the light stays as it is.
    std::vector<std::string> emissionTextures;
    float switchInterval = 1;  // seconds
    // The renderer's own material while blinking; null before the first frame and after.
    std::shared_ptr<engine::Material> objectMaterial;
    int currentTextureIndex = 0;
    MOTEL_FIELDS(LightBlinker, FIELD(emissionTextures), FIELD(switchInterval), FIELD(currentTextureIndex))

    void Start() override;
    void OnDestroy() override;
    // The next texture, wrapping at the end (a repeating delayed call).
    void SwitchEmissionTexture();

private:
    engine::Handle<engine::render::MeshRenderer> renderer_;
};
