#include "vehicles/PlayerVehicleSpawner.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

PlayerVehicleSpawner* PlayerVehicleSpawner::instance = nullptr;

void PlayerVehicleSpawner::Start() {
    if (!instance) instance = this;
}

void PlayerVehicleSpawner::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

engine::Routine PlayerVehicleSpawner::SpawnVehicle() { co_return; }

MOTEL_REGISTER_COMPONENT(PlayerVehicleSpawner);
