#pragma once
// The menu's truck showroom. The showroom copies come with the garage issue.
#include "platform/runtime/GameObject.h"

class GarageManager : public engine::Component {
public:
    static GarageManager* instance;

    // Creates the showroom copy of every truck and shows the selected one.
    void CreateVehicles();

    void Start() override;
    void OnDestroy() override;
};
