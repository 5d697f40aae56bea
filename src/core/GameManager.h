#pragma once
// The persistent game manager: the menu start-up, the loading screen, graphics quality, the
// settings and first-run language panels, the analytics relay, the values the remote
// configuration sets, and the catalogues (items, vehicles, owned trucks).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/PurchasedVehiclesData.h"
#include "core/VehicleData.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "services/FirebaseManager.h"

class GameManager : public engine::Component {
public:
    static GameManager* instance;

    // ---- scene values ----
    // The store panel's layout: one entry per category.
    std::vector<CategoryUIData> categoriesUIData;
    // Folder of the item catalogue; one sub-folder per category, named after it.
    std::string itemCatalogueFolder = "DataLoad/ItemData";
    std::string privacyPolicyUrl;
    // Settings panel.
    engine::Handle<engine::GameObject> SettingPanel;
    engine::Handle<engine::GameObject> languageLoadingTxt;
    engine::Handle<engine::ui::Dropdown> availableLanguages;
    // Entry i is quality level i + 1.
    engine::Handle<engine::ui::Dropdown> avlQualityStngs;
    engine::Handle<engine::ui::Image> soundBtn;
    engine::Handle<engine::ui::Image> musicBtn;
    // Index 0 off, 1 on.
    std::vector<std::string> soundBtnSprites;
    std::vector<std::string> musicBtnSprites;
    engine::Handle<engine::ui::Slider> sensitivitySlider;
    engine::Handle<engine::ui::Text> versionText;
    // First-run language panel: a button per language made from `languageBtnRef` (its first
    // child holds the label) under `languageBtnCntnr`.
    engine::Handle<engine::GameObject> selectLanguagePanel;
    engine::Handle<engine::GameObject> languageBtnCntnr;
    std::string languageBtnRef;
    engine::Handle<engine::ui::Button> languageContinueBtn;
    // Index 0 normal, 1 the selected language button.
    std::vector<std::string> initialLnguageBtnImgs;
    std::vector<engine::Color> lngugBtnColors;
    engine::Handle<engine::GameObject> noInternetPanel;
    engine::Handle<engine::GameObject> notificationMsgBar;
    engine::Handle<engine::ui::Text> notificationMsgText;
    // Loading screen: a random background from `loadingImages` on its image, and the message.
    std::vector<std::string> loadingImages;
    std::vector<std::string> gameTips;
    engine::Handle<engine::GameObject> loadingPanel;
    engine::Handle<engine::ui::Text> loadingIns;
    std::string uiButtonSound;
    // Seconds between in-game interstitials (remote "adsTimer").
    float inGameAdsTimer = 180;
    // Minimum seconds between interstitials (remote "interstitialDelay").
    float interDalayTime = 100;
    MOTEL_FIELDS(GameManager, FIELD(categoriesUIData), FIELD(itemCatalogueFolder), FIELD(privacyPolicyUrl),
                 FIELD(SettingPanel), FIELD(languageLoadingTxt), FIELD(availableLanguages), FIELD(avlQualityStngs),
                 FIELD(soundBtn), FIELD(musicBtn), FIELD(soundBtnSprites), FIELD(musicBtnSprites),
                 FIELD(sensitivitySlider), FIELD(versionText), FIELD(selectLanguagePanel), FIELD(languageBtnCntnr),
                 FIELD(languageBtnRef), FIELD(languageContinueBtn), FIELD(initialLnguageBtnImgs), FIELD(lngugBtnColors),
                 FIELD(noInternetPanel), FIELD(notificationMsgBar), FIELD(notificationMsgText), FIELD(loadingImages),
                 FIELD(gameTips), FIELD(loadingPanel), FIELD(loadingIns), FIELD(uiButtonSound), FIELD(inGameAdsTimer),
                 FIELD(interDalayTime))

    bool loadingScreenShown = false;
    // The first-run language buttons, in language order.
    std::vector<engine::Handle<engine::GameObject>> languageButtons;

    // ---- state ----
    std::map<CategoryName, ItemCategories> itemCategories;
    std::vector<std::shared_ptr<VehicleData>> allVehicles;
    std::map<int, std::shared_ptr<VehicleData>> vehicleDataByIndex;
    std::shared_ptr<PurchasedVehiclesData> purchasVehicles = std::make_shared<PurchasedVehiclesData>();
    // The selected truck's index, -1 for none.
    int currentSelectedTruck = -1;
    // The first-run part of the menu start-up has run in this process.
    bool isDataLoaded = false;
    // 1 on, 0 off.
    int soundCounter = 1;
    int musicCounter = 1;
    int selectedDeliveryMode = 0;
    int minimumTheftAmount = 50;
    int theftPercent = 5;
    // The detected quality level, 1..3.
    int deviceQltyIndex = 1;
    bool welcomeBackRewardDisplayed = false;
    bool isAuthComplete = false;
    bool isServiceDataLoad = false;
    bool isSignInBtnClicked = false;
    std::string tournament_end_date;
    bool tournamentEnabled = false;
    bool rewardDelivered = false;
    int showOrliskPromo = -1;
    int showPembrikPromo = -1;
    std::string latestVersion;
    std::string requiredVersion;
    // The remote configuration has handed over its "mediation" value in this process.
    bool remoteMediationApplied = false;

