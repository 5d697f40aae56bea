/*
 * Runs the menu scene's main screen. Start hands the menu to CoreHost for the start-up, and
 * InitializeMenu then fills the counters, lifts the loading screen and decides whether the
 * sign-in-cancelled or the quality panel opens. Installed as the GarageMenu, the same object lets
 * the garage switch between the main and the vehicle selection panel and refresh the cash. The
 * response and instruction lines hide themselves through delayed calls made by method name.
 */
#include "ui/MainMenu.h"

#include "core/CoreHost.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ServicesHost.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizationManager.h"
#include "vehicles/GarageManager.h"

MainMenu* MainMenu::instance = nullptr;

void MainMenu::Awake() {
    instance = this;
    // Paired with the Uninstall in OnDestroy, so that the garage does not keep calling a menu that
    // is gone.
    GarageMenu::Install(this);
}

void MainMenu::OnDestroy() {
    GarageMenu::Uninstall(this);
    // The registered callback captures this object, so it has to go before the object does. An id
    // of 0 means none was registered.
    if (levelTextCallback != 0 && LocalizationManager::instance)
        LocalizationManager::instance->UnRegisterCallback(levelTextCallback);
    // When another menu has already taken over, the shared pointer and the language panel are left
    // to it.
    if (instance != this) return;
    instance = nullptr;
    // The first-run language panel belongs to the menu: it does not follow the player out.
    if (GameManager* game = GameManager::instance)
        if (engine::GameObject* panel = game->selectLanguagePanel.Get()) panel->SetActive(false);
}

void MainMenu::Start() { CoreHost::Get().StartMenuStartUp(*this); }

void MainMenu::InitializeMenu() {
    UpdateCashAndBiltz();
    DisableRvResponseText();
    if (rvRewardText)
        rvRewardText->text = "+ " + std::to_string(StoreManager::instance ? StoreManager::instance->GetCashRVAmount()
                                                                          : StoreManager::kDefaultRVCash);
    GameManager* game = GameManager::instance;
    if (game) game->EnableLoadingScreen(false, "");
    // Closed before the checks further down, which may open the cancel or the quality panel; in
    // the other order this loop would hide them again at once.
    for (auto* panel : {&qualityPanel, &accountChangePanel, &authCancelPanel})
        if (engine::GameObject* o = panel->Get()) o->SetActive(false);
    UpdateLevelAndXPBar();
    EnableServicesSignInBtn();
    // The start-up ran again for a sign-in: one that did not go through says so.
    if (game && game->isSignInBtnClicked) {
        // Cleared before the outcome is looked at, so one press is answered at most once even if
        // the menu is initialized again.
        game->isSignInBtnClicked = false;
        // A missing services manager counts as not signed in.
        const bool signedIn = PlayServicesManager::instance && PlayServicesManager::instance->IsServicesAuthenticated();
        if (!signedIn && CanShowAuthCancelPanel) ShowAuthCancelResponsePanel(true);
    }
    // The first-run language panel goes first; its Continue shows the quality panel.
    engine::GameObject* languages = game ? game->selectLanguagePanel.Get() : nullptr;
    if (QualityPanelPending() && !(languages && languages->activeInHierarchy())) DisplayInitialQualityPanel();
}

void MainMenu::OnPressPlay() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
    GameManager* game = GameManager::instance;
    if (game) game->EnableLoadingScreen(true, "Please Wait...");
    // With a truck selected the motel loads; without one the garage opens.
    if (GarageManager::instance)
        GarageManager::instance->OpenScene();
    else
        OnClickGarageButton();
    if (game) game->CallFireBase("OnPlay", "", 1);
    if (AdsMediationManager::instance) AdsMediationManager::instance->ShowInterstitial();
}

// Reached from the button, from Play when there is no garage manager, and from the garage through
// OpenGaragePanel.
void MainMenu::OnClickGarageButton() {
    if (auto* panel = mainMenuPanel.Get()) panel->SetActive(false);
    if (auto* panel = vehicleSelectionPanel.Get()) panel->SetActive(true);
    if (GarageManager::instance) GarageManager::instance->EnableCurrentPlayerVehicle(0);
    if (GameManager::instance) GameManager::instance->CallFireBase("Garage_Btn", "", 1);
}

void MainMenu::EnableMainMenuPanel() {
    if (auto* panel = mainMenuPanel.Get()) panel->SetActive(true);
}

void MainMenu::DisableVehicleSelectionPanel() {
    if (auto* panel = vehicleSelectionPanel.Get()) panel->SetActive(false);
}

void MainMenu::ShowVehicleSelection(bool shown) {
    if (auto* panel = vehicleSelectionPanel.Get()) panel->SetActive(shown);
}

// Reverses the panel switch of OnClickGarageButton, hiding one panel before showing the other.
void MainMenu::ShowMainPanel() {
    DisableVehicleSelectionPanel();
    EnableMainMenuPanel();
}

