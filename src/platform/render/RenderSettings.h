#pragma once
// The scene's light that comes from everywhere (the sky's fill); the sky colour itself is the
// camera's backgroundColor. The renderer uses the first active one, or the default below.
// It also names the scene's materials: a renderer whose material is one of them takes its
// colours (as a preview showing where an item cannot go).
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

struct MaterialColors {
    std::string name;
    Color color{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
    MOTEL_FIELDS(MaterialColors, FIELD(name), FIELD(color), FIELD(emission))
};

class RenderSettings : public Component {
public:
    Color ambientLight{0.42f, 0.45f, 0.5f, 1};
    std::vector<MaterialColors> materials;
    MOTEL_FIELDS(RenderSettings, FIELD(ambientLight), FIELD(materials))

    // Hands the materials' colours to the lighting output.
    void Awake() override;
};

}  // namespace engine::render
