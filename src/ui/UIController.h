#pragma once
// The HUD hub of the gameplay scene: every gameplay piece shows something to the player
// through it (counters with their change popups, level bar, clock, interstitial countdown,
// instruction banner, hover label, interact button, saving toast, quest box, motel naming),
// and it owns the HUD's panels (PC, pause and settings, driving HUD, fuel, other panels).
// Game logic below the ui reaches it through Hud, which it installs while it lives. Its code is
// split by panel: UIController.cpp the hub, UIControllerPCPanel.cpp, UIControllerSettings.cpp
// (pause and settings), UIControllerDrivingHud.cpp, UIControllerOtherPanels.cpp.
//
// Display only: callers change the data first (balances through PlayerDataManager) and then
// ask the HUD to show the change. Fixed texts go through the LocalizeText beside each text.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/HoverInstructionType.h"
#include "core/Hud.h"
#include "core/ItemData.h"
#include "platform/anim/Animator.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/StorePanelRecords.h"
#include "vehicles/jobs/JobsPanel.h"

class UIController : public engine::Component, public Hud, public JobsPanel {
public:
    static UIController* instance;

    // ---- scene values: the HUD hub ----
    // Cash ("$" + cash) and blitz counters; their parents are the two currency containers.
    engine::Handle<engine::ui::Text> CashText;
    engine::Handle<engine::ui::Text> BlitzText;
    // Change popups, each with an Animator taking the integer "fade".
    engine::Handle<engine::ui::Text> CashTextAnimation;
    engine::Handle<engine::ui::Text> BlitzTextAnimation;
    engine::Handle<engine::ui::Text> XPTextAnimation;
    engine::Handle<engine::ui::Image> xpBar;
    engine::Handle<engine::ui::Text> XPText;
    engine::Handle<engine::ui::Text> motelLevelText;
    engine::Handle<engine::ui::Text> timeDisplay;
    engine::Handle<engine::ui::Text> dayDisplay;
    // Its parent is the countdown box.
    engine::Handle<engine::ui::Text> adsTimerDisplay;
    // Its parent is the banner.
    engine::Handle<engine::ui::Text> instructionsText;
    // Its parent holds the label; the parent's first child is the hover icon.
    engine::Handle<engine::ui::Text> hoverItemNameText;
    // Hover icons by HoverInstructionType.
    std::vector<std::string> hoverInsImgs;
    // Its first child is the icon.
    engine::Handle<engine::GameObject> pickButton;
    // Index 0: interact; 1: an item is held.
    std::vector<std::string> interactButtons;
    // Carries an Animator taking the bool "Display".
    engine::Handle<engine::GameObject> savingNotification;
    engine::Handle<engine::ui::Text> savingNotificationText;
    // Its first child is the spinner.
    engine::Handle<engine::ui::Image> savingNotificationImg;
    // Icon by GameController::SavingMsgType.
    std::vector<std::string> savingNotificationImgs;
    // Carries an Animator with the states "ComingIn", "OnScreen" and "GoingOut".
    engine::Handle<engine::GameObject> questInstructionCntnr;
    engine::Handle<engine::ui::Text> questHeadingTxt;
    engine::Handle<engine::ui::Text> questInstructionTxt;
    // Its parent is the tutorial text panel.
    engine::Handle<engine::ui::Text> tutorialPanelText;
    // Motel name in the rename dialog and in the first naming dialog (each field's parent is
    // its dialog).
    engine::Handle<engine::ui::InputField> motelNameField;
    engine::Handle<engine::ui::InputField> initialMotelRenameField;
    engine::Handle<engine::GameObject> gameProgressContainer;
    engine::Handle<engine::GameObject> fpsModePanel;
    // Click sound of the HUD's buttons.
    std::string uiButtonSound;

