#pragma once
// The sun: one directional light shining along its object's forward axis. The renderer uses the
// first active one; headless runs keep the values only.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

class Light : public Component {
public:
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    MOTEL_FIELDS(Light, FIELD(color), FIELD(intensity))

    // For bindings and animation events (a blinking lamp, night).
    void SetIntensity(float value) { intensity = value; }
};

}  // namespace engine::render
