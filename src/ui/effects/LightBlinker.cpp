/*
 * Steps a renderer's emission map through a list of textures on a repeating call. Start takes the
 * material instance, shows the current texture and schedules SwitchEmissionTexture; OnDestroy
 * gives the instance back.
 */
#include "ui/effects/LightBlinker.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(LightBlinker, MOTEL_METHOD(LightBlinker, SwitchEmissionTexture));

void LightBlinker::Start() {
    if (emissionTextures.empty()) return;
    auto* renderer = GetComponent<engine::render::MeshRenderer>();
    renderer_ = renderer;
    if (!renderer) {
        engine::Log::Warning("LightBlinker on " + transform().Path() + " has no renderer to blink");
        return;
    }
    const int count = static_cast<int>(emissionTextures.size());
    // A stored index can outlive a change to the list: with 3 textures, 3 or -1 becomes 0, which
    // keeps the lookup below in range.
    if (currentTextureIndex < 0 || currentTextureIndex >= count) currentTextureIndex = 0;
    objectMaterial = renderer->InstanceMaterial();
    if (!objectMaterial->IsKeywordEnabled("_EMISSION")) objectMaterial->EnableKeyword("_EMISSION");
    objectMaterial->SetTexture("_EmissionMap", emissionTextures[currentTextureIndex]);
    // A light that cannot blink keeps its first picture (InvokeRepeating says why).
    InvokeRepeating("SwitchEmissionTexture", switchInterval, switchInterval);
}

void LightBlinker::SwitchEmissionTexture() {
    if (!objectMaterial || emissionTextures.empty()) return;
    // With 3 textures the index runs 0, 1, 2, 0. The empty-list test above also rules out a modulo
    // by zero.
    currentTextureIndex = (currentTextureIndex + 1) % static_cast<int>(emissionTextures.size());
    objectMaterial->SetTexture("_EmissionMap", emissionTextures[currentTextureIndex]);
}

void LightBlinker::OnDestroy() {
    if (!objectMaterial) return;
    objectMaterial.reset();
    // The copy is ours: the renderer goes back to its shared material.
    if (auto* renderer = renderer_.Get()) renderer->ReleaseMaterialInstance();
}
