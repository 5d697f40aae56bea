#pragma once
// The game's side of a purchase: rewards go into the player and business records, the HUD
// shows them, and the grant is written before the store may finish its transaction (the menu
// copy in the menu, a save pass in a gameplay run). Installed on the store manager by the
// start-ups.
#include "services/purchases/PurchaseHost.h"

struct GameData;

class GamePurchaseHost : public PurchaseHost {
public:
    void GrantCash(int amount) override;
    void GrantBlitz(int amount) override;
    void GrantRemoveAds() override;
    void GrantSellMachine() override;
    bool OwnsSellMachine() const override;
    bool GrantVehicle(int vehicleIndex) override;
    bool OwnsVehicle(int vehicleIndex) const override;
    void MakeDurable(std::function<void(bool written)> written) override;
    bool ShowShopFailure(const std::string& message) override;
    bool ShowShopSuccess(const InAppProduct& product) override;
    bool ShowMenuResponse(const std::string& message) override;
    void ShowRVCashAmount(int amount) override;
    void ShowPrices() override;
};

// Installs the game's host on the store manager when it has none.
void InstallGamePurchaseHost();
// A sell machine bought outside a gameplay run becomes the business's (once).
void ApplyPendingSellMachine(GameData& gameData);
// The HUD's SELL TOOL button shows once the sell machine is owned.
void ShowSellToolButton(bool owned);
