/*
 * Shows the offer on hover, plays a rewarded video on interaction and turns the reward into
 * automatic unloading of the truck. The truck's autoDeliveryOn flag decides both the label and
 * whether the offer can still be taken. Since the video ends at some later time, the truck's state
 * is checked again before the reward is applied.
 */
#include "floor/delivery/AutoUnloadByRV.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/Hud.h"
#include "floor/delivery/DeliveryTruck.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "services/InternetConnectivity.h"
#include "services/ads/AdsMediationManager.h"

namespace {
void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}
// The offer pays out only while its truck still waits to be unloaded by hand.
bool UnloadingByHand(const DeliveryTruck* truck) {
    // startUnloading turns false once the truck is empty and the player has left it, so a reward
    // that comes after that is refused.
    return truck && !truck->autoDeliveryOn && truck->startUnloading &&
           truck->truckState == DeliveryTruck::DeliveryTruckStates::startDelivery;
}
}  // namespace

void AutoUnloadByRV::OnHoverItems() {
    bool activated = truck && truck->autoDeliveryOn;
    hoverLabel = activated ? "AutoUnload Activated!" : "Activate AutoUnload For Current Truck!";
    Hud& hud = Hud::Get();
    hud.DisplayHoverObjectName(hoverLabel, true, HoverInstructionType::General);
    if (!activated) hud.OnChangeInteraction(0, true);
}

void AutoUnloadByRV::TurnOffOutline() {
    // The hover showed the interact button; a carried item keeps its own.
    GameController* gc = GameController::instance;
    if (gc && gc->currentPicketItem) {
        Hud::Get().OnChangeInteraction(1, true);
    } else {
        Hud::Get().OnChangeInteraction(0, false);
    }
}

void AutoUnloadByRV::OnInteract() {
    // Once automatic unloading is on, further presses do nothing, not even the click event.
    if (!truck || truck->autoDeliveryOn) return;
    Fire("autoUnloadRV_clicked");
    if (!InternetConnectivity::Online()) {
        Fire("autoUnloadRV_no_net");
        Hud::Get().OpenNoNetPanel();
        return;
    }
    if (!AdsMediationManager::instance) return;
    // The callbacks hold a handle instead of a bare this, because the offer may be destroyed while
    // the video plays; the handle then tests false.
    engine::Handle<AutoUnloadByRV> self(this);
    AdsMediationManager::instance->ShowRewardedVideo(
        [self](const std::string& msg) {
            if (self) self->DoubleShedEarningSuccess(msg);
        },
        [self](const std::string& msg) {
            if (self) self->DoubleShedEarningFailure(msg);
        });
}

void AutoUnloadByRV::DoubleShedEarningSuccess(const std::string&) {
    // This also proves that the truck still exists, which the call at the end relies on. That call
    // sets autoDeliveryOn, so a second reward for the same truck stops here.
    if (!UnloadingByHand(truck.Get())) {
        engine::Log::Info("Auto-unload reward came after its truck stopped unloading by hand; ignored");
        return;
    }
    Fire("autoUnloadRVSuccess");
    Hud::Get().DisplayInstructions("AutoUnload Activated!");
    truck->AutoUnloadByRV();
}

void AutoUnloadByRV::DoubleShedEarningFailure(const std::string& msg) {
    Fire("autoUnloadRVfail");
    Hud::Get().DisplayInstructions(msg);
}

MOTEL_REGISTER_COMPONENT(AutoUnloadByRV, MOTEL_METHOD(AutoUnloadByRV, OnHoverItems),
                         MOTEL_METHOD(AutoUnloadByRV, OnInteract), MOTEL_METHOD(AutoUnloadByRV, TurnOffOutline));
