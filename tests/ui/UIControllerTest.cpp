/*
 * Tests the gameplay HUD against the running scene: counters and popups, clock, banners,
 * interaction and placement buttons, saving, pause, settings and languages. The fixture runs the
 * whole start-up and removes the tutorial, then tests act through HUD methods, injected keys or
 * simulated clicks. Much of the HUD works in routines spread over frames, so results are read
 * after Step or Advance, and the exact times are part of what is checked. Further tests compare
 * the authored layout and texts, catching content mistakes that compile without complaint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/SerializationManager.h"
#include "floor/ItemPickandPlace.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Registry.h"
#include "platform/text/TextShaper.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/VehicleKit.h"
#include "services/InternetConnectivity.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/MainMenu.h"
#include "ui/PanelVisibility.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/AuthoredTutorial.h"
#include "ui/tutorial/GameTutorialManager.h"

using namespace engine;

namespace {

// The gameplay scene with its HUD, started to the end of its start-up.
class UIControllerTest : public HeadlessFixture {
protected:
    // The singletons are looked up after the start-up has run, and the tutorial is emptied last
    // because its manager must exist first.
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        hud = UIController::instance;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(GameTutorialManager::instance, nullptr);
        // No tutorial stands in the way unless a test authors one.
        AuthorTutorial(*GameTutorialManager::instance, {});
    }
    // Interact presses that an authored tutorial of such steps has taken.
    static long InteractPresses() {
        const auto done = DoneActions(*GameTutorialManager::instance);
        return std::count(done.begin(), done.end(), "Interact_Btn");
    }
    GameObject* At(const std::string& path) const { return runtime->Find("Canvas/" + path); }
    bool Shown(const std::string& path) const {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) const {
        return ui::UiInput(*runtime).ReadText("Canvas/" + path).value_or("<none>");
    }
    // The path must exist and hold a ui::Image, as neither lookup is checked.
    std::string SpriteAt(const std::string& path) const { return At(path)->GetComponent<ui::Image>()->sprite; }
    static PlayerData& Player() { return *PlayerDataManager::instance->playerData; }
    // Reads the bundled table and selects a language, running the pass to its end.
    void UseLanguage(int index) {
        LocalizationManager* texts = LocalizationManager::instance;
        texts->InitializeLocalization();
        for (int i = 0; i < 10 && !texts->IsLocalizationDataFethced(); ++i) Step();
        ASSERT_TRUE(texts->IsLocalizationDataFethced());
        texts->OnUpdateLocalization(index, true);
        for (int i = 0; i < 50 && texts->isUpdatingTexts; ++i) Step();
    }
    UIController* hud = nullptr;
};

TEST_F(UIControllerTest, TheStartUpShowsTheWalkingHudWithTheLoadedBalances) {
    EXPECT_TRUE(Shown("FPSModePanel"));
    // On foot the truck's engine can be started; its dashboard waits for that.
    EXPECT_TRUE(Shown("DrivingHUD/EngineStartButton"));
    for (const char* hidden :
         {"FPSModePanel/PickButton", "AdsTimerBox", "PausePanel", "PCPanel", "GameProgressContainer",
          "DrivingHUD/Dashboard", "DrivingHUD/VehicleControllerPanel", "InstructionBanner"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashText"), "$" + std::to_string(Player().playerCash));
    EXPECT_EQ(TextAt("TopBar/BlitzContainer/BlitzText"), std::to_string(Player().playerBlitz));
    EXPECT_EQ(TextAt("TopBar/LevelContainer/LevelText"), "1");
    EXPECT_EQ(TextAt("TopBar/LevelContainer/XPText"), "0/400");
    // The toast slides in and out by animation, so its PanelVisibility is asked instead of its
    // active flag.
    EXPECT_FALSE(At("SavingNotification")->GetComponent<PanelVisibility>()->IsShown());
}

// Button bindings are stored as component and method names, so renaming a method still compiles
// and would leave a dead button. This test looks the names up in the registry, inactive panels
// included.
TEST_F(UIControllerTest, EveryHudBindingNamesAMethodOfItsComponent) {
    int bindings = 0;
    for (ui::Button* button : At("")->GetComponentsInChildren<ui::Button>(true))
        for (const ui::MethodBinding& b : button->onClick.bindings) {
            ++bindings;
            const ComponentType* type = Registry::Find(b.component);
            ASSERT_NE(type, nullptr) << button->transform().Path();
            EXPECT_TRUE(type->methods.contains(b.method)) << button->transform().Path() << " " << b.method;
            EXPECT_TRUE(b.target) << button->transform().Path();
        }
    // Guards against an empty search: with no buttons found, the loops above would pass without
    // checking anything.
    EXPECT_GT(bindings, 10);
}

// The sign comes before the dollar mark, and zero counts as a gain. INT_MIN is included because
// its positive value doesn't fit in an int, so printing it by negating the amount would overflow.
TEST_F(UIControllerTest, ChangePopupsShowTheSignedAmount) {
    struct Case {
        bool cash;  // else blitz
        const char* popup;
        int amount;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{
             {true, "TopBar/CashContainer/CashPopup", 0, "+$0"},
             {true, "TopBar/CashContainer/CashPopup", -250, "-$250"},
             {true, "TopBar/CashContainer/CashPopup", INT_MIN, "-$2147483648"},
             {false, "TopBar/BlitzContainer/BlitzPopup", -5, "-5"},
             {false, "TopBar/BlitzContainer/BlitzPopup", 12, "+12"},
         }) {
        if (c.cash)
            hud->UpdateCurrency(c.amount);
        else
            hud->UpdateBlitz(c.amount);
        // The popup must be visible as soon as the call returns, with no frame stepped in between.
        EXPECT_TRUE(Shown(c.popup)) << c.shown;
        EXPECT_EQ(TextAt(c.popup), c.shown);
    }
    hud->UpdateXP(30, true);
    EXPECT_EQ(TextAt("TopBar/LevelContainer/XPPopup"), "+30");
}

TEST_F(UIControllerTest, TwoCashChangesRunOnePopupAndTheCounterEndsOnTheLatestBalance) {
    const int start = Player().playerCash;
    auto* fade = At("TopBar/CashContainer/CashPopup")->GetComponent<anim::Animator>();
    // Changing the balance and announcing it are separate calls: PlayerDataManager holds the
    // money, while UpdateCurrency plays the popup and later refreshes the counter.
    PlayerDataManager::instance->UpdateCash(100);
    hud->UpdateCurrency(100);
    EXPECT_EQ(fade->GetInteger("fade"), 1);
    // The second change arrives at 0.5 s, in the middle of the first popup. Its text replaces the
    // old one at once, but the running routine keeps its timing, so by 1.05 s the counter shows
    // start + 100 - 40. A routine restarted by the second call would not have finished by then.
    Advance(0.5);
    PlayerDataManager::instance->UpdateCash(-40);
    hud->UpdateCurrency(-40);
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashPopup"), "-$40");
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashText"), "$" + std::to_string(start));  // not yet
    Advance(0.55);
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashText"), "$" + std::to_string(start + 60));
    EXPECT_EQ(fade->GetInteger("fade"), 0);
    EXPECT_FALSE(hud->isPlayingCurrencyAnim);
    // Two more frames let the fade animation reach its hidden state after the integer went back to
    // 0.
    Step(2);
    EXPECT_FALSE(Shown("TopBar/CashContainer/CashPopup"));
}

TEST_F(UIControllerTest, AnXpGainEndsInTheLevelCheckAndAFreshBar) {
    // 450 XP passes the 400 needed for level 2, but the level changes only when the popup ends,
    // about a second later.
    PlayerDataManager::instance->UpdateXP(450, false);
    hud->UpdateXP(450);
    EXPECT_EQ(Player().playerLevel, 1);  // the check waits for the popup
    Advance(1.1);
    EXPECT_EQ(Player().playerLevel, 2);
    EXPECT_EQ(TextAt("TopBar/LevelContainer/LevelText"), "2");
    EXPECT_EQ(TextAt("TopBar/LevelContainer/XPText"), "450/1000");
    // The text shows the running total, 450/1000, while the bar shows progress inside the level:
    // 450 - 400 = 50 out of 1000 - 400 = 600.
    EXPECT_NEAR(At("TopBar/LevelContainer/XPBar/Fill")->GetComponent<ui::Image>()->fillAmount, 50.0f / 600, 1e-4);
}

TEST_F(UIControllerTest, TheClockShowsOneGameMinutePerSecondAndTheWeekday) {
    // Time is in minutes since midnight and its fraction is dropped, so 59.9 shows 12:59 AM. Hour
    // 0 and hour 12 both print as 12: 720 gives 12:00 PM and 780 gives 01:00 PM. Days count from
    // Monday as 0 and wrap both ways, so 7 is Monday again and -1 is Sunday. A negative time
    // doesn't wrap: -30 shows midnight, not 11:30 PM.
    struct Case {
        float time;
        int day;
        std::string clock, weekday;
    };
    for (const Case& c : std::vector<Case>{
             {0, 0, "12:00 AM", "Monday"},
             {59.9f, 1, "12:59 AM", "Tuesday"},
             {60, 7, "01:00 AM", "Monday"},
             {719, 2, "11:59 AM", "Wednesday"},
             {720, 6, "12:00 PM", "Sunday"},
             {780, -1, "01:00 PM", "Sunday"},  // a damaged day still names a weekday
             {NAN, 1, "12:00 AM", "Tuesday"},  // a damaged time shows midnight
             {-30, 1, "12:00 AM", "Tuesday"},
         }) {
        hud->UpdateGameTime(c.time, c.day);
        EXPECT_EQ(TextAt("TopBar/ClockContainer/TimeText"), c.clock) << c.time;
        EXPECT_EQ(TextAt("TopBar/ClockContainer/DayText"), c.weekday) << c.day;
    }
}

TEST_F(UIControllerTest, TheCountdownBoxShowsOnlyForSecondsLeft) {
    hud->UpdateAdsTimer(3);
    EXPECT_TRUE(Shown("AdsTimerBox"));
    EXPECT_EQ(TextAt("AdsTimerBox/AdsTimerText"), "Displaying Ad In: 3 Seconds");
    for (int hidden : {0, -1}) {
        // The box is shown again before each hiding value, so that every check proves the effect
        // of its own call.
        hud->UpdateAdsTimer(3);
        hud->UpdateAdsTimer(hidden);
        EXPECT_FALSE(Shown("AdsTimerBox")) << hidden;
    }
}

TEST_F(UIControllerTest, EachBannerCallHidesTheBannerThreeSecondsLater) {
    UseLanguage(1);
    hud->DisplayInstructions("A message the table lacks");
    EXPECT_TRUE(Shown("InstructionBanner"));
    EXPECT_EQ(TextAt("InstructionBanner/InstructionText"), "A message the table lacks");  // shown as it is
    Advance(2);
    // The calls come at 0 s and 2 s. At 3.05 s the first call's hide removes the second message
    // after little more than one second. This differs from the menu's instruction text, which
    // restarts a single timer.
    hud->DisplayInstructions("Second");
    Advance(1.05);  // the first call's hide comes first
    EXPECT_FALSE(Shown("InstructionBanner"));
    // The remembered message is cleared together with the banner, so an empty string means nothing
    // is on show.
    EXPECT_EQ(hud->instructionShown, "");
}

TEST_F(UIControllerTest, TheHoverLabelShowsTheNameAndTheIconOfItsType) {
    hud->DisplayHoverObjectName("Tap to Open Game Store!", true, HoverInstructionType::Warning);
    EXPECT_TRUE(Shown("HoverLabel"));
    EXPECT_EQ(TextAt("HoverLabel/HoverText"), "Tap to Open Game Store!");
    EXPECT_TRUE(Shown("HoverLabel/HoverIcon"));
    // The icon is picked by the numeric value of the type: Warning is entry 1.
    EXPECT_EQ(SpriteAt("HoverLabel/HoverIcon"), hud->hoverInsImgs[1]);

    // Shortening the list puts GameStore past its end. The label must then keep the icon it had
    // instead of reading outside the list, and the same goes for the negative value below.
    hud->hoverInsImgs.resize(3);
    hud->DisplayHoverObjectName("Box", true, HoverInstructionType::GameStore);  // no such icon: kept
    EXPECT_EQ(SpriteAt("HoverLabel/HoverIcon"), hud->hoverInsImgs[1]);
    hud->DisplayHoverObjectName("Box", true, static_cast<HoverInstructionType>(-7));
    EXPECT_TRUE(Shown("HoverLabel/HoverIcon"));
    // Unknown is the type that asks for no icon; unlike a value out of range, it hides the
    // picture.
    hud->DisplayHoverObjectName("Box", true, HoverInstructionType::Unknown);
    EXPECT_FALSE(Shown("HoverLabel/HoverIcon"));
    hud->DisplayHoverObjectName("", false, HoverInstructionType::General);
    EXPECT_FALSE(Shown("HoverLabel"));
}

TEST_F(UIControllerTest, TheInteractButtonTakesTheIconOfWhatThePlayerCanDo) {
    hud->OnChangeInteraction(1, true);
    EXPECT_TRUE(Shown("FPSModePanel/PickButton"));
    EXPECT_EQ(SpriteAt("FPSModePanel/PickButton/Icon"), hud->interactButtons[1]);
    // The icon changes even while the button is being hidden, so the next check of icon 5 starts
    // from icon 0.
    hud->OnChangeInteraction(0, false);
    EXPECT_FALSE(Shown("FPSModePanel/PickButton"));
    EXPECT_EQ(SpriteAt("FPSModePanel/PickButton/Icon"), hud->interactButtons[0]);
    LogCapture log;
    hud->OnChangeInteraction(5, true);  // no such icon: the button shows, the icon stays
    EXPECT_TRUE(Shown("FPSModePanel/PickButton"));
    EXPECT_EQ(SpriteAt("FPSModePanel/PickButton/Icon"), hud->interactButtons[0]);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no icon 5"));
}

TEST_F(UIControllerTest, TheEKeyPressesTheInteractButtonOnlyWhileItIsShown) {
    AuthorTutorial(*GameTutorialManager::instance, {{"Probe", {"Interact_Btn", "Interact_Btn"}}});
    hud->OnChangeInteraction(0, false);
    // The key is held for one frame and released for another, since input is looked at once per
    // frame. Releasing it here also makes the later injection count as a new press.
    engine::input::Input::InjectKey(engine::input::KeyCode::E, true);
    Step();
    engine::input::Input::InjectKey(engine::input::KeyCode::E, false);
    Step();
    // The tutorial step is already waiting for the action, so a count of zero means that the
    // hidden button really ignored the key.
    EXPECT_EQ(InteractPresses(), 0);
    // Shown while something is carried (nothing is targeted here).
    GameController::instance->currentPicketItem = runtime->CreateObject("Carried");
    hud->OnChangeInteraction(1, true);
    engine::input::Input::InjectKey(engine::input::KeyCode::E, true);
    Step();
    EXPECT_EQ(InteractPresses(), 1);
    // Clears the carried object so that the controller doesn't keep pointing at it after the test.
    GameController::instance->currentPicketItem = nullptr;
}

TEST_F(UIControllerTest, TheSavingToastSlidesInWithItsTextIconAndSpinner) {
    auto* toast = At("SavingNotification");
    GameController::instance->SaveData(false);
    // The animator's flag is set right away, but the toast becomes visible a few frames later,
    // hence the steps before the next checks.
    EXPECT_TRUE(toast->GetComponent<anim::Animator>()->GetBool("Display"));
    Step(3);
    EXPECT_TRUE(toast->GetComponent<PanelVisibility>()->IsShown());
    EXPECT_EQ(TextAt("SavingNotification/SavingText"), "Progress Saved");
    EXPECT_EQ(SpriteAt("SavingNotification/SavingIcon"), hud->savingNotificationImgs[2]);
    EXPECT_FALSE(Shown("SavingNotification/SavingIcon/Spinner"));

    // Calling the HUD directly shows the in-progress look, with its spinner, while the earlier
    // save pass is still on its closing notice.
    hud->UpdateSavingProgressText("Saving Progress!", GameController::SavingMsgType::InProgress);
    EXPECT_TRUE(Shown("SavingNotification/SavingIcon/Spinner"));
    Advance(2.5);  // the pass ends and the toast slides out
    EXPECT_FALSE(toast->GetComponent<anim::Animator>()->GetBool("Display"));
    EXPECT_FALSE(toast->GetComponent<PanelVisibility>()->IsShown());
}

TEST_F(UIControllerTest, OnlyTheLastQuestBoxRequestWithinTwoFramesIsPlayed) {
    auto* box = At("QuestBox");
    // Both requests arrive before a frame runs. The removal comes last, so the box goes out and
    // the text request is never played.
    hud->DisplayQuestInstruction("Open the laundry", "Quest", true, true);
    hud->RemoveQuestInstruction();
    EXPECT_TRUE(box->activeSelf());
    // The place among the siblings is set at once, although the animation waits. With true the box
    // becomes the last child and is drawn on top; with false, further down, it becomes the first
    // and lies behind the others.
    EXPECT_EQ(box->transform().GetSiblingIndex(), box->transform().parent()->childCount() - 1);
    Step(3);
    EXPECT_EQ(box->GetComponent<anim::Animator>()->currentState(), "GoingOut");
    // The flag has to clear, or the next request would find a routine still marked as running.
    EXPECT_FALSE(hud->isQuestRoutineCalled);

    hud->DisplayQuestInstruction("Open the laundry", "Quest", false, false);
    EXPECT_EQ(box->transform().GetSiblingIndex(), 0);
    Step(3);
    EXPECT_EQ(box->GetComponent<anim::Animator>()->currentState(), "OnScreen");
    EXPECT_TRUE(box->GetComponent<PanelVisibility>()->IsShown());
    EXPECT_EQ(TextAt("QuestBox/QuestHeading"), "Quest");
}

// A carried item that counts how often it is put down.
class PlacedItemProbe : public ItemPickandPlace {
public:
    int placed = 0;
    // Overrides the real placement, so the test counts button presses without needing a valid spot
    // on the floor.
    void OnPlaceItemDynamically() override { ++placed; }
};

TEST_F(UIControllerTest, PlacementButtonsTurnAndPutDownTheCarriedItemOnly) {
    ui::UiInput hands(*runtime);
    const std::string buttons = "Canvas/FPSModePanel/PlacementButtons/";
    // Nothing carried: the buttons are hidden, and their operations do nothing.
    EXPECT_FALSE(Shown("FPSModePanel/PlacementButtons"));
    // With nothing carried, these calls must return without touching an item; reaching the next
    // line is the check.
    hud->RotatePlacingItem(1);
    hud->PlaceDynamicItem();

    // An item placed freely shows them, until its placement ends.
    auto* item = runtime->CreateObject("Chair")->AddComponent<PlacedItemProbe>();
    // The buttons appear when the picked item both allows free placement and is being handled. The
    // HUD looks at this each frame, so a Step follows every change.
    item->canPlaceDynamically = true;
    item->isObjectInteracting = true;
    GameController::instance->UpdateCurrentPickedItem(&item->gameObject());
    Step();
    EXPECT_TRUE(Shown("FPSModePanel/PlacementButtons"));
    ASSERT_TRUE(hands.Click(buttons + "RotateRightButton").ok());
    EXPECT_FLOAT_EQ(item->currentRotation, 45);
    ASSERT_TRUE(hands.Click(buttons + "RotateLeftButton").ok());
    ASSERT_TRUE(hands.Click(buttons + "RotateLeftButton").ok());
    // Each click turns by 45 degrees and the angle may go negative: 45 - 45 - 45 = -45.
    EXPECT_FLOAT_EQ(item->currentRotation, -45);
    hud->RotatePlacingItem(0.9f);  // truncated toward zero: no step
    // NaN has no integer value and converting it is undefined in C++, so it must be turned away
    // before the truncation.
    hud->RotatePlacingItem(NAN);
    EXPECT_FLOAT_EQ(item->currentRotation, -45);
    ASSERT_TRUE(hands.Click(buttons + "PlaceButton").ok());
    EXPECT_EQ(item->placed, 1);
    item->isObjectInteracting = false;
    Step();
    EXPECT_FALSE(Shown("FPSModePanel/PlacementButtons"));
}

TEST_F(UIControllerTest, AnEmptyMotelNameIsRefusedAndAGoodOneApplied) {
    ui::UiInput hands(*runtime);
    At("MotelRenameDialog")->SetActive(true);
    // A name made of spaces counts as empty. A refusal also puts the current name back into the
    // field, so the player doesn't go on looking at a blank.
    for (const char* empty : {"", "   "}) {
        // A new capture for each case keeps the log events of one attempt out of the next.
        LogCapture log;
        ASSERT_TRUE(hands.Type("Canvas/MotelRenameDialog/MotelNameField", empty).ok());
        ASSERT_TRUE(hands.Click("Canvas/MotelRenameDialog/ConfirmButton").ok());
        EXPECT_EQ(GameController::instance->gameData->motelName, "MOTEL");
        EXPECT_EQ(TextAt("MotelRenameDialog/MotelNameField"), "MOTEL");
        EXPECT_EQ(hud->instructionShown, "Must Be Given A Name!");
        EXPECT_FALSE(log.Contains("MotelRenamed"));
    }
    LogCapture log;
    ASSERT_TRUE(hands.Type("Canvas/MotelRenameDialog/MotelNameField", "Sunset Inn").ok());
    ASSERT_TRUE(hands.Click("Canvas/MotelRenameDialog/ConfirmButton").ok());
    EXPECT_EQ(GameController::instance->gameData->motelName, "Sunset Inn");
    EXPECT_TRUE(log.Contains("MotelRenamed"));

    At("MotelNameDialog")->SetActive(true);
    ASSERT_TRUE(hands.Type("Canvas/MotelNameDialog/MotelNameField", "Palm Court").ok());
    ASSERT_TRUE(hands.Click("Canvas/MotelNameDialog/ConfirmButton").ok());
    EXPECT_EQ(GameController::instance->gameData->motelName, "Palm Court");
    // The naming dialog is a separate panel, yet a name given there must also show in the rename
    // dialog's field, or opening that later would offer the old name.
    EXPECT_EQ(TextAt("MotelRenameDialog/MotelNameField"), "Palm Court");
}

TEST_F(UIControllerTest, HudButtonsOpenAndCloseTheirPanels) {
    ui::UiInput hands(*runtime);
    ASSERT_TRUE(hands.Click("Canvas/FPSModePanel/PauseButton").ok());
    EXPECT_TRUE(Shown("PausePanel"));
    ASSERT_TRUE(hands.Click("Canvas/PausePanel/CloseButton").ok());
    EXPECT_FALSE(Shown("PausePanel"));
    hud->OnPressPC();
    ASSERT_TRUE(hands.Click("Canvas/PCPanel/CloseButton").ok());
    EXPECT_FALSE(Shown("PCPanel"));
    // With a truck of their own the player can start it: the dashboard comes up.
    GameManager::instance->currentSelectedTruck = 0;
    hud->EnableEngineStartBtn(true);
    ASSERT_TRUE(hands.Click("Canvas/DrivingHUD/EngineStartButton").ok());
    EXPECT_FALSE(Shown("DrivingHUD/EngineStartButton"));
    EXPECT_TRUE(Shown("DrivingHUD/Dashboard"));
    ASSERT_TRUE(hands.Click("Canvas/FPSModePanel/SaveButton").ok());
    // The click only starts a save pass, so the test looks for the pass running, not for a
    // finished file.
    EXPECT_TRUE(GameController::instance->isSavingData);
    AuthorTutorial(*GameTutorialManager::instance, {{"Probe", {"Interact_Btn", "Interact_Btn"}}});
    hud->OnChangeInteraction(0, true);
    ASSERT_TRUE(hands.Click("Canvas/FPSModePanel/PickButton").ok());
    EXPECT_EQ(InteractPresses(), 1);
}

TEST_F(UIControllerTest, HudLabelsFollowTheLanguage) {
    UseLanguage(1);
    // Shaped for display by each label's right-to-left wrapper, digits in Eastern Arabic.
    auto shown = [](const char* logical) {
        return text::ShapeForDisplay(logical, {.keepVowelMarks = true, .useEasternArabicDigits = true}).value();
    };
    EXPECT_EQ(TextAt("FPSModePanel/PauseButton/Label"),
              shown("\u0625\u064A\u0642\u0627\u0641 \u0645\u0624\u0642\u062A"));
    hud->UpdateGameTime(0, 1);
    EXPECT_EQ(TextAt("TopBar/ClockContainer/DayText"), shown("\u0627\u0644\u062B\u0644\u0627\u062B\u0627\u0621"));
    // The number is put into the translated sentence before shaping, so the 3 comes out as an
    // Eastern Arabic digit too.
    hud->UpdateAdsTimer(3);
    EXPECT_EQ(
        TextAt("AdsTimerBox/AdsTimerText"),
        shown(
            "\u0633\u064A\u0638\u0647\u0631 \u0625\u0639\u0644\u0627\u0646 \u0628\u0639\u062F 3 \u062B\u0648\u0627\u0646\u064D"));

    UseLanguage(2);
    EXPECT_EQ(TextAt("FPSModePanel/PauseButton/Label"), "PAUSA");
    // The test doesn't set the day again after switching, so the weekday already on show has to be
    // translated along with the fixed labels.
    EXPECT_EQ(TextAt("TopBar/ClockContainer/DayText"), "Martes");
}

// HOME while the last save pass still shows its closing notice: that pass drops the leaving save,
// so it is made once the pass ends, and the menu comes only after it.
TEST_F(UIControllerTest, HomeDuringASavePassSavesAgainAfterItAndOnlyThenShowsTheMenu) {
    // The save is a binary stream whose root is one string of JSON text. A missing or unreadable
    // file gives "", which reads as not containing the balance.
    auto savedText = [] {
        auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
        return bytes ? nrbf::ReadStringRoot(*bytes).value_or("") : "";
    };
    GameController* game = GameController::instance;
    // Any pass still running from the start-up has to end first, so that the save below opens a
    // pass of its own.
    StepUntil(*backend, [&] { return !game->isSavingData; });
    hud->SaveGameData();
    ASSERT_TRUE(game->isSavingData);  // the closing notice runs for 2 s
    // Changed after the pass wrote its data, so the file can contain 98765 only if a second save
    // is made.
    PlayerDataManager::instance->playerData->playerCash = 98765;
    LogCapture log;
    ui::UiInput hands(*runtime);
    ASSERT_TRUE(hands.Click("Canvas/FPSModePanel/PauseButton").ok());
    ASSERT_TRUE(hands.Click("Canvas/PausePanel/HomeButton").ok());
    EXPECT_TRUE(GameManager::instance->loadingScreenShown);
    EXPECT_EQ(savedText().find("\"playerCash\":98765"), std::string::npos);
    // After 1 s the notice, which runs for 2 s, is still up; a menu at this point would mean that
    // the later balance was left behind.
    Advance(1);
    EXPECT_EQ(MainMenu::instance, nullptr) << "the menu came before the pass ended";
    // The wait is capped at 900, so a menu that never comes fails the test instead of hanging it.
    ASSERT_TRUE(StepUntil(
        *backend, [] { return MainMenu::instance != nullptr; }, 900));
    EXPECT_TRUE(log.Contains("saving again for leaving"));
    // Searches the file instead of the live record, since the point is that the last balance was
    // written before leaving.
    EXPECT_NE(savedText().find("\"playerCash\":98765"), std::string::npos);
}

TEST_F(UIControllerTest, PauseShowsTheProfileAndTruckAndResumeAndCloseRestoreTime) {
    PlayerData& p = *PlayerDataManager::instance->playerData;
    p.playerName = "Ana";
    p.companyName = "Ana Haulage";
    p.avatarIndex = 2;
    p.companyLogoIndex = 99;  // a damaged index shows the first logo
    // The panel is filled by a routine, so a few frames pass before its labels are read.
    hud->StartRoutine(hud->InitializedPauseSettingPanel());
    Step(3);
    EXPECT_EQ(TextAt("PausePanel/Profile/Name"), "Ana");
    EXPECT_EQ(TextAt("PausePanel/Profile/CompanyName"), "Ana Haulage");
    EXPECT_EQ(SpriteAt("PausePanel/Profile/Avatar"), "sprites/profile/Avatar2.png");
    EXPECT_EQ(SpriteAt("PausePanel/Profile/CompanyLogo"), "sprites/profile/Logo0.png");
    // Without a truck the truck's fields are blank, not the last truck's.
    GameManager::instance->currentSelectedTruck = -1;
    // The same panel is filled a second time, because the blanks matter only when an earlier truck
    // may have left its texts there.
    hud->StartRoutine(hud->InitializedPauseSettingPanel());
    Step(3);
    EXPECT_EQ(TextAt("PausePanel/Truck/Name"), "");
    EXPECT_EQ(TextAt("PausePanel/Truck/Chassis"), "");

    ui::UiInput hands(*runtime);
    for (const char* leave : {"Canvas/PausePanel/ResumeButton", "Canvas/PausePanel/CloseButton"}) {
        ASSERT_TRUE(hands.Click("Canvas/FPSModePanel/PauseButton").ok());
        EXPECT_TRUE(Shown("PausePanel"));
        // Time is stopped by hand before each exit. Otherwise a scale that was already 1 would
        // satisfy the check without either button restoring anything.
        Time::SetTimeScale(0);
        ASSERT_TRUE(hands.Click(leave).ok());
        EXPECT_FALSE(Shown("PausePanel")) << leave;
        EXPECT_EQ(Time::timeScale(), 1) << leave;
    }
}

TEST_F(UIControllerTest, EscapeOpensPauseAndClosesWhatIsOnTop) {
    // A full press and release with a frame for each, so that three calls in a row count as three
    // separate presses.
    auto escape = [&] {
        input::Input::InjectKey(input::KeyCode::Escape, true);
        Step();
        input::Input::InjectKey(input::KeyCode::Escape, false);
        Step();
    };
    escape();
    EXPECT_TRUE(Shown("PausePanel"));
    // With the settings open inside the pause panel, the first Escape closes the inner panel alone
    // and the second closes the pause panel.
    hud->EnableSettingPanel();
    escape();
    EXPECT_FALSE(Shown("PausePanel/SettingPanel"));
    EXPECT_TRUE(Shown("PausePanel"));
    escape();
    EXPECT_FALSE(Shown("PausePanel"));
}

TEST_F(UIControllerTest, SettingsOpenOnTheControlsTabAndABadChoiceFallsBackToTheWheel) {
    // Tilt is chosen before opening, so the marked button has to come from the kit's current
    // layout and not from a default.
    vehicle::VehicleKit::instance->controls.layout = vehicle::ControlsLayout::Tilt;
    hud->EnableSettingPanel();
    EXPECT_TRUE(Shown("PausePanel/SettingPanel/DrivingControls"));
    EXPECT_FALSE(Shown("PausePanel/SettingPanel/Languages"));
    EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/Tabs/ControlsTab"), hud->selectedTabBtnSprite);
    EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/DrivingControls/TiltButton"), hud->selectedTabBtnSprite);
    for (int bad : {-1, 3, 1000}) {
        // Put back to Tilt on every pass; without this, the wheel left by the previous bad value
        // would make the next check pass by itself.
        vehicle::VehicleKit::instance->controls.layout = vehicle::ControlsLayout::Tilt;
        hud->SetCurrentMobileControllBtn(bad);
        EXPECT_EQ(vehicle::VehicleKit::instance->controls.layout, vehicle::ControlsLayout::SteeringWheel) << bad;
        EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/DrivingControls/SteeringWheelButton"), hud->selectedTabBtnSprite);
    }
}

TEST_F(UIControllerTest, TheLanguageTabListsTheTableAndAChoiceRelocalizesOnlyWhenItChanges) {
    UseLanguage(0);
    // The language buttons are made from the table over some frames, so the test waits for all
    // five before opening the tab.
    ASSERT_TRUE(StepUntil(*backend, [&] { return hud->languageButtons.size() == 5; }));
    hud->EnableSettingPanel();
    hud->OnSettingPanelTabOpen(0);
    Step();
    EXPECT_TRUE(Shown("PausePanel/SettingPanel/Languages/Deutsch"));
    EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/Languages/English"), hud->selectedLanguageSprite);
    // Choosing the current language again must not disturb the labels, so the title is still in
    // English.
    hud->OnLanguageSelected(0);  // the one already chosen: looks only
    Step(3);
    EXPECT_EQ(TextAt("PausePanel/SettingPanel/Title"), "SETTINGS");
    ui::UiInput hands(*runtime);
    ASSERT_TRUE(hands.Click("Canvas/PausePanel/SettingPanel/Languages/Español").ok());
    for (int i = 0; i < 50 && LocalizationManager::instance->isUpdatingTexts; ++i) Step();
    Step(2);
    EXPECT_EQ(PlayerDataManager::instance->playerData->selectedLanguage, 2);
    EXPECT_EQ(TextAt("PausePanel/SettingPanel/Title"), "AJUSTES");
    // This label joins a translated word with the level number, so it has to be built again, not
    // just looked up in the table.
    EXPECT_EQ(TextAt("PausePanel/Profile/Level"), "NIVEL 1");
    EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/Languages/Español"), hud->selectedLanguageSprite);
    // The old choice loses its mark when the new one gains it; checking just the new button would
    // miss two marked at once.
    EXPECT_EQ(SpriteAt("PausePanel/SettingPanel/Languages/English"), hud->unSelectedLanguageSprite);
    hud->OnLanguageSelected(-1);  // a stale index changes nothing
    EXPECT_EQ(PlayerDataManager::instance->playerData->selectedLanguage, 2);
}

// The HUD as authored, beside the bundled table: every fixed text has a row, and the row a
// translation for every language.
class HudContentTest : public HeadlessFixture {};

TEST_F(HudContentTest, EveryFixedHudTextHasATranslationInEveryLanguage) {
    auto* texts = runtime->CreateObject("Localization")->AddComponent<LocalizationManager>();
    // The table is read directly from the assets folder and handed to the parser, which leaves out
    // any download.
    texts->SortLanguagesData(files::ReadText(std::string(MOTEL_ASSETS_DIR) + "/" + texts->localTable).value_or(""),
                             false);
    ASSERT_TRUE(texts->IsLocalizationDataFethced());
    GameObject* hud = runtime->Instantiate("templates/HUD.json");
    ASSERT_NE(hud, nullptr);
    int checked = 0;
    for (LocalizeText* label : hud->GetComponentsInChildren<LocalizeText>(true)) {
        const std::string& source = label->GetComponent<ui::Text>()->text;
        if (source.empty()) continue;  // filled by code
        std::string key = source;
        // Rows are keyed in lower case, so "PAUSE" is looked up as "pause". The cast to unsigned
        // char is needed because tolower is undefined for negative char values, which bytes
        // outside ASCII can be.
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto row = texts->localizedTexts.find(key);
        ASSERT_NE(row, texts->localizedTexts.end()) << label->transform().Path() << ": " << source;
        // The translations of a row stand in the same order as the language list, so j selects
        // both.
        for (size_t j = 0; j < texts->languages.size(); ++j)
            EXPECT_FALSE(row->second.texts[j].empty()) << source << " in " << texts->languages[j];
        ++checked;
    }
    // Makes sure that labels were really compared; an empty template would otherwise pass.
    EXPECT_GT(checked, 20);
}

}  // namespace

namespace {

// The comparisons are strict, so rectangles that merely touch don't overlap: with x from 0 to 10
// and another starting at 10, the test 10 < 10 fails. Both axes must overlap for the result to be
// true.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(UIControllerTest, WhatShowsTogetherDoesNotCoverEachOther) {
    // Compares the laid-out screen rectangles whether or not the objects are active, so no panel
    // has to be opened first.
    auto rect = [&](const std::string& path) { return At(path)->GetComponent<ui::RectTransform>()->ScreenRect(); };
    // The saving notice comes during free placement too: PLACE and the rotate buttons stay clear.
    for (const char* button :
         {"FPSModePanel/PlacementButtons/PlaceButton", "FPSModePanel/PlacementButtons/RotateLeftButton",
          "FPSModePanel/PlacementButtons/RotateRightButton", "FPSModePanel/PickButton"})
        EXPECT_FALSE(Overlap(rect("SavingNotification"), rect(button))) << button;
    // The panels leave the counters along the top in sight.
    for (const char* panel : {"PausePanel", "JobSelectionPanel", "PCPanel"})
        EXPECT_FALSE(Overlap(rect(panel), rect("TopBar"))) << panel;
    // The tutorial's quest box, the banner under it and the open store's title each have their place.
    for (const char* button : {"FPSModePanel/GetAJobButton", "FPSModePanel/SaveButton", "FPSModePanel/PauseButton"})
        EXPECT_FALSE(Overlap(rect("QuestBox"), rect(button))) << button;
    EXPECT_FALSE(Overlap(rect("QuestBox"), rect("InstructionBanner")));
    EXPECT_FALSE(Overlap(rect("ObjectivesBox/Box"), rect("InstructionBanner")));
    EXPECT_FALSE(Overlap(rect("InstructionBanner"), rect("PCPanel/Title")));
    // The objectives stay clear of the bar, the buttons and the boxes that come and go.
    for (const char* other : {"TopBar", "NotificationBar/Bar", "FPSModePanel/PauseButton", "FPSModePanel/SaveButton",
                              "FPSModePanel/GetAJobButton", "DeliveryCountdown/Panel", "DrivingHUD/RunningJobBox",
                              "DrivingHUD/EngineStartButton", "DrivingHUD/VehicleControllerPanel/CameraButton",
                              "DrivingHUD/VehicleControllerPanel/MiniMap", "QuestBox"})
        EXPECT_FALSE(Overlap(rect("ObjectivesBox/Box"), rect(other))) << other;
}

// The objectives stand in a corner that the computer, the pause menu and the job list cover:
// the box waits under each of them and shows again when it closes.
TEST_F(UIControllerTest, TheObjectivesWaitUnderAFullPanel) {
    auto rect = [&](const std::string& path) { return At(path)->GetComponent<ui::RectTransform>()->ScreenRect(); };
    Step();
    ASSERT_TRUE(Shown("ObjectivesBox/Box"));
    for (const char* panel : {"PCPanel", "PausePanel", "JobSelectionPanel"}) {
        // Checks the premise first: if a layout change moved the box clear of a panel, there would
        // be no reason to hide it, and this line says so.
        EXPECT_TRUE(Overlap(rect(panel), rect("ObjectivesBox/Box"))) << panel;
        // The panel is activated directly instead of through a HUD method, so the box must follow
        // the panel's actual state, looked at on the next frame.
        At(panel)->SetActive(true);
        Step();
        EXPECT_FALSE(Shown("ObjectivesBox/Box")) << panel;
        At(panel)->SetActive(false);
        Step();
        EXPECT_TRUE(Shown("ObjectivesBox/Box")) << panel;
    }
}

// A player may pause, or list the jobs, while a tutorial step dims the screen: those panels draw
// above its dim, its cut-out button and its instruction box; the shop's answers above them.
TEST_F(UIControllerTest, ThePauseAndJobPanelsDrawAboveTheTutorialsDim) {
    // Children of a canvas are drawn in sibling order, so a higher index lies on top of a lower
    // one. The order needed here is Tutorial, then the panel, then Shop.
    auto order = [&](const std::string& path) { return At(path)->transform().GetSiblingIndex(); };
    for (const char* panel : {"PausePanel", "JobSelectionPanel"}) {
        EXPECT_GT(order(panel), order("Tutorial")) << panel;
        EXPECT_LT(order(panel), order("Shop")) << panel;
    }
}

TEST_F(UIControllerTest, TheInteractButtonGoesWithTheHoverLabelUnlessSomethingIsCarried) {
    hud->DisplayHoverObjectName("Tap to Sell!", true, HoverInstructionType::General);
    hud->OnChangeInteraction(0, true);
    // Nothing tells the button itself to go: hiding the label has to take it along, or it would
    // stay up for an item that is gone.
    hud->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);  // the item was sold
    EXPECT_FALSE(Shown("FPSModePanel/PickButton"));

    GameController::instance->currentPicketItem = runtime->CreateObject("Carried");
    // With something in hand the same two calls end the other way, because the button then serves
    // the carried item and not the one pointed at.
    hud->OnChangeInteraction(1, true);
    hud->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    EXPECT_TRUE(Shown("FPSModePanel/PickButton")) << "it throws what is carried";
    GameController::instance->currentPicketItem = nullptr;
}

TEST_F(UIControllerTest, TheBannerSpeaksThePlayersLanguage) {
    UseLanguage(2);
    hud->DisplayInstructions("Drop Item");
    EXPECT_EQ(TextAt("InstructionBanner/InstructionText"), "Suelta el objeto");
    // The remembered message stays in the source language while the banner shows the translation,
    // so checks against instructionShown work in every language.
    EXPECT_EQ(hud->instructionShown, "Drop Item");
    // A message the table lacks (an ad network's own words) shows as it came.
    hud->DisplayInstructions("Rewarded Video Will Be Available In 00:30");
    EXPECT_EQ(TextAt("InstructionBanner/InstructionText"), "Rewarded Video Will Be Available In 00:30");
}

}  // namespace

namespace {

// Returns a copy, so a balance taken before an action stays fixed for comparing with the one after
// it.
int Cash() { return PlayerDataManager::instance->playerData->playerCash; }

// Runs with the tutorial emptied by this fixture, whereas the test of this name in the other
// panels' suite leaves the tutorial as the start-up made it.
TEST_F(UIControllerTest, ASecondPopupWhileOneShowsIsDroppedNotQueued) {
    hud->EnablePopupNotification("Welcome back", 2);
    hud->EnablePopupNotification("Second", 5);
    EXPECT_TRUE(Shown("NotificationPopup"));
    EXPECT_EQ(TextAt("NotificationPopup/Text"), "Welcome back");
    Advance(2.1);
    EXPECT_FALSE(Shown("NotificationPopup"));
    // Checked apart from the visibility, because a flag left on would block every later popup even
    // though the screen looks right.
    EXPECT_FALSE(hud->notificationRoutineRunning);
    hud->EnablePopupNotification("Third", 1);
    EXPECT_EQ(TextAt("NotificationPopup/Text"), "Third");
}

TEST_F(UIControllerTest, ARefundIsCreditedOnceAndShownOnTheCounterWhenItsNoticeCloses) {
    LogCapture log;
    const int cash = Cash();
    hud->EnableExistingUserUpdatePanel(250);
    // The balance is read before the notice closes, which pins the credit to the opening; a player
    // who never closes it still has the money.
    EXPECT_EQ(Cash(), cash + 250);
    EXPECT_TRUE(log.Contains("ExsRwdPnlDsply"));
    hud->CloseExistingUpdatePanel();
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashPopup"), "+$250");
    EXPECT_TRUE(log.Contains("ExsRwdPnlClsd"));
    // Lets the first popup finish, so that the second close runs on a counter at rest.
    Advance(2);
    hud->CloseExistingUpdatePanel();  // a second close shows and credits nothing more
    EXPECT_EQ(Cash(), cash + 250);
    EXPECT_EQ(hud->updatePrice, 0);
}

TEST_F(UIControllerTest, OfflineOffersAskForTheInternetAndResultsRunOnlyTheActionsSet) {
    LogCapture log;
    ASSERT_NE(InternetConnectivity::instance, nullptr);
    // Set by hand so that the result doesn't depend on the connection of the machine running the
    // test.
    InternetConnectivity::instance->InterNetAvailable = false;
    hud->OnPressWatchRVMoneyBox();
    EXPECT_TRUE(Shown("TurnInternetOnPanel"));
    EXPECT_TRUE(log.Contains("ClickMoneybox_no_net"));
    hud->CloseNoNetPanel();
    hud->OnPressWatchRVMonetization();
    EXPECT_TRUE(Shown("TurnInternetOnPanel"));
    EXPECT_TRUE(log.Contains("Clickhoverbox_no_net"));

    // With no actions set a video grants nothing; a failure shows the ad manager's own message.
    const int cash = Cash();
    // No actions have been given yet, so these calls must cope with empty callbacks; the
    // collection event is logged all the same.
    hud->OnSuccessRVMoneyBox("");
    hud->OnSuccessMonetizationRV("");
    EXPECT_EQ(Cash(), cash);
    EXPECT_TRUE(log.Contains("moneyboxcashcollected"));
    hud->OnFailMonetizationRV("Ad not ready, try again in 30 s");
    EXPECT_EQ(hud->instructionShown, "Ad not ready, try again in 30 s");

    int granted = 0, failed = 0;
    hud->EnableMoneyBoxPanel(
        100, 2, [&] { ++granted; }, [&] { ++failed; });
    hud->OnSuccessRVMoneyBox("");
    hud->OnFailRVMoneyBox("No ad");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 1);
    // Drops the two callbacks, which refer to this function's locals, before those locals are
    // destroyed.
    hud->EnableMoneyBoxPanel(0, 0, nullptr, nullptr);
}

}  // namespace
