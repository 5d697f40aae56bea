#pragma once
// The trailer's hitch trigger: a truck's hitch point backing into it hitches the trailer.
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {
class CarController;
}
class Vehicle;

class TrailerHitch : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    // Puts the trailer so that its hitch point meets the truck's.
    void SnapToAttachPoint(engine::Transform* truckAttachPoint, Vehicle* connectVehicle);
    // Lets go of the truck's trailer, if it has one.
    static void DetachTrailer(engine::vehicle::CarController& truck);
};
