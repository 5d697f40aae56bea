#include "vehicles/VehicleController.h"

#include "platform/runtime/Registry.h"

VehicleController* VehicleController::instance = nullptr;

void VehicleController::Start() {
    if (!instance) instance = this;
}

void VehicleController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine VehicleController::InitializeData() { co_return; }

void VehicleController::StopVehicle() {}

MOTEL_REGISTER_COMPONENT(VehicleController, MOTEL_METHOD(VehicleController, StopVehicle));