    // ---- scene values: the PC panel (UIControllerPCPanel.cpp) ----
    // The full-screen panel the computer opens.
    engine::Handle<engine::GameObject> pcClickPanel;
    // The PC panel's tabs, indexed from 0, with the looks of a tab button and its name
    // (element 0 not selected, element 1 selected).
    std::vector<PCTabObjects> pcTabs;
    std::vector<std::string> tabBtnsSprites;
    std::vector<engine::Color> tabTextColors;
    // The store: the row of category buttons, the sub-category area and the cart, and the
    // templates the catalogue is built from (see SetGameStorePanel for the child layout).
    engine::Handle<engine::GameObject> storeCatBtnsContent;
    engine::Handle<engine::GameObject> storeSubCatsParent;
    engine::Handle<engine::GameObject> storeCartPanel;
    std::string storeCatBtnRef;
    std::string storeCatPanelRef;
    std::string storeSubCatBtnRef;
    std::string storeItemPanelRef;
    std::string storeItemTileRef;

    // ---- scene values: the pause and settings panels (UIControllerSettings.cpp) ----
    // Profile, selected truck, resume and home.
    engine::Handle<engine::GameObject> pausePanel;
    // The settings panel (over the pause panel), its tabs and tab buttons (index 2 the driving
    // controls), the three control choices (0 steering wheel, 1 touch buttons, 2 tilt) with the
    // looks of a selected and a not selected button.
    engine::Handle<engine::GameObject> settingPanel;
    std::vector<engine::Handle<engine::GameObject>> setingPanelTabs;
    std::vector<engine::Handle<engine::ui::Image>> settingPanelTabBtn;
    std::vector<engine::Handle<engine::ui::Image>> mobileControllerButtons;
    std::string selectedTabBtnSprite, unSelectedTabBtnSprite;
    engine::Color selectedTabBtnColor{1, 1, 1, 1}, unSelectedTabBtnColor{0.7f, 0.7f, 0.7f, 1};
    // The language tab: the button template (child 0 the label), where the buttons go, and
    // the looks of the chosen and the other buttons.
    std::string languageBtnRef;
    engine::Handle<engine::GameObject> lanaguageContainer;
    std::string selectedLanguageSprite, unSelectedLanguageSprite;
    // The pause panel's profile (avatar and logo pictures by the player record's indexes) and
    // the selected truck.
    engine::Handle<engine::ui::Text> userNameText, userLevelText, comapnyNameText;
    engine::Handle<engine::ui::Image> userAvatarImage, companyAvatarImage;
    std::vector<std::string> profileAvatars, compnayLogoAvatars;
    engine::Handle<engine::ui::Text> SelectVehicleName, selectedVehicleChasis, selectedVehicleEngine,
        selectedVehicleTorque;

    // ---- scene values: the driving HUD (UIControllerDrivingHud.cpp) ----
    // The job list, the engine-start button, the driving controls panel and the dashboard; the
    // extra-buttons panel with the button that opens it; the wheel and the touch-button containers
    // of the chosen driving layout.
    engine::Handle<engine::GameObject> jobSelectionPanel;
    engine::Handle<engine::ui::Button> engineStartButton;
    engine::Handle<engine::GameObject> vechicleControllerPanel;
    engine::Handle<engine::GameObject> dashboardRef;
    engine::Handle<engine::GameObject> showAdditionalButtonPanel;
    engine::Handle<engine::ui::Button> additionalPanelBtn;
    engine::Handle<engine::GameObject> streeringWheelContainer;
    engine::Handle<engine::GameObject> tiltContainer;

