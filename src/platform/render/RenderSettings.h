#pragma once
// The scene's light that comes from everywhere (the sky's fill); the sky colour itself is the
// camera's backgroundColor. The renderer uses the first active one, or the default below.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

class RenderSettings : public Component {
public:
    Color ambientLight{0.42f, 0.45f, 0.5f, 1};
    MOTEL_FIELDS(RenderSettings, FIELD(ambientLight))
};

}  // namespace engine::render
