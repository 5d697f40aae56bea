#include "vehicles/FuelStationManger.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

FuelStationManger* FuelStationManger::instance = nullptr;

void FuelStationManger::Start() {
    if (!instance) instance = this;
}

void FuelStationManger::OnDestroy() { UnregisterSingleInstance(this, instance); }

engine::Routine FuelStationManger::InitializedFuelStationdata() { co_return; }

MOTEL_REGISTER_COMPONENT(FuelStationManger);