    // ---- scene values: the job panels (UIControllerJobs.cpp) ----
    // The pages of the job list and their buttons (templates: a page, whose child 0 holds the
    // rows; a page button; a row with a JobButton, whose child 0 is its selection image); the
    // selected job's details with its start button; the get-a-job button and the running-job
    // box; the job-completed panel.
    engine::Handle<engine::GameObject> jobSelectionBtnContainer;
    std::string jobSelectionBtnPanel;
    engine::Handle<engine::GameObject> panelCounterContainer;
    std::string panelCounterButton;
    std::string jobRowButton;
    std::string jobSelectedSprite, jobUnSelectedSprite;
    engine::Handle<engine::ui::Text> cargoTypeText, cargoWeightText, jobDestinationText, jobDistanceText, jobIncomeText,
        jobTimeText;
    engine::Handle<engine::ui::Image> selectJobTrailerRef;
    engine::Handle<engine::ui::Button> startJobBtn;
    engine::Handle<engine::GameObject> getAJobContainer, currentRunningJobContainer;
    engine::Handle<engine::ui::Text> runningJobCargoTypeText, runningJobCargoWeightText, runningJobDestinationText,
        runningJobDistanceText, runningJobIncomeText, runningJobTimeText;
    engine::Handle<engine::GameObject> jobCompletedPanel;
    engine::Handle<engine::ui::Text> currentLevelText, nextLevelText, drivenDistanceText, timeTakenText,
        fuelConsumedText, damagePenaltyText, timePenaltyText, totalIncomeText;
    engine::Handle<engine::ui::Image> vehicleImage, trailerImage, jobCompletePanelXpBarFillImage;

    // ---- scene values: the fuel panels and the dashboard slide (UIControllerFuel.cpp) ----
    // The refill panel: its tank gauge (filled image), the price to pay and the price per litre,
    // its pay and video buttons (off until litres are chosen); the low-fuel panel; the mini
    // dashboard shown while the dashboard is down, the toggle button with its two looks (0 down,
    // 1 up) and the slide rate per second.
    engine::Handle<engine::GameObject> fuelRefillPanel;
    engine::Handle<engine::ui::Image> fuelRefillSliderImage;
    engine::Handle<engine::ui::Text> fuelPaymentText;
    engine::Handle<engine::ui::Text> fuelPerLiterText;
    engine::Handle<engine::ui::Button> fuelPayButton;
    engine::Handle<engine::ui::Button> fuelAdButton;
    engine::Handle<engine::GameObject> lowFuelPanel;
    engine::Handle<engine::GameObject> miniDashboardRef;
    engine::Handle<engine::GameObject> dashboardToogleBtn;
    std::vector<std::string> dashboardToogleSpite;
    float dashboardMoveSpeed = 8;

