/*
 * Pays cash for a watched video and reports how the attempt ended. OnPressRV asks the ads manager
 * for a video, and its two callbacks lead to OnAdSuccess or OnAdFailed, each of which shows the
 * message and fires an event.
 */
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"
#include "ui/MainMenu.h"

// The menu's rewarded-video cash offer.

namespace {

void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

}  // namespace

void MainMenu::OnPressRV() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    Fire("MainScrn_RV");
    // Without an ads manager no callback would ever come, so the failure path is taken directly.
    if (!AdsMediationManager::instance) {
        OnAdFailed("Ad Not Available!");
        return;
    }
    // The callbacks run later, so they hold a handle and look the menu up again; if it is gone,
    // the result is dropped.
    engine::Handle<MainMenu> self = this;
    AdsMediationManager::instance->ShowRewardedVideo(
        [self](const std::string& msg) {
            if (MainMenu* menu = self.Get()) menu->OnAdSuccess(msg);
        },
        [self](const std::string& msg) {
            if (MainMenu* menu = self.Get()) menu->OnAdFailed(msg);
        });
}

void MainMenu::OnAdSuccess(const std::string& msg) {
    PlayerDataManager* players = PlayerDataManager::instance;
    if (players && players->playerData) {
        // Cash is added before the label is written, so the label shows the new total.
        players->UpdateCash(StoreManager::instance ? StoreManager::instance->GetCashRVAmount()
                                                   : StoreManager::kDefaultRVCash);
        if (CashText) CashText->text = std::to_string(players->playerData->playerCash);
    }
    // Written now: a player who leaves the menu by killing the app keeps what the video paid.
    if (GameManager::instance) GameManager::instance->SaveMainMenuData();
    DisplayResponseText(msg);
    Fire("successRVAd_main");
}

void MainMenu::OnAdFailed(const std::string& msg) {
    DisplayResponseText(msg);
    Fire("failRVAd_main");
}

void MainMenu::UpdateRVCashAmount(int amount) {
    if (rvRewardText) rvRewardText->text = "+" + std::to_string(amount);
}
