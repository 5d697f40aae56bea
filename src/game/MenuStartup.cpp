#include <algorithm>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlaySound.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/RestoreDataManager.h"
#include "game/GameHost.h"
#include "game/GamePurchaseHost.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"
#include "ui/MainMenu.h"
#include "ui/PlayerProfileManager.h"
#include "ui/Welcomebackreward.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"
#include "vehicles/GarageManager.h"
#include "vehicles/jobs/JobsManager.h"

// The game manager's menu start-up and its settings and language panels: they drive the menu,
// the profile, the garage, the jobs and the languages, so they live above those floors; the
// catalogues, the owned trucks and the loading screen stay with the class in core.

using engine::Log;

namespace {

// Entry i of a two-entry look list (off/on, normal/selected), or the fallback when the scene
// authored fewer entries.
template <class T>
T LookAt(const std::vector<T>& list, int i, T fallback = {}) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : fallback;
}

PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

void Step(const std::string& what) { Log::Info("Menu start-up: " + what); }

}  // namespace

engine::Routine GameManager::InitializeGameData() {
    Step("started");
    EnableLoadingScreen(true, "");
    co_await engine::WaitSeconds{0.1f};

    if (!isDataLoaded) {
        Step("loading files (first run of the process)");
        Show(notificationMsgBar, false);
        EnableLoadingScreen(true, "Loading Files");
        co_await LoadFirstRunData();
        co_await engine::NextFrame{};
    }

    Step("player and profile");
    if (GarageManager::instance) GarageManager::instance->CreateVehicles();
    if (PlayServicesManager::instance) PlayServicesManager::instance->AddUserDeviceID();
    if (PlayerDataManager::instance) PlayerDataManager::instance->LoadPlayerData();
    if (PlayerData* p = Player()) {
        if (p->isProfileCreated) {
            if (purchasVehicles->TruckDynamicData.empty() && MainMenu::instance)
                MainMenu::instance->OnClickGarageButton();
        } else {
            p->currentCitySelectedId = 1;  // Frankfurt
            if (PlayerProfileManager::instance) PlayerProfileManager::instance->EnablePlayerProfileCreatedPanel(true);
            if (MainMenu::instance)
                if (engine::GameObject* play = MainMenu::instance->playButton.Get()) play->SetActive(false);
        }
    }
    if (PlayerProfileManager::instance) PlayerProfileManager::instance->InitializedPlayerProfile();
    co_await engine::NextFrame{};

    Step("quality and store");
    ApplyQualityChoice();
    EnableLoadingScreen(true, "Loading Store Data");
    if (StoreManager* store = StoreManager::instance) {
        InstallGamePurchaseHost();
        store->InitializeStore();
    }
    co_await engine::WaitSeconds{0.5f};

    if (AdsMediationManager* ads = AdsMediationManager::instance; ads && !ads->IsAdsInitialized()) {
        Step("ads");
        EnableLoadingScreen(true, "Loading Game Ads..");
        // A value the remote configuration already set is kept.
        ads->InitializeMediationAds(remoteMediationApplied ? ads->mediationToUse : 0);
        co_await engine::WaitSeconds{0.5f};
    }

    if (FirebaseManager* analytics = FirebaseManager::instance; analytics && !analytics->isInitialized) {
        Step("analytics and remote configuration");
        EnableLoadingScreen(true, "Connecting With Remote..");
        analytics->InitializeFirebase();
        co_await engine::WaitSeconds{0.1f};
    }

    Step("languages");
    co_await LoadLanguages();

    Step("menu");
    if (MainMenu::instance) MainMenu::instance->InitializeMenu();
    co_await engine::NextFrame{};

    if (RestoreDataManager::instance && RestoreDataManager::instance->restorePurchasedInApps) {
        Step("restoring purchases");
        RestoreDataManager::instance->RecoverRestoredData();
    }
    // A returning player's reward, once the record is loaded and the menu is filled.
    if (Welcomebackreward::instance) {
        Step("welcome-back check");
        Welcomebackreward::instance->CheckForRewardPanel();
    }
    Step("finished");
}

