/*
 * Gives the pumps their numbers and price, labels the boards, and later turns a refill into fuel
 * and a charge. InitializedFuelStationdata has to run before a pump can offer fuel, as a pump
 * without a number refuses. The pump then leaves its truck here, and AddFuelInVehicle uses that
 * truck for one refill and forgets it.
 */
#include "vehicles/FuelStationManger.h"

#include <cmath>
#include <cstdio>

#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/BillBoard.h"
#include "vehicles/FuelPumpTrigger.h"
#include "vehicles/TruckFuelTank.h"
#include "vehicles/VehicleController.h"

using engine::Log;
using engine::vehicle::CarController;

FuelStationManger* FuelStationManger::instance = nullptr;

void FuelStationManger::Start() {
    // The first one to start keeps the place; a later one does not replace it.
    if (!instance) instance = this;
}

void FuelStationManger::OnDestroy() { UnregisterSingleInstance(this, instance); }

int FuelStationManger::PriceOf(float price, float litres) {
    double cost = static_cast<double>(price) * litres;
    // Written as a negated test so that NaN, like zero or a negative cost, gives 0. Otherwise 10.5
    // litres at 1.25 make 13.125, charged as 13; the cap below keeps the conversion to int from
    // overflowing.
    if (!(cost > 0)) return 0;
    return cost >= 2e9 ? 2000000000 : static_cast<int>(cost);
}

std::string FuelStationManger::PerLitreText(float price) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "$%.2f / L", static_cast<double>(price));
    return buffer;
}

engine::Routine FuelStationManger::InitializedFuelStationdata() {
    co_await engine::WaitSeconds{0.1f};
    if (fuelStationText.size() < fuelStations.size())
        Log::Warning("Fuel stations: " + std::to_string(fuelStations.size()) + " pumps but " +
                     std::to_string(fuelStationText.size()) + " price boards; the pumps without one show no price");
    CarController* truck =
        VehicleController::instance ? VehicleController::instance->currentCarController.Get() : nullptr;
    for (size_t i = 0; i < fuelStations.size(); ++i) {
        FuelPumpTrigger* pump = fuelStations[i].Get();
        // An empty entry is skipped but still uses up its index, so the later pumps stay matched
        // to their boards.
        if (!pump) continue;
        pump->stationID = static_cast<int>(i);
        pump->fuelPrice = fuelPrice;
        engine::GameObject* board = i < fuelStationText.size() ? fuelStationText[i].Get() : nullptr;
        if (!board) continue;
        if (auto* facing = board->GetComponent<BillBoard>(); facing && truck) facing->targetCam = &truck->gameObject();
        if (auto* label = board->GetComponentInChildren<engine::ui::Text>()) label->text = PerLitreText(fuelPrice);
    }
}

CarController* FuelStationManger::GetCurrentVehicleAtFuelStation() const { return currentVehicleAtFuelStation.Get(); }

void FuelStationManger::SetCurrentVehicleAtFuelStation(CarController* car) { currentVehicleAtFuelStation = car; }

FuelPumpTrigger* FuelStationManger::Pump(int index) const {
    if (index < 0 || index >= static_cast<int>(fuelStations.size())) return nullptr;
    return fuelStations[index].Get();
}

void FuelStationManger::AddFuelInVehicle(float fuelAdded, bool charge) {
    if (!(fuelAdded > 0)) {
        Log::Warning("Refill of " + std::to_string(fuelAdded) + " litres ignored");
        return;
    }
    // Away from a pump (the low-fuel video) the fuel goes to the truck being driven.
    CarController* truck = currentVehicleAtFuelStation.Get();
    // This fallback works only because the pump's truck is cleared after each refill.
    if (!truck && VehicleController::instance) truck = VehicleController::instance->currentCarController.Get();
    TruckFuelTank* tank = truck ? truck->gameObject().GetComponent<TruckFuelTank>() : nullptr;
    if (!tank) {
        Log::Warning("Refill with no truck to take the fuel");
        return;
    }
    tank->AddFuelInTak(fuelAdded);
    // 40 litres at 1.25 set this to 50; a free refill resets it to 0, so no earlier charge
    // lingers.
    totalPriceOfAddedFuel = charge ? PriceOf(fuelPrice, fuelAdded) : 0;
    if (charge) {
        Log::Info("Total Fuel Cost: " + std::to_string(fuelPrice * fuelAdded));
        if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-totalPriceOfAddedFuel);
        Hud::Get().UpdateCurrency(-totalPriceOfAddedFuel);
        Hud::Get().DisplayInstructions("$" + std::to_string(totalPriceOfAddedFuel) + " pay for refueling");
    }
    // Forgotten here so that a later refill away from a pump does not go to this truck; the local
    // pointer still serves the lines below.
    currentVehicleAtFuelStation = nullptr;
    if (VehicleController::instance) {
        // Copied after the fuel went in and before the save, which would otherwise find the old
        // amount here.
        VehicleController::instance->vehicleRemainingFuel = truck->fuelTank;
        VehicleController::instance->SaveCurrentVehicleStatus();
    }
    // The warning goes once a tenth of the tank is filled: 45 of 300 litres is 0.15 and hides it,
    // 15 of 300 is 0.05 and leaves it.
    if (truck->fuelTankCapacity > 0 && truck->fuelTank / truck->fuelTankCapacity >= 0.1f)
        Hud::Get().EnableLowFuelPanel(false);
}

void FuelStationManger::OnFillFuel() {
    // Whole dollars again: at 1.25 a litre this takes 1, and at 0.80 it takes nothing.
    int price = PriceOf(fuelPrice, 1);
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(-price);
    Hud::Get().UpdateCurrency(-price);
}

MOTEL_REGISTER_COMPONENT(FuelStationManger, MOTEL_METHOD(FuelStationManger, OnFillFuel));
