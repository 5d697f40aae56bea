#pragma once
// A prop that turns about one of its own axes at a steady rate (a fan, a sign's rotor).
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class FanRotating : public engine::Component {
public:
    enum class RotationAxis : int { X = 0, Y = 1, Z = 2 };
    RotationAxis rotationAxis = RotationAxis::Y;
    float rotationSpeed = 100;  // degrees per second
    MOTEL_FIELDS(FanRotating, FIELD(rotationAxis), FIELD(rotationSpeed))

    void Update() override;
};
