#pragma once
// Turns a reward (a coin, a prize) about its upright axis.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class Rotatereward : public engine::Component {
public:
    float rotationSpeed = 50;  // degrees a second
    MOTEL_FIELDS(Rotatereward, FIELD(rotationSpeed))

    void Update() override;
};
