#pragma once
// The offer on a truck unloaded by hand: watch a rewarded video and the driver unloads it.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class DeliveryTruck;

class AutoUnloadByRV : public engine::Component, public InteractableObjects {
public:
    engine::Handle<DeliveryTruck> truck;
    MOTEL_FIELDS(AutoUnloadByRV, FIELD(truck))

    // The hover label the offer shows now (also handed to the HUD).
    std::string hoverLabel;

    // Shows the offer (or that it is active) as the crosshair label, and the interact button
    // while the offer can still be taken.
    void OnHoverItems() override;
    // Plays the rewarded video; its reward starts the driver's unloading.
    void OnInteract() override;
    // Puts the interact button back as it was before the hover.
    void TurnOffOutline() override;
    void DoubleShedEarningSuccess(const std::string& msg);
    void DoubleShedEarningFailure(const std::string& msg);
};
