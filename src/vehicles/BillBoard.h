#pragma once
// A board that turns about the vertical axis to face its target (a fuel station's price board
// faces the player's truck).
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

class BillBoard : public engine::Component {
public:
    engine::Handle<engine::GameObject> targetCam;
    engine::Vector3 targetAngle{};
    MOTEL_FIELDS(BillBoard, FIELD(targetCam))

    void Update() override;
};
