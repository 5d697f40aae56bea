#pragma once
// A lamp: light from its object's position, fading to nothing at `range`. The renderer uses up to
// kMaxPointLights active ones (the first found); headless runs keep the values only.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::render {

class PointLight : public Component {
public:
    static constexpr int kMaxPointLights = 16;

    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    float range = 6;  // metres
    MOTEL_FIELDS(PointLight, FIELD(color), FIELD(intensity), FIELD(range))

    // For bindings and animation events (a lamp switched off).
    void SetIntensity(float value) { intensity = value; }
};

}  // namespace engine::render
