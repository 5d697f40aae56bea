#pragma once
// Turns a UI rectangle (the rays behind a reward) about the screen's axis.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class Rotaterays : public engine::Component {
public:
    float rotationSpeed = 50;  // degrees a second
    MOTEL_FIELDS(Rotaterays, FIELD(rotationSpeed))

    void Update() override;
};
