#include "vehicles/VehicleController.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"

VehicleController* VehicleController::instance = nullptr;

void VehicleController::Start() {
    if (!instance) instance = this;
}

void VehicleController::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

engine::Routine VehicleController::InitializeData() { co_return; }

void VehicleController::StopVehicle() {}

MOTEL_REGISTER_COMPONENT(VehicleController, MOTEL_METHOD(VehicleController, StopVehicle));
