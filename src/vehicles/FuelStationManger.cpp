#include "vehicles/FuelStationManger.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

FuelStationManger* FuelStationManger::instance = nullptr;

void FuelStationManger::Start() {
    if (!instance) instance = this;
}

void FuelStationManger::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine FuelStationManger::InitializedFuelStationdata() { co_return; }

MOTEL_REGISTER_COMPONENT(FuelStationManger);
