#pragma once
// The menu's truck showroom: a copy of every truck, the selected one shown.
#include "platform/runtime/GameObject.h"

class GarageManager : public engine::Component {
public:
    static GarageManager* instance;

    // Creates the showroom copy of every truck and shows the selected one.
    void CreateVehicles();

    void Start() override;
    void OnDestroy() override;
};