    // ---- scene values: other panels (UIControllerOtherPanels.cpp) ----
    // Asks the player to turn the internet on (the video offers while offline).
    engine::Handle<engine::GameObject> turnInternetOnPanel;
    // The timed pop-up notice and its text; the refund notice's text.
    engine::Handle<engine::GameObject> notificationPopupPanel;
    engine::Handle<engine::ui::Text> notificationText;
    engine::Handle<engine::ui::Text> existinUserUpdateRewardText;
    MOTEL_FIELDS(UIController, FIELD(CashText), FIELD(BlitzText), FIELD(CashTextAnimation), FIELD(BlitzTextAnimation),
                 FIELD(XPTextAnimation), FIELD(xpBar), FIELD(XPText), FIELD(motelLevelText), FIELD(timeDisplay),
                 FIELD(dayDisplay), FIELD(adsTimerDisplay), FIELD(instructionsText), FIELD(hoverItemNameText),
                 FIELD(hoverInsImgs), FIELD(pickButton), FIELD(interactButtons), FIELD(savingNotification),
                 FIELD(savingNotificationText), FIELD(savingNotificationImg), FIELD(savingNotificationImgs),
                 FIELD(questInstructionCntnr), FIELD(questHeadingTxt), FIELD(questInstructionTxt),
                 FIELD(tutorialPanelText), FIELD(motelNameField), FIELD(initialMotelRenameField),
                 FIELD(gameProgressContainer), FIELD(fpsModePanel), FIELD(uiButtonSound), FIELD(pcClickPanel),
                 FIELD(pcTabs), FIELD(tabBtnsSprites), FIELD(tabTextColors), FIELD(storeCatBtnsContent),
                 FIELD(storeSubCatsParent), FIELD(storeCartPanel), FIELD(storeCatBtnRef), FIELD(storeCatPanelRef),
                 FIELD(storeSubCatBtnRef), FIELD(storeItemPanelRef), FIELD(storeItemTileRef), FIELD(pausePanel),
                 FIELD(settingPanel), FIELD(setingPanelTabs), FIELD(settingPanelTabBtn), FIELD(mobileControllerButtons),
                 FIELD(selectedTabBtnSprite), FIELD(unSelectedTabBtnSprite), FIELD(selectedTabBtnColor),
                 FIELD(unSelectedTabBtnColor), FIELD(languageBtnRef), FIELD(lanaguageContainer),
                 FIELD(selectedLanguageSprite), FIELD(unSelectedLanguageSprite), FIELD(userNameText),
                 FIELD(userLevelText), FIELD(comapnyNameText), FIELD(userAvatarImage), FIELD(companyAvatarImage),
                 FIELD(profileAvatars), FIELD(compnayLogoAvatars), FIELD(SelectVehicleName),
                 FIELD(selectedVehicleChasis), FIELD(selectedVehicleEngine), FIELD(selectedVehicleTorque),
                 FIELD(jobSelectionPanel), FIELD(engineStartButton), FIELD(vechicleControllerPanel),
                 FIELD(dashboardRef), FIELD(showAdditionalButtonPanel), FIELD(additionalPanelBtn),
                 FIELD(streeringWheelContainer), FIELD(tiltContainer), FIELD(turnInternetOnPanel),
                 FIELD(notificationPopupPanel), FIELD(notificationText), FIELD(existinUserUpdateRewardText),
                 FIELD(fuelRefillPanel), FIELD(fuelRefillSliderImage), FIELD(fuelPaymentText), FIELD(fuelPerLiterText),
                 FIELD(fuelPayButton), FIELD(fuelAdButton), FIELD(lowFuelPanel), FIELD(miniDashboardRef),
                 FIELD(dashboardToogleBtn), FIELD(dashboardToogleSpite), FIELD(dashboardMoveSpeed),
                 FIELD(jobSelectionBtnContainer), FIELD(jobSelectionBtnPanel), FIELD(panelCounterContainer),
                 FIELD(panelCounterButton), FIELD(jobRowButton), FIELD(jobSelectedSprite), FIELD(jobUnSelectedSprite),
                 FIELD(cargoTypeText), FIELD(cargoWeightText), FIELD(jobDestinationText), FIELD(jobDistanceText),
                 FIELD(jobIncomeText), FIELD(jobTimeText), FIELD(selectJobTrailerRef), FIELD(startJobBtn),
                 FIELD(getAJobContainer), FIELD(currentRunningJobContainer), FIELD(runningJobCargoTypeText),
                 FIELD(runningJobCargoWeightText), FIELD(runningJobDestinationText), FIELD(runningJobDistanceText),
                 FIELD(runningJobIncomeText), FIELD(runningJobTimeText), FIELD(jobCompletedPanel),
                 FIELD(currentLevelText), FIELD(nextLevelText), FIELD(drivenDistanceText), FIELD(timeTakenText),
                 FIELD(fuelConsumedText), FIELD(damagePenaltyText), FIELD(timePenaltyText), FIELD(totalIncomeText),
                 FIELD(vehicleImage), FIELD(trailerImage), FIELD(jobCompletePanelXpBarFillImage))

    // ---- state ----
    // Built when created: "Monday" to "Sunday".
    std::vector<std::string> daysOfWeek;
    // The quest-box state to play next.
    std::string questAnimation;
    // A quest-box animation request is pending.
    bool isQuestRoutineCalled = false;
    // The cash, blitz or XP popup routine is running.
    bool isPlayingCurrencyAnim = false;
    bool isPlayingBlitzAnim = false;
    bool isPlayingXPAnim = false;
    // The last values handed to the countdown, the toast and the banner (tests and play
    // scripts read them; the banner's is cleared when it hides).
    int adsTimerShown = -1;
    bool savingNoticeVisible = false;
    std::string savingNoticeText;
    GameController::SavingMsgType savingNoticeType = GameController::SavingMsgType::InProgress;
    std::string instructionShown;
    // The language tab's buttons, by language index.
    std::vector<engine::Handle<engine::GameObject>> languageButtons;
    // HOME was pressed: the save and the wait for the menu are under way.
    bool isGoingHome = false;
    // The built store catalogue (filled once per scene by SetGameStorePanel) and the selection.
    std::map<CategoryName, CategoryPanel> categoryPanels;
    CategoryName currentCategory = CategoryName::Accessories;
    int currentSubCatId = -1;

