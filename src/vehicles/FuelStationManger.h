#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class FuelStationManger : public engine::Component {
public:
    static FuelStationManger* instance;

    engine::Routine InitializedFuelStationdata();

    void Start() override;
    void OnDestroy() override;
};
