#pragma once
// Remembers the purchases that must survive a data reset (the ad removal and the sell machine)
// and writes them back into the new records at the end of the next menu start-up. Memory only:
// it lives on its own object, which the reset's fresh managers do not replace.
#include "platform/runtime/GameObject.h"

class RestoreDataManager : public engine::Component {
public:
    static RestoreDataManager* instance;

    bool purchasedRemoveAds = false;
    bool purchasedSellMachine = false;
    // Never set: trucks and staff are not carried across a reset.
    bool purchasedVehicle = false;
    bool purchasedEmployees = false;
    // Something is waiting to be restored; set only once the deletion went through.
    bool restorePurchasedInApps = false;

    // At the clear-data button: what was bought, before anything is deleted.
    void SaveDataForRestore();
    void CheckRemoveAds();
    void KeepGameDataForSellMachine();
    // The deletion went through: what was remembered waits for the next menu start-up.
    void ArmRestore();
    // The last step of the menu start-up after a reset: the remembered purchases go into the
    // records the loaders made, and the save file is written.
    void RecoverRestoredData();
    void RestoreRemoveAds();
    void RestoreSellMachine();
    // The deletion failed: nothing is remembered any more.
    void RemoveRestoredData();
    void KeepDataForVehicles() {}
    void RestoreVehicles() {}

    void Awake() override;
    void OnDestroy() override;
};
