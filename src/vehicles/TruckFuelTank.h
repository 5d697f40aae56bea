#pragma once
// The truck's fuel step, run inside every physics step of its car controller while the
// fuel-consumption switch is on: the tank drains with engine speed; an empty tank cuts the power.
#include "platform/runtime/GameObject.h"

namespace engine::vehicle {
class CarController;
}

class TruckFuelTank : public engine::Component {
public:
    void Fuel();
    // Adds litres while the tank is below capacity (the next step clamps to capacity).
    void AddFuelInTak(float litres);
    bool isFuelTankFull() const;
    engine::vehicle::CarController* car() const;

    void Awake() override;

private:
    bool low_ = false;  // below 10 % since the last step
};