void MainMenu::UpdateCashAndBiltz() {
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    // Without player data the labels keep the text they have.
    if (!p) return;
    if (CashText) CashText->text = std::to_string(p->playerCash) + " $";
    if (biltzText) biltzText->text = std::to_string(p->playerBlitz) + " $";
}

// Also serves as the language callback it registers. The check for an id of 0 keeps that to one
// registration; without it each language change would add another.
void MainMenu::UpdateLevelAndXPBar() {
    const PlayerData* p = PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
    if (!p) return;
    const float fill = LevelManager::LevelBarFill(p->playerLevel, p->playerXP);
    if (engine::ui::Image* bar = xpBar.Get()) bar->SetFillAmount(fill);
    if (engine::ui::Text* label = levelText.Get()) {
        LocalizationManager* texts = LocalizationManager::instance;
        const std::string word = texts ? texts->LocalizeText("LEVEL") : "";
        // An empty translation falls back to the English word, so level 3 without a localization
        // manager reads "LEVEL 3".
        label->text = (word.empty() ? "LEVEL" : word) + " " + std::to_string(p->playerLevel);
        // Runs after the number is joined on, because the fixer needs the whole line and not just
        // the word.
        if (ArabicFix* fixer = label->GetComponent<ArabicFix>()) fixer->FixText(label->text);
        // The label follows a language chosen while the menu shows.
        if (texts && levelTextCallback == 0)
            levelTextCallback = texts->RegisterCallback([this] { UpdateLevelAndXPBar(); });
    }
    engine::Log::Info("bar value is:" + std::to_string(fill) + " and Player Level : " + std::to_string(p->playerLevel));
}

void MainMenu::DisplayResponseText(const std::string& msg) {
    engine::ui::Text* text = rvResponseText.Get();
    if (!text) return;
    // The parent is the visible box, so it is switched along with the text it frames.
    if (engine::Transform* box = text->transform().parent()) box->gameObject().SetActive(true);
    ServicesHost::Get().ShowLocalizedText(*text, msg);
    // Drops the hide still pending from an earlier message. With messages at 0 s and 1.5 s, the
    // old timer would remove the second at 2 s, after half a second; restarted, it stays until 3.5
    // s.
    CancelInvoke("DisableRvResponseText");
    Invoke("DisableRvResponseText", 2.0f);
}

void MainMenu::DisableRvResponseText() {
    engine::ui::Text* text = rvResponseText.Get();
    if (engine::Transform* box = text ? text->transform().parent() : nullptr) box->gameObject().SetActive(false);
}

void MainMenu::ShowInstruction(const std::string& line) {
    engine::ui::Text* text = instructionText.Get();
    if (!text) return;
    text->text = line;
    text->gameObject().SetActive(true);
    CancelInvoke("HideInstruction");
    Invoke("HideInstruction", displayTime);
}

void MainMenu::HideInstruction() {
    if (engine::ui::Text* text = instructionText.Get()) text->gameObject().SetActive(false);
}

void MainMenu::UpdateAndSetUserName(const std::string& name) {
    if (engine::ui::Text* text = userNameText.Get()) text->text = name;
}

void MainMenu::SetPlayerAvatar(const std::string& picture) {
    if (engine::ui::Image* image = userAvatarImage.Get()) image->sprite = picture;
}

// DisableRvResponseText and HideInstruction are also named as plain strings in Invoke and
// CancelInvoke. Renaming either means changing those strings too, since the compiler does not
// check them.
MOTEL_REGISTER_COMPONENT(MainMenu, MOTEL_METHOD(MainMenu, OnPressPlay), MOTEL_METHOD(MainMenu, OnClickGarageButton),
                         MOTEL_METHOD(MainMenu, DisableRvResponseText), MOTEL_METHOD(MainMenu, HideInstruction),
                         MOTEL_METHOD(MainMenu, OnPressRV), MOTEL_METHOD(MainMenu, OnCloseQltyPnael),
                         MOTEL_METHOD(MainMenu, SignInBtnClicked), MOTEL_METHOD(MainMenu, DeleteServicesDataBtnClicked),
                         MOTEL_METHOD(MainMenu, HideAccountChangePanel),
                         MOTEL_METHOD(MainMenu, CloseAuthCancelBtnClick), MOTEL_METHOD(MainMenu, GetAuthAgainBtnClick),
                         MOTEL_METHOD(MainMenu, OnStartGame), MOTEL_METHOD(MainMenu, OnDiscordLinkPressed),
                         MOTEL_METHOD(MainMenu, VantorGameLink), MOTEL_METHOD(MainMenu, LightVibration),
                         MOTEL_METHOD(MainMenu, MediumVibration), MOTEL_METHOD(MainMenu, HardVibration));
