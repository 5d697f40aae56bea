#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "services/ads/AdsMediationManager.h"
#include "vehicles/GarageManager.h"
#include "vehicles/GarageMenu.h"

// A truck not owned may be unlocked by watching one rewarded video instead of paying for it.

void GarageManager::OnPressRVUnlock() {
    // The truck on view when the video starts is the one it unlocks, whatever is paged to meanwhile.
    const int index = currentTruckIndex;
    if (StateOf(index) != ButtonState::Purchase) return;
    if (GameManager::instance) GameManager::instance->CallFireBase("Garage_RV_Unlock_" + std::to_string(index));
    if (!AdsMediationManager::instance) {
        GarageMenu::Get().ShowResponse("Ad Not Available!");
        return;
    }
    engine::Handle<GarageManager> self = this;
    AdsMediationManager::instance->ShowRewardedVideo(
        [self, index](const std::string& msg) {
            if (GarageManager* garage = self.Get()) garage->OnRVUnlockSuccess(index, msg);
        },
        [](const std::string& msg) { GarageMenu::Get().ShowResponse(msg); });
}

void GarageManager::OnRVUnlockSuccess(int vehicleIndex, const std::string& /*msg*/) {
    GameManager* manager = GameManager::instance;
    if (!manager || !manager->GetVehicle(vehicleIndex)) {
        engine::Log::Warning("Video unlock: no truck " + std::to_string(vehicleIndex) + " in the catalogue");
        return;
    }
    if (!manager->OwnsTruck(vehicleIndex)) {
        manager->OnPurchaseTruck(vehicleIndex);
        for (TruckDynamicData& owned : manager->purchasVehicles->TruckDynamicData)
            if (owned.vehicleIndex == vehicleIndex) ++owned.rvWatchedCounter;
        manager->CallFireBase("Garage_RV_Unlocked_" + std::to_string(vehicleIndex));
    }
    // Written now, as a purchase is: the video is not watched twice for one truck.
    manager->SaveMainMenuData();
    if (vehicleIndex == currentTruckIndex) SetVehicleUI(vehicleIndex);
    GarageMenu::Get().ShowResponse("Truck Unlocked!");
}