    // ---- counters ----
    // Cash popup ("+$n", or "-$n" for spending), then the counter shows the balance 1 s later.
    void UpdateCurrency(int change) override;
    // Blitz popup ("+n" or "-n"), then the counter.
    void UpdateBlitz(int change) override;
    // XP popup ("+n"), then the level bar and the level check. The booster flag is not read.
    void UpdateXP(int gain, bool useBooster = false) override;
    // The cash counter from the player record, without a popup.
    void SetPlayerCurrency();
    void UpdateLevelAndXPBar() override;
    // Shows or hides both currency containers.
    void EnableCashContainers(bool show);
    // Shows or hides the first-person controls panel and both currency containers.
    void EnableFPSPanel(bool show);
    // Clock ("hh:mm AM", one game minute per second of `time`) and weekday of `day`.
    void UpdateGameTime(float time, int day) override;
    // The interstitial countdown: shown for n > 0, hidden otherwise.
    void UpdateAdsTimer(int remaining) override;

    // ---- banner, hover label, interact button ----
    // Shows the text through its localizer; each call hides the banner 3 s later.
    void DisplayInstructions(const std::string& text) override;
    void TurnOffInstruction();
    // Shows or hides the hover label with `name` (localized) and the icon of `type`
    // (Unknown hides it; a type without an icon leaves it as it is).
    void DisplayHoverObjectName(const std::string& name, bool show, HoverInstructionType type) override;
    // Shows or hides the interact button with icon `icon` (0 interact, 1 holding an item).
    void OnChangeInteraction(int icon, bool show) override;
    // The interact button, released: the tutorial action, then the interaction.
    void OnInteractBtnPressed() override;
    void SetPickBtnColor(engine::Color color);
    // The placement buttons: turn the carried item by `step` 45-degree steps (truncated
    // toward zero), or put it down where its preview stands. Nothing without a carried item.
    void RotatePlacingItem(float step);
    void PlaceDynamicItem();

    // ---- saving toast ----
    void EnableSavingProgressNotification(bool show) override;
    // The toast's text (localized) and the icon of `type`; the spinner only while in progress.
    void UpdateSavingProgressText(const std::string& msg, GameController::SavingMsgType type) override;
    // The save button: a save pass, not leaving.
    void SaveGameData();

    // ---- tutorial boxes ----
    // Shows the quest box; it enters with "ComingIn" or stands with "OnScreen", drawn above
    // its siblings or below them.
    void DisplayQuestInstruction(const std::string& instruction, const std::string& heading, bool playEntry,
                                 bool drawOnTop);
    // The quest box leaves ("GoingOut").
    void RemoveQuestInstruction();
    // The tutorial text panel, shown only for a text that is not empty.
    void UpdateTutorialPanel(const std::string& text);
    void OnPressTutorialPanelBtn(int index);

    // ---- motel naming ----
    // Confirm of the first naming dialog / of the rename dialog. An empty name is refused
    // with "Must Be Given A Name!" and the field shows the current name again.
    void OnSetInitialName();
    void OnUpdateMotelName();
    void UpdateMotelNameField(const std::string& name);

    // ---- start-up ----
    // The HUD start-up, which the gameplay start-up starts and waits for.
    engine::Routine InitializeUIController();

