#pragma once
#include "platform/runtime/Routine.h"
#include "platform/runtime/GameObject.h"

class PlayerVehicleSpawner : public engine::Component {
public:
    static PlayerVehicleSpawner* instance;

    // Spawns the selected truck at its pose (a routine of the start-up).
    engine::Routine SpawnVehicle();

    void Start() override;
    void OnDestroy() override;
};
