/*
 * Decides whether what entered the pump's volume is the player's truck or its trailer, and whether
 * it needs fuel. If so, the HUD learns which station it is, FuelStationManger learns which truck
 * to fill, and the truck is stopped last.
 */
#include "vehicles/FuelPumpTrigger.h"

#include "core/Hud.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/TruckTrailer.h"
#include "vehicles/FuelStationManger.h"
#include "vehicles/VehicleController.h"

using engine::vehicle::CarController;

CarController* FuelPumpTrigger::PlayerTruckOf(engine::Collider* other) {
    CarController* truck =
        VehicleController::instance ? VehicleController::instance->currentCarController.Get() : nullptr;
    if (!other || !truck) return nullptr;
    if (other->gameObject().GetComponentInParent<CarController>() == truck) return truck;
    // The trailer is compared with the one attached now, so one that has been unhitched no longer
    // counts as the truck.
    auto* trailer = other->gameObject().GetComponentInParent<engine::vehicle::TruckTrailer>();
    return trailer && truck->attachedTrailer() == trailer ? truck : nullptr;
}

void FuelPumpTrigger::OnTriggerEnter(engine::Collider* other) {
    // Traffic, a loose trailer or a thrown box never stop the player's truck.
    CarController* truck = PlayerTruckOf(other);
    if (!truck) return;
    if (!targetVehicle) targetVehicle = truck;
    float capacity = truck->fuelTankCapacity;
    // 280 of 300 litres is 0.93, so that truck drives through; 150 of 300 is stopped. A capacity
    // of 0 skips the division and counts as not full.
    if (capacity > 0 && truck->fuelTank / capacity >= kFullEnough) return;
    // The number stays -1 until InitializedFuelStationdata has found this pump in its list.
    if (stationID < 0) {
        engine::Log::Warning("Fuel pump " + gameObject().name + " is not in the station's list");
        return;
    }
    Hud::Get().EnableFuelRefillPanel(true);
    Hud::Get().SetCurrentFuelStation(stationID);
    if (FuelStationManger::instance) FuelStationManger::instance->SetCurrentVehicleAtFuelStation(truck);
    if (VehicleController::instance) VehicleController::instance->StopVehicle();
}

void FuelPumpTrigger::OnTriggerExit(engine::Collider* other) {
    if (other && other->gameObject().GetComponentInParent<CarController>()) targetVehicle = nullptr;
    isStartFilling = false;
}

MOTEL_REGISTER_COMPONENT(FuelPumpTrigger);
