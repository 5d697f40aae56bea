#include "ui/MainMenu.h"

#include "core/CoreHost.h"
#include "core/GameManager.h"
#include "core/SoundController.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ads/AdsMediationManager.h"

MainMenu* MainMenu::instance = nullptr;

namespace {
constexpr int kGameplayScene = 1;
}

void MainMenu::Awake() { instance = this; }

void MainMenu::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    // The first-run language panel belongs to the menu: it does not follow the player out.
    if (GameManager* game = GameManager::instance)
        if (engine::GameObject* panel = game->selectLanguagePanel.Get()) panel->SetActive(false);
}

void MainMenu::Start() { CoreHost::Get().StartMenuStartUp(*this); }

void MainMenu::InitializeMenu() {
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
}

void MainMenu::OnPressPlay() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    GameManager* game = GameManager::instance;
    if (game) game->EnableLoadingScreen(true, "Please Wait...");
    // The garage, which would pick the truck first, is not built: play goes straight to the motel.
    engine::Runtime::Current().LoadScene(kGameplayScene);
    if (game) game->CallFireBase("OnPlay", "", 1);
    if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
}

void MainMenu::OnClickGarageButton() {
    if (auto* panel = mainMenuPanel.Get()) panel->SetActive(false);
    if (auto* panel = vehicleSelectionPanel.Get()) panel->SetActive(true);
    if (GameManager::instance) GameManager::instance->CallFireBase("Garage_Btn", "", 1);
}

MOTEL_REGISTER_COMPONENT(MainMenu, MOTEL_METHOD(MainMenu, OnPressPlay), MOTEL_METHOD(MainMenu, OnClickGarageButton));