    // ---- PC panel (UIControllerPCPanel.cpp) ----
    // Refreshes the open PC tab after a level-up (the store's locks, the management tab).
    void OnUpdateLevel() override;
    // The computer: the PC panel on tab 0 once the tutorial area "Open_Laundry" is done.
    void OnPressPC() override;
    void OnPressPcTutorial();
    // The cash counter: the PC panel on the shop tab once "Serve_LaundryCustomer" is done.
    void OnPressCashContainer();
    void OnCloseNoCashPanel() { OnPressCashContainer(); }
    void OnClosePCPanel();
    // Switches to tab `tab` (its looks, its action); an index out of range logs and changes nothing.
    void OnPcTabPressed(int tab);
    // A tab, then a category and a sub-category (each -1: keep).
    void OpenGameStorePanel(int tab, int category, int subCatId);
    // The cart shows in delivery mode 0; the sub-category area takes the room it leaves.
    void UpdateStoreCartPanelVisibility();
    // Builds the store catalogue once, one category and one sub-category per frame.
    engine::Routine SetGameStorePanel();
    // Opens a category (its first sub-category; Furniture its second). A category that was not
    // built, or has no display entry, logs and changes nothing.
    void StoreCategorySelected(CategoryName category);
    void StoreCategorySelectedByIndex(int category) { StoreCategorySelected(static_cast<CategoryName>(category)); }
    void StoreSubCategorySelected(int subCatId);
    // Sizes a tile grid to its rows, one frame after its panel shows.
    engine::Routine UpdateItemsScrollerPanel(engine::Handle<engine::GameObject> grid);
    void ItemSelectedFromStoreScroll(const ItemData& item);
    // Columns and height of a tile grid of `tiles` cells (at least one column).
    struct GridSize {
        int columns = 1;
        int rows = 0;
        float height = 0;
    };
    static GridSize StoreGridSize(float width, float padLeft, float padRight, float padTop, engine::Vector2 cell,
                                  engine::Vector2 spacing, int tiles);

    // ---- pause and settings panels (UIControllerSettings.cpp) ----
    // Open (an interstitial first when one is ready), resume and close; resume and close set
    // the time scale back to 1. Escape on a keyboard opens the panel, or closes what is on top.
    void OnPressPause();
    void OnPressResume();
    void OnClosePausePanel();
    // HOME: the loading screen, a save pass for leaving, the current city removed, then the menu
    // scene once every save pass has ended. A pass already running drops the leaving save, so it
    // is made again when that pass ends: nothing changed meanwhile is lost.
    void OnPressHome();
    // Fills the profile and truck texts (once per scene); a missing truck, car or picture leaves
    // its field blank.
    engine::Routine InitializedPauseSettingPanel();
    // Builds the language tab's buttons once the localization table is read.
    engine::Routine InitializedLocalizedPanel();
    // A language button: the looks, and a different language re-localizes the game.
    void OnLanguageSelected(int index);
    void SetLocalization(bool sceneUpdated);
    // The settings panel: open on the driving-control tab, close, tab switch, and the
    // driving-control choice, kept in the preference "MobileController".
    void EnableSettingPanel();
    void DisableSettingPanel();
    void OnSettingPanelTabOpen(int tab);
    void SetCurrentMobileControllBtn(int choice);
    void OnStreeingWheelClicked();
    void OnButtonsControlClicked();
    void OnTiltControlClicked();

    // ---- driving HUD (UIControllerDrivingHud.cpp) ----
    // The job-selection panel, opened from the pause panel.
    void OnGetAJobsBtnClicked();
    void DisbaleJobSelectionPanel();
    void EnableEngineStartBtn(bool show) override;
    void OnEngineStartBtnPressed();
    // The player at the wheel of the truck with the driving HUD, as after START ENGINE.
    void TakeTheWheel();
    void EnableVehicelController(bool show) override;
    void EnableDashBoard(bool show) override;
    void ShowDrivingControlContainers(bool wheel, bool buttons) override;
    // The driving buttons: handbrake release, horn, the camera, getting out, the extra-buttons
    // panel (closes itself after 5 s).
    void CheckHandBrake();
    void ReleaseHandbrake();
    void OnHornButtonClicked();
    void OnCameraButtonClicked();
    void OnGetOutButtonClicked();
    void OnDetacheTrailerButtonPress();
    void EnableShowButtonPanel();
    void CloseAdditionalButtonPanel();

