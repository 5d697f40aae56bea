#pragma once
// The offer on a truck unloaded by hand: watch a rewarded video and the driver unloads it.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class DeliveryTruck;

class AutoUnloadByRV : public engine::Component {
public:
    engine::Handle<DeliveryTruck> truck;
    MOTEL_FIELDS(AutoUnloadByRV, FIELD(truck))

    // The hover label the offer shows now (also handed to the HUD).
    std::string hoverLabel;

    void OnHoverItems();
    void OnInteract();
    void TurnOffOutline() {}
    void DoubleShedEarningSuccess(const std::string& msg);
    void DoubleShedEarningFailure(const std::string& msg);
};
