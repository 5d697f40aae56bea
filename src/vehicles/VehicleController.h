#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

// The player truck's controller: its saved state and the game's hooks on it.
class VehicleController : public engine::Component {
public:
    static VehicleController* instance;

    // Loads the truck's record and registers its saving actions (a routine of the start-up).
    engine::Routine InitializeData();
    // Throttle 0, brake, velocities zero.
    void StopVehicle();

    void Start() override;
    void OnDestroy() override;
};
