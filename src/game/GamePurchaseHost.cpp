/*
 * Hands out what the store sells and shows the results, both in a running game and on the main
 * menu. Run tells the two apart for the sell machine and for saving: with a loaded game they go
 * through GameController, otherwise through the player's data and the menu's save.
 * ApplyPendingSellMachine later carries a machine bought on the menu into a business. The Show
 * methods with a bool result return false when their panel or menu does not exist.
 */
#include "game/GamePurchaseHost.h"

#include <memory>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"
#include "services/purchases/StoreManager.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/panels/IAPUiManager.h"

using engine::Log;

namespace {
const char* const kSellToolButton = "Canvas/FPSModePanel/SellToolButton";

// A purchase the store delivers during the menu's start-up (one left pending last time) would
// show its 2 s under the loading screen: it waits for the menu to be seen.
engine::Routine ShowOnMenu(std::string message) {
    while (GameManager::instance && GameManager::instance->loadingScreenShown) co_await engine::NextFrame{};
    // The menu is looked up after the wait, since it may have gone while the routine was
    // suspended. The message is a by-value parameter, so the coroutine owns its text throughout.
    if (MainMenu* menu = MainMenu::instance) {
        menu->UpdateCashAndBiltz();  // a grant shows in the counters
        menu->DisplayResponseText(message);
    }
}

// A controller whose gameData is not set yet counts as no run, so a purchase arriving that early
// takes the menu path.
GameController* Run() {
    GameController* gc = GameController::instance;
    return gc && gc->gameData ? gc : nullptr;
}
}  // namespace

void GamePurchaseHost::GrantCash(int amount) {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(amount);
}

void GamePurchaseHost::GrantBlitz(int amount) {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateBlitz(amount);
    if (UIController::instance) UIController::instance->UpdateBlitz(amount);
}

void GamePurchaseHost::GrantRemoveAds() {
    if (PlayerDataManager::instance) PlayerDataManager::instance->OnPurchaseRemoveAds();
}

void GamePurchaseHost::GrantSellMachine() {
    if (GameController* gc = Run()) {
        gc->OnPurchaseSellMachine();
        ShowSellToolButton(true);
    } else if (PlayerDataManager::instance) {
        // No business can own the machine yet, so the purchase is remembered as a flag, which
        // OwnsSellMachine reports as owned in the meantime.
        PlayerDataManager::instance->playerData->sellMachinePending = true;
    }
}

bool GamePurchaseHost::OwnsSellMachine() const {
    if (GameController* gc = Run()) return !gc->CanPurchaseSellMachine();
    return PlayerDataManager::instance && PlayerDataManager::instance->playerData->sellMachinePending;
}

bool GamePurchaseHost::GrantVehicle(int vehicleIndex) {
    GameManager* gm = GameManager::instance;
    if (!gm || !gm->GetVehicle(vehicleIndex)) return false;
    gm->OnPurchaseTruck(vehicleIndex);  // adds the truck; nothing is charged
    return true;
}

bool GamePurchaseHost::OwnsVehicle(int vehicleIndex) const {
    return GameManager::instance && GameManager::instance->OwnsTruck(vehicleIndex);
}

// In a running game the callback goes with the queued save, whereas on the menu it is called
// before this method returns, so callers must cope with an immediate answer. An empty callback is
// accepted on the menu path.
void GamePurchaseHost::MakeDurable(std::function<void(bool written)> written) {
    if (GameController* gc = Run()) {
        gc->QueueSave(std::move(written));
        return;
    }
    if (!GameManager::instance || !PlayerDataManager::instance) {
        if (written) written(false);
        return;
    }
    GameManager::instance->SaveMainMenuData();
    if (written) written(true);
}

bool GamePurchaseHost::ShowShopFailure(const std::string& message) {
    if (!IAPUiManager::instance) return false;
    IAPUiManager::instance->OnFailPurchase(message);
    return true;
}

bool GamePurchaseHost::ShowShopSuccess(const InAppProduct& product) {
    if (!IAPUiManager::instance) return false;
    IAPUiManager::instance->OnSuccessPurchase(product);
    return true;
}

bool GamePurchaseHost::ShowMenuResponse(const std::string& message) {
    if (!MainMenu::instance) return false;
    // True means the message was scheduled; it appears once the loading screen is gone.
    MainMenu::instance->StartRoutine(ShowOnMenu(message));
    return true;
}

void GamePurchaseHost::ShowRVCashAmount(int amount) {
    if (MainMenu::instance) MainMenu::instance->UpdateRVCashAmount(amount);
}

void GamePurchaseHost::ShowPrices() {
    if (IAPUiManager::instance) IAPUiManager::instance->RefreshProductButtons();
}

void InstallGamePurchaseHost() {
    // A store that already has a host keeps it, so repeated calls change nothing. Without a
    // StoreManager the call has no effect and must be repeated once one exists.
    if (StoreManager* store = StoreManager::instance; store && !store->host())
        store->InstallHost(std::make_shared<GamePurchaseHost>());
}

void ApplyPendingSellMachine(GameData& gameData) {
    PlayerDataManager* players = PlayerDataManager::instance;
    if (!players || !players->playerData->sellMachinePending) return;
    gameData.sellmachinePurchased = true;
    // Clearing the flag after the move makes a second call do nothing, so one purchase does not
    // reach another business as well.
    players->playerData->sellMachinePending = false;
    Log::Info("The sell machine bought from the menu is now the business's");
}

void ShowSellToolButton(bool owned) {
    if (!engine::Runtime::HasCurrent()) return;
    if (engine::GameObject* button = engine::Runtime::Current().Find(kSellToolButton)) button->SetActive(owned);
}
