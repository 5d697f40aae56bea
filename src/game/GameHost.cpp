#include "game/GameHost.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/ui/Text.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"

namespace {
GameHost gHost;
const bool gInstalled = (CoreHost::Install(&gHost), true);
}  // namespace

void ShowLocalized(engine::ui::Text* text, const std::string& source) {
    if (!text) return;
    if (LocalizeText* localizer = text->GetComponent<LocalizeText>())
        localizer->UpdateText(source);
    else
        text->text = source;
}

void GameHost::EnableSavingProgressNotification(bool show) {
    if (UIController::instance) UIController::instance->EnableSavingProgressNotification(show);
}

void GameHost::UpdateSavingProgressText(const std::string& message, int type) {
    if (UIController::instance)
        UIController::instance->UpdateSavingProgressText(message, static_cast<GameController::SavingMsgType>(type));
}

void GameHost::UpdateAdsTimer(int seconds) {
    if (UIController::instance) UIController::instance->UpdateAdsTimer(seconds);
}

void GameHost::OnSignInRequested() {
    if (GameManager::instance) GameManager::instance->OnSignInBtnClicked();
}

void GameHost::EnableLoadingScreen(bool enable, const std::string& message) {
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(enable, message);
}

void GameHost::ApplyRemoteGameValues(const RemoteGameValues& values, bool defaults) {
    GameManager* game = GameManager::instance;
    if (!game) return;
    game->remoteMediationApplied = true;
    game->UpdateInGameAdsTimer(values.adsTimer);
    game->UpdateInterstitialDelayTimer(values.interstitialDelay);
    game->UpdateDeliveryModeVal(values.deliveryMode);
    if (defaults) {
        game->UpdateCustomNotification(values.customNotification);
        game->requiredVersion = values.requiredVersion;
        game->latestVersion = values.latestVersion;
        game->tournament_end_date = "2025-03-19T00:00:00Z";
        game->tournamentEnabled = false;
        game->rewardDelivered = false;
        game->showOrliskPromo = -1;
        game->showPembrikPromo = -1;
        return;
    }
    game->theftPercent = values.theftPercent;
    game->minimumTheftAmount = values.minimumTheftAmount;
    game->rewardDelivered = values.rewardDelivered;
    game->requiredVersion = values.requiredVersion;
    game->latestVersion = values.latestVersion;
    game->UpdateCustomNotification(values.customNotification);
}

std::string GameHost::RequiredVersion() const {
    return GameManager::instance ? GameManager::instance->requiredVersion : "";
}

std::string GameHost::LatestVersion() const {
    return GameManager::instance ? GameManager::instance->latestVersion : "";
}

float GameHost::InterstitialDelay() const {
    return GameManager::instance ? GameManager::instance->interDalayTime : ServicesHost::InterstitialDelay();
}

void GameHost::ResetAdsTimer() {
    if (GameController::instance) GameController::instance->ResetAdsTimer();
}

bool GameHost::IsMenuShowing() const { return MainMenu::instance != nullptr; }

void GameHost::ShowHoverNotice(const std::string& text) {
    if (UIController* ui = UIController::instance) {
        ui->DisplayHoverObjectName(text, true, HoverInstructionType::Warning);
        ui->OnChangeInteraction(0, true);
    }
}

void GameHost::ShowLocalizedText(engine::ui::Text& text, const std::string& source) { ShowLocalized(&text, source); }
