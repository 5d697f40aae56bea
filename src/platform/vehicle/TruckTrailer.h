#pragma once
// A trailer: rolls on its own CarController's wheels (no engine) and joins a truck by a joint
// at the two hitch points. The joint's frames come from the hitch points as authored on each
// body, never from where the two stand at the moment of hitching. A trailer destroyed or
// disabled while attached drops its joint and the truck's reference to it.
#include <memory>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class btGeneric6DofConstraint;

namespace engine::vehicle {

class CarController;

// Marks a truck's hitch point (a child object with a collider) for trailers' hitch triggers.
class HitchPoint : public Component {};

class TruckTrailer : public Component {
public:
    TruckTrailer();
    ~TruckTrailer() override;

    Handle<GameObject> trailerHitchPoint;  // this trailer's hitch point
    MOTEL_FIELDS(TruckTrailer, FIELD(trailerHitchPoint))

    // Joins this trailer to `truck` at the truck's hitch point (its CarController's hitch child
    // carrying a HitchPoint); false, logged, when either side has no hitch point or no body.
    bool AttachTo(CarController& truck);
    void Detach();
    CarController* attachedTruck() const { return truck_.Get(); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    Handle<CarController> truck_;
    std::unique_ptr<btGeneric6DofConstraint> joint_;
};

}  // namespace engine::vehicle
