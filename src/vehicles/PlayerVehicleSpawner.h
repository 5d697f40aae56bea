#pragma once
// Spawns the selected truck at the current city's player spawn point (a start-up routine).
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class PlayerVehicleSpawner : public engine::Component {
public:
    static PlayerVehicleSpawner* instance;

    engine::Handle<engine::GameObject> currentVehicle;
    engine::Transform* spawnPoint = nullptr;

    engine::Routine SpawnVehicle();

    void Start() override;
    void OnDestroy() override;
};
