#pragma once
// A price pop-up: rises about `speed` units a second and is gone one second after it appeared.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"

class Moveup : public engine::Component {
public:
    float speed = 0.8f;
    // Where it heads, relative to where it is each frame (straight up).
    engine::Vector3 destination{};
    MOTEL_FIELDS(Moveup, FIELD(speed), FIELD(destination))

    void Awake() override;
    void Update() override;

private:
    engine::Routine DestroyAfterASecond();
};
