/*
 * Sends lighting calls to the installed output, or to a recorder built on first use while none is
 * installed.
 */
#include "platform/lighting/Lighting.h"

#include "platform/runtime/GameObject.h"

namespace engine::lighting {
namespace {
LightingOutput* installed = nullptr;
}

void RecordingLightingOutput::SetRendererMaterial(const GameObject& object, const std::string& material) {
    // Uses the path at call time; objects sharing a path share one entry.
    rendererMaterials[object.transform().Path()] = material;
}

RecordingLightingOutput& Recorder() {
    static RecordingLightingOutput recorder;
    return recorder;
}

LightingOutput& Output() { return installed ? *installed : Recorder(); }

void SetOutput(LightingOutput* output) { installed = output; }

}  // namespace engine::lighting
