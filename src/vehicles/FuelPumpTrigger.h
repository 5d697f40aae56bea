#pragma once
// One pump of a fuel station: the player's truck (or the trailer it pulls) entering its volume
// with less than 90 % in the tank is stopped and gets the refill panel.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {
class CarController;
}

class FuelPumpTrigger : public engine::Component {
public:
    engine::Handle<engine::vehicle::CarController> targetVehicle;
    // The pump's place in FuelStationManger::fuelStations, given at start-up.
    int stationID = -1;
    float refillSpeed = 1;
    // The station's price, copied at start-up.
    float fuelPrice = 1;
    float fuelToAdd = 0;
    engine::Handle<engine::GameObject> text;
    bool hasTriggeredFull = false;
    bool isStartFilling = false;
    MOTEL_FIELDS(FuelPumpTrigger, FIELD(refillSpeed), FIELD(text))

    // The truck at or above this share of its tank drives through.
    static constexpr float kFullEnough = 0.9f;

    void SetFuelRefillingStart() { isStartFilling = true; }
    void CalculateFuelCost() {}

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The player's truck when `other` belongs to it or to the trailer it pulls; else null.
    static engine::vehicle::CarController* PlayerTruckOf(engine::Collider* other);
};
