#include "vehicles/PlayerVehicleSpawner.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

PlayerVehicleSpawner* PlayerVehicleSpawner::instance = nullptr;

void PlayerVehicleSpawner::Start() {
    if (!instance) instance = this;
}

void PlayerVehicleSpawner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine PlayerVehicleSpawner::SpawnVehicle() { co_return; }

MOTEL_REGISTER_COMPONENT(PlayerVehicleSpawner);
