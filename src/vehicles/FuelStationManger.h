#pragma once
// The fuel stations of the road: their pumps and price boards, the price per litre, the truck
// standing at a pump, and the refill with its charge.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

namespace engine::vehicle {
class CarController;
}
class FuelPumpTrigger;

class FuelStationManger : public engine::Component {
public:
    static FuelStationManger* instance;

    std::vector<engine::Handle<FuelPumpTrigger>> fuelStations;
    // One price board per pump, in the pumps' order; each shows the price and faces the truck.
    std::vector<engine::Handle<engine::GameObject>> fuelStationText;
    float fuelPrice = 1;
    MOTEL_FIELDS(FuelStationManger, FIELD(fuelStations), FIELD(fuelStationText), FIELD(fuelPrice))

    int totalPriceOfAddedFuel = 0;
    engine::Handle<engine::vehicle::CarController> currentVehicleAtFuelStation;

    // The price of `litres`, as charged: cash is whole, the cents are dropped.
    static int PriceOf(float price, float litres);
    // "$1.25 / L": the price per litre with its cents.
    static std::string PerLitreText(float price);

    engine::Routine InitializedFuelStationdata();
    // Adds `fuelAdded` litres to the truck at the pump (the player's own truck when none stands
    // at one) and, when `charge`, takes their price from the cash with its banner. Fuel won by a
    // video is given with `charge` false.
    void AddFuelInVehicle(float fuelAdded, bool charge = true);
    engine::vehicle::CarController* GetCurrentVehicleAtFuelStation() const;
    void SetCurrentVehicleAtFuelStation(engine::vehicle::CarController* car);
    // The pump `index`, or null for an index out of the list.
    FuelPumpTrigger* Pump(int index) const;
    void OnFillFuel();

    void Start() override;
    void OnDestroy() override;
};
