/*
 * Carries two purchases, the ad removal and the sell machine, across a data reset as flags in
 * memory. SaveDataForRestore raises the flags while the old records can still be read; ArmRestore
 * then marks them as waiting, or RemoveRestoredData drops them. RecoverRestoredData puts what is
 * still flagged into the new records and asks for a save. The flags are all that links these
 * steps, so collecting has to come before the deletion and restoring after the loaders have run.
 */
#include "core/save/RestoreDataManager.h"

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "services/ads/AdsMediationManager.h"

using engine::Log;

RestoreDataManager* RestoreDataManager::instance = nullptr;

void RestoreDataManager::Awake() { RegisterSingleInstance(this, instance, true); }

void RestoreDataManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void RestoreDataManager::SaveDataForRestore() {
    CheckRemoveAds();
    KeepGameDataForSellMachine();
}

void RestoreDataManager::CheckRemoveAds() {
    // The flag is only raised here: without an ads manager, or with ads still on, a value
    // remembered earlier stays as it was.
    if (AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved) purchasedRemoveAds = true;
}

void RestoreDataManager::KeepGameDataForSellMachine() {
    // The live business record first: a purchase not yet saved counts as much as a saved one.
    std::shared_ptr<GameData> business = GameController::instance ? GameController::instance->gameData : nullptr;
    // Each source is tried only when the one before gave no record. A live record that says "not
    // purchased" therefore ends the search, even if the file says otherwise.
    if (!business && PlayServicesManager::instance)
        business = PlayServicesManager::instance->FetchData<GameData>("_gameData");
    if (!business) business = SerializationManager::LoadFile<GameData>("_gameData");
    // A sell machine bought in the menu waits in the player record for the next business.
    const PlayerData* player = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if ((business && business->sellmachinePurchased) || (player && player->sellMachinePending))
        purchasedSellMachine = true;
}

void RestoreDataManager::ArmRestore() {
    // With neither flag raised this stays false, and nothing is logged.
    restorePurchasedInApps = purchasedRemoveAds || purchasedSellMachine;
    if (restorePurchasedInApps)
        Log::Info(std::string("Kept across the reset: ") + (purchasedRemoveAds && purchasedSellMachine
                                                                ? "the ad removal and the sell machine"
                                                            : purchasedRemoveAds ? "the ad removal"
                                                                                 : "the sell machine"));
}

void RestoreDataManager::RecoverRestoredData() {
    if (purchasedRemoveAds) RestoreRemoveAds();
    if (purchasedSellMachine) RestoreSellMachine();
    restorePurchasedInApps = false;
    // Saved once, after both steps, because each of them only changes a record and hands it to the
    // store.
    if (PlayServicesManager::instance) PlayServicesManager::instance->SaveAllData(false);
}

void RestoreDataManager::RestoreRemoveAds() {
    // Into the record the player loader made (after a reset a fresh one), never a default
    // record in its place.
    if (PlayerDataManager* players = PlayerDataManager::instance; players && players->playerData) {
        players->playerData->isRemoveAdPurchase = true;
        if (PlayServicesManager::instance)
            PlayServicesManager::instance->AddFileInGameData("Player", players->playerData);
    } else {
        Log::Warning("Restoring the ad removal: there is no player record to take it");
    }
    // Outside the branch above: the ads manager is told even when no player record could take the
    // flag.
    if (AdsMediationManager::instance) AdsMediationManager::instance->OnRemoveAds();
    purchasedRemoveAds = false;
}

void RestoreDataManager::RestoreSellMachine() {
    if (!purchasedSellMachine) return;
    PlayServicesManager* store = PlayServicesManager::instance;
    if (!store) {
        // The flag stays raised on this path; it is lowered only once the record has been handed
        // over.
        Log::Warning("Restoring the sell machine: there is no save store");
        return;
    }
    // The business record the dictionary holds, if the reset left one; a fresh one otherwise.
    std::shared_ptr<GameData> business = store->FetchData<GameData>("_gameData");
    if (!business) business = std::make_shared<GameData>();
    business->sellmachinePurchased = true;
    store->AddFileInGameData("_gameData", business);
    purchasedSellMachine = false;
}

void RestoreDataManager::RemoveRestoredData() {
    purchasedRemoveAds = false;
    purchasedSellMachine = false;
    purchasedVehicle = false;
    purchasedEmployees = false;
    restorePurchasedInApps = false;
}

MOTEL_REGISTER_COMPONENT(RestoreDataManager);