engine::Routine GameManager::LoadFirstRunData() {
    co_await LoadVehicleData("DataLoad/VehicleData");
    co_await engine::NextFrame{};
    co_await LoadVehicleTruckData();
    if (JobsManager::instance) co_await JobsManager::instance->InitializedJobsData();
    // The item catalogue must be filled before the gameplay start-up builds the store panel.
    co_await LoadItemCatalogue();
    if (LocalizationManager* texts = LocalizationManager::instance) {
        texts->RegisterUIUpdateCallback([] {
            if (GameManager::instance) GameManager::instance->SetLocalizationDropdown();
        });
        texts->RegisterFailedCallback([] {
            if (GameManager::instance) GameManager::instance->OnLanguageFetchingFailed();
        });
    }
    isDataLoaded = true;
}

engine::Routine GameManager::LoadDataForDirectStart() {
    // Analytics first (the remote configuration follows it), so the scene's first events count.
    if (FirebaseManager* analytics = FirebaseManager::instance; analytics && !analytics->isInitialized) {
        analytics->InitializeFirebase();
        for (int frame = 0; frame < 10 && analytics->initializationStatus == PluginInitializationStatus::Loading;
             ++frame)
            co_await engine::NextFrame{};
    }
    if (!isDataLoaded) {
        Log::Info("Gameplay started without the menu: loading the first-run data here");
        co_await LoadFirstRunData();
    }
    if (PlayerDataManager::instance && !PlayerDataManager::instance->isDataInitialized) {
        PlayerDataManager::instance->LoadPlayerData();
        ApplyQualityChoice();
    }
    // The player's language, kept from the menu or an earlier run.
    co_await LoadLanguages();
    // Consent and the ad networks, as the menu's start-up would have begun them.
    if (AdsMediationManager* ads = AdsMediationManager::instance; ads && !ads->IsAdsInitialized())
        ads->InitializeMediationAds(ads->mediationToUse);
}

engine::Routine GameManager::LoadLanguages() {
    LocalizationManager* texts = LocalizationManager::instance;
    if (!texts) co_return;
    if (texts->IsLocalizationDataFethced()) {
        co_await engine::NextFrame{};
        SetLocalizationDropdown();
        co_await engine::NextFrame{};
    } else {
        // The table-ready action fills the list and applies the language once it is read.
        texts->InitializeLocalization();
        co_await engine::NextFrame{};
    }
}

void GameManager::SetLocalizationDropdown() {
    PlayerData* p = Player();
    Show(languageLoadingTxt, false);
    const std::vector<std::string>* fetched =
        LocalizationManager::instance ? LocalizationManager::instance->GetLanguagesList() : nullptr;
    const std::vector<std::string> languages = fetched ? *fetched : std::vector<std::string>{};
    int index = p ? p->selectedLanguage : 0;
    if (index < 0 || index >= static_cast<int>(languages.size())) index = 0;
    if (engine::ui::Dropdown* list = availableLanguages.Get()) {
        list->gameObject().SetActive(true);
        list->ClearOptions();
        list->AddOptions(languages);
        list->SetValueWithoutNotify(index);
    }
    ShowLanguageCaption(index);
    if (p) p->selectedLanguage = index;
    SetLocalization(true);
    // The first-run choice belongs to the menu; a game started straight into the motel leaves
    // it for the menu's next start.
    if (p && !p->initialLocalizationSet && MainMenu::instance) {
        p->initialLocalizationSet = true;
        SetInitialLanguageSelectPanel(languages);
    }
}

void GameManager::SetLocalization(bool _sceneUpdated) {
    PlayerData* p = Player();
    if (LocalizationManager::instance && p)
        LocalizationManager::instance->OnUpdateLocalization(p->selectedLanguage, _sceneUpdated);
}

