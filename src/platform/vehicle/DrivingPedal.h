#pragma once
// An on-screen driving button that works while held (gas, brake, left, right, boost): pressed
// while a finger or the left mouse button is down inside its rectangle. Sits on a widget with a
// RectTransform; writes the kit's driving controls every frame.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {

class DrivingPedal : public Component {
public:
    enum Control { Gas = 0, Brake = 1, Left = 2, Right = 3, Boost = 4 };
    int control = Gas;
    MOTEL_FIELDS(DrivingPedal, FIELD(control))

    bool held() const { return held_; }

    void Update() override;
    void OnDisable() override;

private:
    void Write(bool held);
    bool held_ = false;
};

}  // namespace engine::vehicle