    // ---- job panels (UIControllerJobs.cpp) ----
    std::vector<engine::Handle<engine::GameObject>> jobButtonsRef;
    std::vector<JobData> currentJobs;
    std::optional<JobData> selectedJobData;
    engine::Handle<engine::GameObject> currentSelectedJobBtn, previousSelectedJobBtn;
    // Rows per page, and the height of a row in the page's row container.
    static constexpr int kJobsPerPage = 3;
    static constexpr float kJobRowHeight = 230;
    void ShowJobsPanel(const std::vector<JobData>& jobs, int city) override;
    engine::Routine InitializeJobsPanel(std::vector<JobData> jobs, int city);
    void OnJobSelected(int index);
    void SetPreviousSelectedJobBtn();
    bool IsCityRelatedJobsAlreadyExist(int city) const;
    void OnSelectPanel(int page);
    void OnGetJobBtnClicked();
    void SetCurrentRunningJobContainer();
    // The job texts follow a language change: the rows, the details and the running job.
    void ShowJobTextsInLanguage();
    int64_t jobTextsCallback = 0;
    void OnAbandonJobBtnClicked();
    void EnableJobCompletedPanel() override;
    void SetJobCompletedPanelValues();
    void OnjobCompletedPanelBtnPressed();
    void DisableJobCompletedPanel();
    void OnJobCleared() override;
    // The texts of a job's details: cargo type, size, "From > To", "d.dd KM", "$pay", time.
    struct JobTexts {
        std::string cargoType, cargoSize, destination, distance, income, time;
    };
    static JobTexts DescribeJob(const JobData& job, float distance);

    // ---- fuel panels and dashboard slide (UIControllerFuel.cpp) ----
    bool fuelPanelEnabl = false;
    // The tank and its capacity when the refill panel opened, the free room then, the litres
    // chosen, and the pump paid at (-1: none).
    float currentFuel = 0, maxFuel = 0, fuelCanAdded = 0;
    int fuelAdded = 0;
    int fuelCost = 0;
    int currentFuelStationInUse = -1;
    engine::Vector2 dashboardTargetPos{};
    bool isMoving = false, isDashboardDown = false;
    // A second opening while open keeps the choice.
    void EnableFuelRefillPanel(bool open) override;
    void CloseFuelRefillPanel() { EnableFuelRefillPanel(false); }
    void SetFuelRefillImageSlider();
    void SetCurrentFuelStation(int pump) override { currentFuelStationInUse = pump; }
    // 5 litres more, up to the free room (whole litres).
    void OnFillButtonClicked();
    // Pays the chosen litres at their real price; refused without a choice or enough cash.
    void OnPaylFuelBtnClicked();
    // The chosen litres for a rewarded video, free.
    void OnFreeFillFuelByAd();
    void onSuccessFreeFillFuelAd(const std::string& message);
    void onFailFreeFillFuelAd(const std::string& message);
    void EnableLowFuelPanel(bool show) override;
    // 5 litres for a rewarded video, free, into the truck being driven.
    void OnClickFillFuelAdButton();
    void onSuccessFuelAd(const std::string& message);
    void onFailFuelAd(const std::string& message);
    void ToggleDashboard();
    void MoveUp();
    void MoveDown();
    void MoveDashboard(float y);
    // The slide's step of this frame.
    void UpdateDashboardSlide();
    // The price shown for the litres chosen (what paying charges).
    int FuelPriceToPay() const;

