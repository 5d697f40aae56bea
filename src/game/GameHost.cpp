/*
 * Forwards requests from core and the services to whichever manager or panel currently exists. One
 * static object serves both host interfaces and adds no state of its own, so singletons are looked
 * up at the time of the call. When the target is absent, actions are dropped and the getters
 * return a fallback, so callers need not check for the target first.
 */
#include "game/GameHost.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "platform/ui/Text.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"
#include "ui/panels/IAPUiManager.h"
#include "vehicles/MiniCameraFollower.h"

namespace {
GameHost gHost;
// The comma expression runs both installs while the program's statics are initialised and yields
// true for the constant. gHost is declared above it, so within this file the object is constructed
// before its address is handed out.
const bool gInstalled = (CoreHost::Install(&gHost), ServicesHost::Install(&gHost), true);
}  // namespace

void ShowLocalized(engine::ui::Text* text, const std::string& source) {
    if (!text) return;
    if (LocalizeText* localizer = text->GetComponent<LocalizeText>())
        localizer->UpdateText(source);
    else
        text->text = source;
}

void GameHost::FollowOnMinimap(engine::GameObject* object) {
    if (!GameController::instance) return;
    if (MiniCameraFollower* follower = GameController::instance->miniMapCamera.Get()) follower->player = object;
}

void GameHost::CheckSpecialPkgDeliveredComplete() {
    if (IAPUiManager::instance) IAPUiManager::instance->CheckSpecialPkgDeliveredComplete();
}

void GameHost::EnableHolidayPackPromotionalPanel() {
    if (IAPUiManager::instance) IAPUiManager::instance->EnableHolidayPackPromotionalPanel();
}

void GameHost::ShowRemoveAdsOffer() {
    if (IAPUiManager::instance) IAPUiManager::instance->EnablePromotionalPanel();
}

void GameHost::StartMenuStartUp(engine::Component& runner) {
    if (GameManager::instance) runner.StartRoutine(GameManager::instance->InitializeGameData());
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
    // Set for default values too, so it tells that some set of values has been applied, not that a
    // remote one arrived.
    game->remoteMediationApplied = true;
    game->UpdateInGameAdsTimer(values.adsTimer);
    game->UpdateInterstitialDelayTimer(values.interstitialDelay);
    game->UpdateDeliveryModeVal(values.deliveryMode);
    // Defaults end here: theftPercent and minimumTheftAmount keep what they held, and the reward
    // flag is forced to false instead of being taken from values. On the other path the tournament
    // and promo fields are left untouched.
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
    // The qualified name calls the base version directly; a plain call would come back to this
    // override and never end.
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
