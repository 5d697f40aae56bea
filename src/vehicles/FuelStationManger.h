/*
 * Declares a component reached through a shared pointer that stays null until its first Start.
 */
#pragma once
#include "platform/runtime/Routine.h"
#include "platform/runtime/GameObject.h"

class FuelStationManger : public engine::Component {
public:
    static FuelStationManger* instance;

    engine::Routine InitializedFuelStationdata();

    void Start() override;
    void OnDestroy() override;
};