void GameManager::SetInitialLanguageSelectPanel(const std::vector<std::string>& languages) {
    CallFireBase("InitLngPnlDsply");
    // The panel is shown once it has its buttons; continuing hides it.
    Show(selectLanguagePanel, true);
    engine::GameObject* container = languageBtnCntnr.Get();
    if (!container || languageBtnRef.empty()) {
        Log::Warning("First-run language panel has no button container or template");
        return;
    }
    for (int i = 0; i < static_cast<int>(languages.size()); ++i) {
        engine::GameObject* made = engine::Runtime::Current().Instantiate(languageBtnRef, &container->transform());
        if (!made) continue;
        made->name = "LanguageButton_" + std::to_string(i);
        made->transform().localScale = engine::Vector3::One();
        if (engine::Transform* label = made->transform().GetChild(0))
            ShowLocalized(label->gameObject().GetComponent<engine::ui::Text>(), languages[i]);
        if (auto* button = made->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([i] {
                if (GameManager::instance) GameManager::instance->OnInitialLanguageSelected(i);
            });
        SetLanguageButtonLook(*made, 0);
        languageButtons.push_back(made);
    }
    if (!languageButtons.empty() && languageButtons[0]) SetLanguageButtonLook(*languageButtons[0], 1);
    if (languageContinueBtn) languageContinueBtn->interactable = true;
}

void GameManager::SetLanguageButtonLook(engine::GameObject& button, int look) {
    if (auto* image = button.GetComponent<engine::ui::Image>()) image->sprite = LookAt(initialLnguageBtnImgs, look);
    if (engine::Transform* label = button.transform().GetChild(0))
        if (auto* text = label->gameObject().GetComponent<engine::ui::Text>())
            text->color = LookAt(lngugBtnColors, look, text->color);
}

void GameManager::OnInitialLanguageSelected(int index) {
    if (index < 0 || index >= static_cast<int>(languageButtons.size())) {
        Log::Warning("Language button " + std::to_string(index) + " does not exist");
        return;
    }
    for (auto& button : languageButtons)
        if (button) SetLanguageButtonLook(*button, 0);
    PlayClickSound();
    if (PlayerData* p = Player()) p->selectedLanguage = index;
    if (languageButtons[index]) SetLanguageButtonLook(*languageButtons[index], 1);
    if (languageContinueBtn) languageContinueBtn->interactable = true;
}

void GameManager::OnContinueInitialLanguagePanel() {
    Show(selectLanguagePanel, false);
    SetLocalization(false);
    if (PlayerData* p = Player(); p && availableLanguages)
        availableLanguages->SetValueWithoutNotify(p->selectedLanguage);
    Invoke("OnChangeLocalizationLanguage", 0.5f);
    CallFireBase("InintLngPnlCls");
    // The first-run quality panel follows in the menu. Otherwise a player with a profile goes on
    // to play; a new one creates the profile first (its panel is open behind), and a panel shown
    // over a running game just closes.
    MainMenu* menu = GameController::instance ? nullptr : MainMenu::instance;
    if (menu && menu->QualityPanelPending()) {
        menu->DisplayInitialQualityPanel();
        return;
    }
    PlayerData* p = Player();
    if (menu && p && p->isProfileCreated) menu->OnPressPlay();
}

void GameManager::OnChangeLanguage(int _val) {
    PlayerData* p = Player();
    if (!p || _val == p->selectedLanguage) return;
    if (!availableLanguages || _val < 0 || _val >= static_cast<int>(availableLanguages->options.size())) {
        Log::Warning("Language entry " + std::to_string(_val) + " is not in the list; ignored");
        return;
    }
    p->selectedLanguage = _val;
    SetLocalization(false);
    ShowLanguageCaption(_val);
}

void GameManager::OnChangeLocalizationLanguage() {
    if (!LocalizationManager::instance || !LocalizationManager::instance->IsLocalizationDataFethced()) return;
    if (PlayerData* p = Player()) ShowLanguageCaption(p->selectedLanguage);
}

void GameManager::ShowLanguageCaption(int index) {
    if (engine::ui::Dropdown* list = availableLanguages.Get()) ShowDropdownCaption(*list, index);
}

void GameManager::OnLanguageFetchingFailed() { Show(noInternetPanel, true); }

void GameManager::OnContinueFailedFetching() {
    Show(noInternetPanel, false);
    CallFireBase("Lclztn_FlPnl");
}

void GameManager::PlayClickSound() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
}