    // ---- other panels (UIControllerOtherPanels.cpp) ----
    // A pop-up notice is showing; the refund last noted, not yet shown on the counter.
    bool notificationRoutineRunning = false;
    int updatePrice = 0;
    // What the two video offers grant (unset: nothing).
    std::function<void()> successRvMonetization, failRVMonetization;
    // The ask-for-internet panel, and its OK button.
    void OpenNoNetPanel() override;
    void CloseNoNetPanel();
    // Shows `message` for `seconds` (scaled); dropped while a notice shows.
    void EnablePopupNotification(const std::string& message, float seconds);
    // Credits a refund to the cash and writes its notice; closing the notice shows it on the
    // cash counter.
    void EnableExistingUserUpdatePanel(int refund);
    void CloseExistingUpdatePanel();
    // The hoverboard and money-box video offers: offline they ask for the internet, online they
    // play a rewarded video whose result runs the actions EnableMoneyBoxPanel set. No offer is on
    // screen while nothing sets them: a video would grant nothing.
    void OnPressWatchRVMonetization();
    void OnSuccessMonetizationRV(const std::string& message);
    void OnFailMonetizationRV(const std::string& message);
    void OnPressWatchRVMoneyBox();
    void OnSuccessRVMoneyBox(const std::string& message);
    void OnFailRVMoneyBox(const std::string& message);
    void EnableMoneyBoxPanel(int amount, int videoCount, std::function<void()> success, std::function<void()> failure);
    // An offer's analytics events: pressed offline, pressed, rewarded, failed.
    struct VideoOffer {
        const char* noNetEvent;
        const char* watchEvent;
        const char* grantedEvent;
        const char* failedEvent;
    };
    // Hooks kept for their callers; they show nothing in this game.
    void EnableNoCashPanel() {}
    void UpdateSellingPrice(const std::string& price) override {}
    void EnableNotEnoughBlitzPanel() {}
    void SetPaintCountContainer(int count) {}
    void EnableSellMachineRVIcon(bool show) {}
    void EnablePlayerStoreBtn() {}
    void OnClickCollectTrashButton() {}
    void OnPressResetPaint() {}
    void EnableRemainingEmployeeReward(bool show) {}
    void ShowVehicleRVPanel(bool show) {}
    void ShowMoneyBoxRVPanel(bool show) {}
    void OnCloseMonetizationRV() {}
    void OnCloseRVMoneyBox() {}

    void Awake() override;
    void Start() override;
    // On a keyboard, E presses the interact button while it is shown.
    void Update() override;
    void OnDestroy() override;

private:
    // A rewarded video whose result comes back to these handlers, if the HUD still lives (the
    // failure one at once when no ad manager exists).
    void ShowRewardedVideo(void (UIController::*success)(const std::string&),
                           void (UIController::*failure)(const std::string&));
    // A video offer's press (no internet: the ask-for-internet panel), reward and failure.
    void WatchOfferVideo(const VideoOffer& offer, void (UIController::*success)(const std::string&),
                         void (UIController::*failure)(const std::string&));
    void OfferGranted(const VideoOffer& offer);
    void OfferFailed(const VideoOffer& offer, const std::string& message);
    engine::Routine LoadHome(bool saveAgain);
    // "LEVEL n" in the selected language.
    void ShowProfileLevel();
    // Escape: pause, or close the settings or pause panel on top.
    void OnEscapePressed();
    // One of the three driving-control buttons (0 steering wheel, 1 touch buttons, 2 tilt).
    void ChooseDrivingControls(int choice);
    enum class Counter { Cash, Blitz, XP };
    // The popup routines of the three counters.
    engine::Routine AddCurrancy() { return PlayChangePopup(Counter::Cash); }
    engine::Routine AddBlitz() { return PlayChangePopup(Counter::Blitz); }
    engine::Routine AddXP() { return PlayChangePopup(Counter::XP); }
    engine::Routine PlayChangePopup(Counter counter);
    void ShowChange(Counter counter, const std::string& popupText);
    bool& PlayingFlag(Counter counter);
    engine::ui::Text* Popup(Counter counter) const;
    engine::Routine PlayQuestAnim();
    // Refuses an empty name (the field shows the current one again); else applies it.
    bool ApplyMotelName(engine::ui::InputField* field);
    void PlayClickSound();
    // The display entry of a sub-category; null when the display data has none.
    const SubCategoryUIData* SubCategoryDisplay(CategoryName category, int subCatId) const;
    // Lock icons of the category's sub-category buttons, by the display entries' levels.
    void RefreshSubCategoryLocks(CategoryName category);
    // The tiles of the open sub-category show their items and locks again.
    void RefreshOpenTiles();
};