    // ---- analytics relay ----
    // The parameter name and value are not forwarded: the analytics side adds its own.
    void CallFireBase(const std::string& eventName, const std::string& paramName = "", int val = 1);
    void CallFireBase(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    // ---- loading screen and start-up ----
    // Shows or hides the loading screen with a localized message and a random background.
    void EnableLoadingScreen(bool _enable, const std::string& _msg);
    // The menu start-up, one step per frame or wait; the first-run step only once per process.
    engine::Routine InitializeGameData();
    // A gameplay scene started without the menu (headless runs, tests) loads what the menu's
    // first-run step and player step would have.
    engine::Routine LoadDataForDirectStart();

    // ---- quality ----
    void DecideQualitySettings();
    bool IsGraphicsCapable() const;
    // `_val`: the drop-down entry 0..2, standing for levels 1..3.
    void UpdateQualitySettings(int _val);
    void SetGameQuality(int _val);
    void OnChangeQualityFromInitialPanel(int _val);

    // ---- language ----
    void SetLocalizationDropdown();
    void SetLocalization(bool _sceneUpdated);
    void SetInitialLanguageSelectPanel(const std::vector<std::string>& languages);
    // A click on first-run language button i.
    void OnInitialLanguageSelected(int index);
    void OnChangeLanguage(int _val);
    void OnContinueInitialLanguagePanel();
    void OnChangeLocalizationLanguage();
    void OnLanguageFetchingFailed();
    void OnContinueFailedFetching();

    // ---- settings panel ----
    void OnPressSettings();
    void OnCloseSetting();
    void OnPrivacyPress();
    void OnUpdateSlider();
    void OnChangeSound();
    void OnChangeMusic();
    void OnRestorePressed();

    // ---- clearing the data ----
    // The clear-data button: remembers the purchases, "Please Wait...", the deletion 0.2 s later.
    void OnClearDataBtnClicked();
    // The deletion step; it always ends in exactly one of the two handlers below.
    void ClearDataDelay();
    // Back to the menu with fresh managers; the remembered purchases wait for its start-up.
    void OnDeleteDataSuccess();
    // Nothing changed: the remembered purchases are forgotten and the game goes on.
    void OnDeleteDataFailure();
    // A clear-data request is between its button and its outcome.
    bool clearingData = false;

    // ---- remote configuration hooks ----
    void UpdateInGameAdsTimer(long value) { inGameAdsTimer = static_cast<float>(value); }
    void UpdateInterstitialDelayTimer(long value) { interDalayTime = static_cast<float>(value); }
    void UpdateDeliveryModeVal(long) {}
    void UpdateCustomNotification(const std::string& _msg);

    // ---- links and sign-in ----
    void OnDiscordLinkPressed(const std::string& _url);
    void OnSignInBtnClicked();
    void OnAuthComplete();
    void OnServicesDataLoaded();
    engine::Routine LoadMenu(int _cash);

    // ---- item catalogue ----
    std::shared_ptr<ItemData> GetItem(CategoryName _itemName, int _subCatId, int _itemId) const;
    int GetCategoryUIDataIndex(CategoryName category) const;
    // Loads one category from its folder; a category already present is not loaded again.
    engine::Routine LoadItems(CategoryName _categoryName, std::string _categoryPath);

    // ---- vehicle catalogue and owned trucks ----
    engine::Routine LoadVehicleData(std::string categoryPath);
    std::shared_ptr<VehicleData> GetVehicle(int vehicleIndex) const;
    // The name at that catalogue position; "" (and an error) outside the catalogue.
    std::string GetVehicleName(int _vehicleIndex) const;
    // Owned trucks: menu copy, dictionary, older file, fresh record.
    engine::Routine LoadVehicleTruckData();
    void OnPurchaseTruck(int _vehicleIndex);
    void UpdateCurrentSelectedVehicle(int _vehicleIndex);
    // An owned-truck entry names this truck.
    bool OwnsTruck(int vehicleIndex) const;
    // Puts the owned trucks into the dictionary and writes the save file: a truck bought or
    // selected is durable at once.
    void SaveVehicleTruckData(bool _saveOnLeaving);
    // Only puts them: the save pass's action, whose file the pass writes once, whole, at its end
    // (a write in the middle would hold only the records put so far). False before loading.
    bool PutVehicleTruckData();
    // The menu copies of the owned trucks and the player record.
    void SaveMainMenuData();
    bool ClearMainMenuFilesData();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    // The first-run step of the menu start-up (catalogues, owned trucks, jobs, hooks).
    engine::Routine LoadFirstRunData();
    engine::Routine LoadItemCatalogue();
    // The languages step: reads the text table (or reuses it) and applies the player's language.
    engine::Routine LoadLanguages();
    // The quality step: detect, choose on first run, apply.
    void ApplyQualityChoice();
    void PlayClickSound();
    // Flips a sound or music switch and shows its sprite.
    void FlipSwitch(int& counter, const engine::Handle<engine::ui::Image>& button,
                    const std::vector<std::string>& sprites);
    // Gives a first-run language button its normal (0) or selected (1) look.
    void SetLanguageButtonLook(engine::GameObject& button, int look);
    // The language drop-down's caption shows entry `index` ("" when there is none).
    void ShowLanguageCaption(int index);
    void RestartAdsCountdownAndAskForInterstitial();
};
