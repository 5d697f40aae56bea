/*
 * Drains the tank on each physics step and cuts the fuel input when it runs dry. Awake hooks Fuel
 * into the car controller's step; AddFuelInTak refills the same tank and restores the input while
 * the engine runs.
 */
#include "vehicles/TruckFuelTank.h"

#include <algorithm>

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/VehicleController.h"

using engine::vehicle::CarController;

CarController* TruckFuelTank::car() const { return gameObject().GetComponent<CarController>(); }

void TruckFuelTank::Awake() {
    if (CarController* c = car())
        c->onPhysicsStep.push_back([handle = engine::Handle<TruckFuelTank>(this)](CarController& c, float) {
            // The controller keeps this callback, so the handle guards against a tank component
            // that is gone.
            if (TruckFuelTank* tank = handle.Get(); tank && c.useFuelConsumption) tank->Fuel();
        });
}

void TruckFuelTank::Fuel() {
    CarController* c = car();
    if (!c) return;
    float dt = engine::Time::fixedDeltaTime();
    // The negative divisor makes this a loss: 2000 rpm at rate 5 over 0.02 s takes 0.02 from the
    // tank.
    c->fuelTank += c->engineRPM() / -10000.0f * c->fuelConsumptionRate * dt;
    // std::clamp needs an upper bound no lower than the lower one, so a negative capacity counts
    // as 0.
    c->fuelTank = std::clamp(c->fuelTank, 0.0f, std::max(c->fuelTankCapacity, 0.0f));
    float ratio = c->fuelTankCapacity > 0 ? c->fuelTank / c->fuelTankCapacity : 0;
    bool low = ratio < 0.1f;
    // Called on every low step, but the argument is true only on the step that first falls below a
    // tenth.
    if (low && VehicleController::instance) VehicleController::instance->CheckCurrentVehicelFuel(!low_);
    low_ = low;
    if (c->fuelTank <= 0) c->fuelInput = 0;
}

void TruckFuelTank::AddFuelInTak(float litres) {
    CarController* c = car();
    if (!c || c->fuelTank >= c->fuelTankCapacity) return;
    c->fuelTank += litres;
    // Fuel in a running engine's tank gives its power back; otherwise an empty tank would need
    // an engine start that the HUD no longer offers.
    if (c->fuelTank > 0 && c->engineRunning) c->fuelInput = 1;
}

bool TruckFuelTank::isFuelTankFull() const {
    CarController* c = car();
    return c && c->fuelTank >= c->fuelTankCapacity;
}

MOTEL_REGISTER_COMPONENT(TruckFuelTank);
