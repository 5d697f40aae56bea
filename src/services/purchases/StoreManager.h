#pragma once
// The in-app purchase store. Until the purchase stand-in arrives it starts at once with an
// empty product catalogue.
#include "platform/runtime/GameObject.h"
#include "services/ads/PluginInitializationStatus.h"

class StoreManager : public engine::Component {
public:
    static StoreManager* instance;

    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;

    // Starts the purchase service once.
    void InitializeStore();
    // Restores earlier purchases.
    void OnRequestRestore();
    // Cash granted by the rewarded-video cash offer; the remote configuration sets it.
    int GetCashRVAmount() const { return rvCashAmount; }
    void OnUpdateRVCashPrice(int amount) { rvCashAmount = amount; }
    int rvCashAmount = 40;

    void Awake() override;
    void OnDestroy() override;
};
