/*
 * Registers the component and, on Awake, passes each material's two colours to the lighting output
 * in list order; later edits are not passed on here.
 */
#include "platform/render/RenderSettings.h"

#include "platform/lighting/Lighting.h"
#include "platform/runtime/Registry.h"

namespace engine::render {
MOTEL_REGISTER_COMPONENT(RenderSettings);

void RenderSettings::Awake() {
    for (const MaterialColors& m : materials) {
        lighting::Output().SetMaterialColor(m.name, "_Color", m.color);
        lighting::Output().SetMaterialColor(m.name, "_EmissionColor", m.emission);
    }
}

}  // namespace engine::render