void GameManager::RestartAdsCountdownAndAskForInterstitial() {
    AdsMediationManager* ads = AdsMediationManager::instance;
    if (!ads) return;
    if (ads->CanShowInterstitial() && GameController::instance) GameController::instance->ResetAdsTimer();
    ads->ShowInterstitial();
}

void GameManager::OnPressSettings() {
    if (versionText) versionText->text = "v " + engine::App::Version();
    Show(SettingPanel, true);
    PlayClickSound();
    CallFireBase("OnSettingPrs");
    RestartAdsCountdownAndAskForInterstitial();
    Invoke("OnChangeLocalizationLanguage", 0.1f);
}

void GameManager::OnCloseSetting() {
    Show(SettingPanel, false);
    PlayClickSound();
    RestartAdsCountdownAndAskForInterstitial();
}

void GameManager::OnPrivacyPress() {
    if (!privacyPolicyUrl.empty()) engine::App::OpenURL(privacyPolicyUrl);
    PlayClickSound();
}

void GameManager::OnUpdateSlider() {
    if (!sensitivitySlider) return;
    float value = sensitivitySlider->value();
    engine::Prefs::SetFloat("Sensitivity", value);
    if (GameController::instance) GameController::instance->UpdatePlayerSensitivity(value);
}

void GameManager::FlipSwitch(int& counter, const engine::Handle<engine::ui::Image>& button,
                             const std::vector<std::string>& sprites) {
    counter = (counter + 1) % 2;
    if (button) button->sprite = LookAt(sprites, counter);
}

void GameManager::OnChangeSound() {
    FlipSwitch(soundCounter, soundBtn, soundBtnSprites);
    if (SoundController::instance) SoundController::instance->OnSoundChanged(soundCounter);
    PlayClickSound();
    if (GamePlaySound::instance) GamePlaySound::instance->OnChangeMusicGamePlay();
}

void GameManager::OnChangeMusic() {
    FlipSwitch(musicCounter, musicBtn, musicBtnSprites);
    if (SoundController::instance) SoundController::instance->OnMusicChanged(musicCounter);
    PlayClickSound();
    if (GamePlaySound::instance) GamePlaySound::instance->OnChangeMusicGamePlay();
}

void GameManager::OnRestorePressed() {
    if (StoreManager::instance) StoreManager::instance->OnRequestRestore();
}

void GameManager::OnSignInBtnClicked() {
    isAuthComplete = false;
    isServiceDataLoad = false;
    isSignInBtnClicked = true;
    StartRoutine(InitializeGameData());
}

MOTEL_REGISTER_COMPONENT(
    GameManager, MOTEL_METHOD(GameManager, OnPressSettings), MOTEL_METHOD(GameManager, OnCloseSetting),
    MOTEL_METHOD(GameManager, OnPrivacyPress), MOTEL_METHOD(GameManager, OnUpdateSlider),
    MOTEL_METHOD(GameManager, OnChangeSound), MOTEL_METHOD(GameManager, OnChangeMusic),
    MOTEL_METHOD(GameManager, OnRestorePressed), MOTEL_METHOD(GameManager, OnClearDataBtnClicked),
    MOTEL_METHOD(GameManager, ClearDataDelay), MOTEL_METHOD(GameManager, UpdateQualitySettings),
    MOTEL_METHOD(GameManager, OnChangeQualityFromInitialPanel), MOTEL_METHOD(GameManager, OnChangeLanguage),
    MOTEL_METHOD(GameManager, OnInitialLanguageSelected), MOTEL_METHOD(GameManager, OnContinueInitialLanguagePanel),
    MOTEL_METHOD(GameManager, OnChangeLocalizationLanguage), MOTEL_METHOD(GameManager, OnContinueFailedFetching),
    MOTEL_METHOD(GameManager, OnDiscordLinkPressed), MOTEL_METHOD(GameManager, OnSignInBtnClicked),
    MOTEL_METHOD(GameManager, LoadMenu));
