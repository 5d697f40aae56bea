/*
 * Runs the core of the in-game HUD: cash, blitz and XP counters with their popups, the clock,
 * banners, the hover label and interact button, the saving toast, the tutorial boxes and motel
 * naming. Other code reaches it through `instance`, and widgets are tested before use, so a scene
 * may leave some out. Awake registers the single instance and Start sets the first visibility,
 * while InitializeUIController fills in values from the loaded player record. Counters show the
 * record's balance, not a running sum, so a balance must change before its popup is asked for.
 * Timed effects run as routines guarded by flags, so repeated calls join the one under way.
 */
#include "ui/UIController.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "floor/ItemPickandPlace.h"
#include "floor/PlayerInteraction.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/text/TextShaper.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/GameTutorialManager.h"

using engine::Log;
using engine::ui::Text;

UIController* UIController::instance = nullptr;

namespace {

// How long a banner stays up before TurnOffInstruction is due.
constexpr float kInstructionSeconds = 3;
// How long a change popup stands before the counter takes the new balance.
constexpr float kPopupSeconds = 1;

// Several texts sit in a box that is their parent object; showing or hiding that box takes its
// background and icon along with the text.
engine::GameObject* ParentOf(const engine::Handle<Text>& text) {
    engine::Transform* parent = text ? text->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void ShowParent(const engine::Handle<Text>& text, bool show) {
    if (engine::GameObject* parent = ParentOf(text)) parent->SetActive(show);
}

// Used where a widget's icon or spinner is its first child, so the order of children in the scene
// matters.
engine::GameObject* FirstChild(engine::GameObject* object) {
    engine::Transform* child = object ? object->transform().GetChild(0) : nullptr;
    return child ? &child->gameObject() : nullptr;
}

// A fixed text goes through the localizer beside it; a text without one shows the source.
void ShowLocalized(const engine::Handle<Text>& text, const std::string& source) {
    if (!text) return;
    if (LocalizeText* localizer = text->GetComponent<LocalizeText>()) {
        localizer->UpdateText(source);
    } else {
        text->text = source;
    }
}

engine::GameObject* HeldObject() {
    GameController* game = GameController::instance;
    return game ? game->currentPicketItem.Get() : nullptr;
}

// The carried object's item behaviour, or null when nothing (or no item) is carried.
ItemPickandPlace* HeldItem() {
    engine::GameObject* held = HeldObject();
    return held ? held->GetComponent<ItemPickandPlace>() : nullptr;
}

// Null until the player record exists; callers test it each time instead of keeping the pointer.
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

void Fire(const std::string& event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

// "+" and the amount, or "-" and its size for spending (the int's whole range included).
std::string Signed(const std::string& unit, int amount) {
    // Widened before the sign is turned, since the lowest int has no positive counterpart in an
    // int. With unit "$", -250 gives "-$250" and 0 gives "+$0".
    int64_t value = amount;
    return (value < 0 ? "-" : "+") + unit + std::to_string(value < 0 ? -value : value);
}

bool IsBlank(const std::string& text) {
    // Read as unsigned char because isspace is undefined for negative values, which bytes of
    // non-English letters can be in a plain char. Empty text counts as blank.
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

}  // namespace

void UIController::Awake() {
    // An instance that is not accepted stops here, before it could put itself in place as the Hud
    // and the JobsPanel.
    if (!RegisterSingleInstance(this, instance, false)) return;
    Hud::Install(this);
    JobsPanel::Install(this);
    daysOfWeek = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    questAnimation = "";
}

void UIController::OnDestroy() {
    // The callback must go before this object does, or the language manager would keep one that
    // points to a destroyed controller.
    if (jobTextsCallback && LocalizationManager::instance)
        LocalizationManager::instance->UnRegisterCallback(jobTextsCallback);
    Hud::Uninstall(this);
    JobsPanel::Uninstall(this);
    UnregisterSingleInstance(this, instance);
}

void UIController::Start() {
    // Start also runs on an instance that Awake turned away; that one must not touch the panels.
    if (instance != this) return;
    Show(pausePanel, false);
    Show(pcClickPanel, false);
    Show(pickButton, false);
    ShowParent(adsTimerDisplay, false);
    // Hides the tools themselves and leaves their parent active, so that one tool can be shown
    // alone later.
    if (GameController* game = GameController::instance; game && game->toolParent)
        for (engine::Transform* tool : game->toolParent->transform().children()) tool->gameObject().SetActive(false);
    Show(gameProgressContainer, false);
    Show(fpsModePanel, true);
    Log::Info("are cntnr disabled");
}

// A routine to run once the player's data is loaded. The store and pause panels are awaited one
// after the other, so what follows finds them set up.
engine::Routine UIController::InitializeUIController() {
    UpdateStoreCartPanelVisibility();
    if (PlayerData* p = Player()) SetCurrentMobileControllBtn(p->mobileControllerIndex);
    co_await SetGameStorePanel();
    co_await InitializedPauseSettingPanel();
    // Started but not awaited: the counters and panels below do not wait for the localized panel.
    StartRoutine(InitializedLocalizedPanel());
    // Without a truck of their own the player is on foot, with nothing to start.
    EnableEngineStartBtn(GameManager::instance && GameManager::instance->currentSelectedTruck >= 0);
    // The counters start from the loaded balances, not from the scene's placeholder texts.
    SetPlayerCurrency();
    if (PlayerData* p = Player(); p && BlitzText) BlitzText->text = std::to_string(p->playerBlitz);
    UpdateLevelAndXPBar();
    Show(getAJobContainer, true);
    Show(currentRunningJobContainer, false);
    EnableVehicelController(false);
    EnableDashBoard(false);
}

// ---------------- counters ----------------

void UIController::UpdateCurrency(int change) { ShowChange(Counter::Cash, Signed("$", change)); }

void UIController::UpdateBlitz(int change) { ShowChange(Counter::Blitz, Signed("", change)); }

// The second argument is not used. The sign is a fixed "+", so this is for gains only.
void UIController::UpdateXP(int gain, bool) { ShowChange(Counter::XP, "+" + std::to_string(gain)); }

// Returned by reference, so that ShowChange can set the flag and PlayChangePopup clear it without
// a switch in each.
bool& UIController::PlayingFlag(Counter counter) {
    switch (counter) {
        case Counter::Cash: return isPlayingCurrencyAnim;
        case Counter::Blitz: return isPlayingBlitzAnim;
        default: return isPlayingXPAnim;
    }
}

Text* UIController::Popup(Counter counter) const {
    switch (counter) {
        case Counter::Cash: return CashTextAnimation.Get();
        case Counter::Blitz: return BlitzTextAnimation.Get();
        default: return XPTextAnimation.Get();
    }
}

// Starts a popup, or joins the one already running. A change of +50 followed by -20 half a second
// later replaces the popup's text with the second amount and starts no second routine; the counter
// still ends right, because PlayChangePopup reads the balance at the end of its wait.
void UIController::ShowChange(Counter counter, const std::string& popupText) {
    if (Text* popup = Popup(counter)) popup->text = popupText;
    bool& playing = PlayingFlag(counter);
    if (playing) return;
    // Set before the routine starts, so a further change in the same frame does not start another.
    playing = true;
    switch (counter) {
        case Counter::Cash: StartRoutine(AddCurrancy()); break;
        case Counter::Blitz: StartRoutine(AddBlitz()); break;
        case Counter::XP: StartRoutine(AddXP()); break;
    }
}

// One popup from fade-in to hiding: show, wait, write the counter, fade out, and hide a frame
// later. Widgets are looked up again after each wait, since they may be gone by then.
engine::Routine UIController::PlayChangePopup(Counter counter) {
    auto fade = [this, counter](int value) {
        if (Text* popup = Popup(counter))
            if (auto* animator = popup->GetComponent<engine::anim::Animator>()) animator->SetInteger("fade", value);
    };
    if (Text* popup = Popup(counter)) popup->gameObject().SetActive(true);
    fade(1);
    co_await engine::WaitSeconds{kPopupSeconds};

    // The counter is written once, from the balance now, so it ends on the latest one.
    if (PlayerData* p = Player()) {
        if (counter == Counter::Cash && CashText) CashText->text = "$" + std::to_string(p->playerCash);
        if (counter == Counter::Blitz && BlitzText) BlitzText->text = std::to_string(p->playerBlitz);
    }
    // The flag is cleared before the last wait, not after it. A change arriving in that frame can
    // then start its own popup instead of joining one that will not read the balance again.
    fade(0);
    PlayingFlag(counter) = false;
    co_await engine::NextFrame{};

    // A change in the frame just passed has started the next popup: leave it on screen.
    if (!PlayingFlag(counter))
        if (Text* popup = Popup(counter)) popup->gameObject().SetActive(false);
    // XP has no balance text to write above. Its bar and numbers follow once the popup is over,
    // and the level-up check comes last.
    if (counter == Counter::XP) {
        UpdateLevelAndXPBar();
        if (LevelManager::Instance) LevelManager::Instance->CheckForLevelUp();
    }
}

// Writes the balance straight away, without a popup, for when the value is loaded and has not just
// changed.
void UIController::SetPlayerCurrency() {
    if (PlayerData* p = Player(); p && CashText) CashText->text = "$" + std::to_string(p->playerCash);
}

void UIController::UpdateLevelAndXPBar() {
    LevelManager* levels = LevelManager::Instance;
    // Bar, level number and XP text are tested separately: the level number needs only the player
    // record, the other two need the LevelManager.
    if (xpBar && levels) xpBar->SetFillAmount(levels->GetLevelBarFillValue());
    if (PlayerData* p = Player(); p && motelLevelText) motelLevelText->text = std::to_string(p->playerLevel);
    if (XPText && levels) XPText->text = levels->GetCurrentAndNextLevelRequiredXPS();
}

void UIController::EnableCashContainers(bool show) {
    ShowParent(CashText, show);
    ShowParent(BlitzText, show);
}

void UIController::EnableFPSPanel(bool show) {
    Show(fpsModePanel, show);
    EnableCashContainers(show);
}

void UIController::UpdateGameTime(float time, int day) {
    // The clock comes from the save file: a damaged value shows midnight rather than garbage.
    const double seconds = std::isfinite(time) ? std::clamp(static_cast<double>(time), 0.0, 1e9) : 0.0;
    // One unit of `time` is one game minute, so s / 60 is the hour and s % 60 the minute.
    const int64_t s = static_cast<int64_t>(std::floor(seconds));
    if (timeDisplay) {
        // Twelve-hour clock, where hour 0 reads as 12: 0 shows 12:00 AM, 754 shows 12:34 PM and
        // 805 shows 01:25 PM.
        int64_t hour = (s / 60) % 12;
        if (hour == 0) hour = 12;
        // Large enough, as the hour is at most 12 and the minute at most 59.
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02lld:%02lld", static_cast<long long>(hour),
                      static_cast<long long>(s % 60));
        // AM and PM as the player's language writes them.
        std::string shown = std::string(digits) + " " + TranslatedText(s >= 720 ? "PM" : "AM");
        // Shaped only after digits and suffix are joined, so the line is laid out as a whole. If
        // shaping gives no result, the unshaped text is shown.
        if (LocalizationManager::instance && LocalizationManager::instance->IsArabicStyleLanguage())
            shown = engine::text::ShapeForDisplay(shown).value_or(shown);
        timeDisplay->text = shown;
    }
    if (dayDisplay && !daysOfWeek.empty()) {
        const int count = static_cast<int>(daysOfWeek.size());
        // Wraps in both directions, as % keeps the sign of a negative day: with seven names, day 0
        // is Monday, 8 is Tuesday and -1 is Sunday.
        ShowLocalized(dayDisplay, daysOfWeek[((day % count) + count) % count]);
    }
}

void UIController::UpdateAdsTimer(int remaining) {
    adsTimerShown = remaining;
    // At 0 or below the whole box goes, not just its text.
    ShowParent(adsTimerDisplay, remaining > 0);
    ShowLocalized(adsTimerDisplay, "Displaying Ad In: " + std::to_string(remaining) + " Seconds");
}

// ---------------- banner, hover label, interact button ----------------

void UIController::DisplayInstructions(const std::string& text) {
    // Keeps the source text as it was passed in, before translation.
    instructionShown = text;
    ShowParent(instructionsText, true);
    // Localized like every fixed text (a message the table lacks shows as it is), so that a
    // player who chose another language does not get English banners.
    ShowLocalized(instructionsText, text);
    // The method is given by name, so renaming it means changing this string and its entry in the
    // registration at the end as well.
    Invoke("TurnOffInstruction", kInstructionSeconds);
}

// Clears the stored message together with the widget, so `instructionShown` is empty whenever no
// banner is meant to be up.
void UIController::TurnOffInstruction() {
    instructionShown.clear();
    ShowParent(instructionsText, false);
    ShowLocalized(instructionsText, "");
}

void UIController::DisplayHoverObjectName(const std::string& name, bool show, HoverInstructionType type) {
    // The label is the box around the text, and its first child is the instruction icon set below.
    engine::GameObject* label = ParentOf(hoverItemNameText);
    if (label) label->SetActive(show);
    // With nothing targeted and nothing carried the interact button would do nothing (after a
    // sale, say), so it goes with the label.
    if (!show && !HeldObject()) Show(pickButton, false);
    if (hoverItemNameText) hoverItemNameText->text = name;
    ShowLocalized(hoverItemNameText, name);

    engine::GameObject* icon = FirstChild(label);
    if (!icon) return;
    // The type's value is the index into `hoverInsImgs`. Unknown hides the icon; a type without a
    // picture leaves the icon as it was.
    const int index = static_cast<int>(type);
    if (type == HoverInstructionType::Unknown) {
        icon->SetActive(false);
    } else if (index >= 0 && index < static_cast<int>(hoverInsImgs.size())) {
        icon->SetActive(true);
        if (auto* image = icon->GetComponent<engine::ui::Image>()) image->sprite = hoverInsImgs[index];
    }
}

void UIController::OnChangeInteraction(int icon, bool show) {
    // Visibility is set before the icon index is checked, so a bad index still shows or hides the
    // button; it just keeps its previous icon and logs a warning.
    Show(pickButton, show);
    if (icon < 0 || icon >= static_cast<int>(interactButtons.size())) {
        Log::Warning("Interact button has no icon " + std::to_string(icon));
        return;
    }
    if (engine::GameObject* iconObject = FirstChild(pickButton.Get()))
        if (auto* image = iconObject->GetComponent<engine::ui::Image>()) image->sprite = interactButtons[icon];
}

void UIController::Update() {
    UpdateDashboardSlide();
    engine::GameObject* button = pickButton.Get();
    // The key works only while the button is visible on screen, including its parents, so the
    // keyboard can do no more than a tap could.
    if (button && button->activeInHierarchy() && engine::input::Input::GetKeyDown(engine::input::KeyCode::E))
        OnInteractBtnPressed();
    // Escape does not depend on the interact button, so it is read on its own.
    if (engine::input::Input::GetKeyDown(engine::input::KeyCode::Escape)) OnEscapePressed();
}

void UIController::OnInteractBtnPressed() {
    // The tutorial hears of the press before the interaction runs, and even when no
    // PlayerInteraction is there to handle it.
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Interact_Btn");
    if (PlayerInteraction::instance) PlayerInteraction::instance->OnInteract();
}

void UIController::SetPickBtnColor(engine::Color color) {
    if (pickButton)
        if (auto* image = pickButton->GetComponent<engine::ui::Image>()) image->color = color;
}

// Takes a float and turns by whole steps towards zero: 2.7 gives 2 and -2.7 gives -2. NaN and
// infinity are refused, and the clamp keeps the value in the int's range, since converting a float
// outside it is undefined.
void UIController::RotatePlacingItem(float step) {
    ItemPickandPlace* item = HeldItem();
    if (!item || !std::isfinite(step)) return;
    item->UpdateItemRotation(static_cast<int>(std::clamp(std::trunc(step), -1e6f, 1e6f)));
}

void UIController::PlaceDynamicItem() {
    if (ItemPickandPlace* item = HeldItem()) item->OnPlaceItemDynamically();
}

// ---------------- saving toast ----------------

void UIController::EnableSavingProgressNotification(bool show) {
    // The state is kept even without a widget, so it tells whether the toast is wanted, not
    // whether it is drawn.
    savingNoticeVisible = show;
    if (savingNotification)
        if (auto* animator = savingNotification->GetComponent<engine::anim::Animator>())
            animator->SetBool("Display", show);
}

void UIController::UpdateSavingProgressText(const std::string& msg, GameController::SavingMsgType type) {
    savingNoticeText = msg;
    savingNoticeType = type;
    ShowLocalized(savingNotificationText, msg);
    engine::ui::Image* icon = savingNotificationImg.Get();
    if (!icon) return;
    const int index = static_cast<int>(type);
    // A type without a picture keeps the last one; the spinner below is still switched.
    if (index >= 0 && index < static_cast<int>(savingNotificationImgs.size()))
        icon->sprite = savingNotificationImgs[index];
    // The spinner is the first child of the icon and turns only while a save is in progress.
    if (engine::GameObject* spinner = FirstChild(&icon->gameObject()))
        spinner->SetActive(type == GameController::SavingMsgType::InProgress);
}

void UIController::SaveGameData() {
    if (GameController::instance) GameController::instance->SaveData(false);
}

// ---------------- tutorial boxes ----------------

void UIController::DisplayQuestInstruction(const std::string& instruction, const std::string& heading, bool playEntry,
                                           bool drawOnTop) {
    Show(questInstructionCntnr, true);
    ShowLocalized(questInstructionTxt, instruction);
    ShowLocalized(questHeadingTxt, heading);
    // Only the name of the animation is stored here; PlayQuestAnim reads it when it comes to play.
    questAnimation = playEntry ? "ComingIn" : "OnScreen";
    // One routine at a time. If the box is shown and removed before the routine plays, the second
    // call just changes the name, and "GoingOut" is the one animation played.
    if (!isQuestRoutineCalled) {
        isQuestRoutineCalled = true;
        StartRoutine(PlayQuestAnim());
    }
    if (engine::GameObject* box = questInstructionCntnr.Get()) {
        engine::Transform* parent = box->transform().parent();
        // Later siblings are drawn over earlier ones: the last place puts the box on top, place 0
        // puts it behind the others. A box without a parent gets 0.
        box->transform().SetSiblingIndex(drawOnTop && parent ? parent->childCount() - 1 : 0);
    }
}

// Plays the exit animation only; the container is not switched off here.
void UIController::RemoveQuestInstruction() {
    questAnimation = "GoingOut";
    if (!isQuestRoutineCalled) {
        isQuestRoutineCalled = true;
        StartRoutine(PlayQuestAnim());
    }
}

engine::Routine UIController::PlayQuestAnim() {
    // Two frames pass first, which gives the container just switched on time to become ready and
    // lets later calls in that time settle the final animation.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (questInstructionCntnr)
        if (auto* animator = questInstructionCntnr->GetComponent<engine::anim::Animator>())
            animator->Play(questAnimation);
    // Cleared even when there is no container or animator; otherwise no later box would start a
    // routine.
    isQuestRoutineCalled = false;
}

void UIController::UpdateTutorialPanel(const std::string& text) {
    // An empty text is the way to close the panel: it hides the box around the text.
    ShowLocalized(tutorialPanelText, text);
    ShowParent(tutorialPanelText, !text.empty());
}

void UIController::OnPressTutorialPanelBtn(int) { PlayClickSound(); }

// ---------------- motel naming ----------------

bool UIController::ApplyMotelName(engine::ui::InputField* field) {
    GameController* game = GameController::instance;
    if (!field || !game || !game->gameData) return false;
    // A name of spaces would show a blank motel: it counts as empty.
    if (IsBlank(field->text())) {
        // Puts the saved name back in the field, without raising its change event, so the player
        // does not face a blank entry.
        field->SetTextWithoutNotify(game->gameData->motelName);
        DisplayInstructions("Must Be Given A Name!");
        return false;
    }
    // The text goes on as typed; spaces around a name are not trimmed here.
    game->UpdateMotelName(field->text());
    return true;
}

void UIController::OnSetInitialName() {
    if (!ApplyMotelName(initialMotelRenameField.Get())) return;
    // Reads the name back from the game data, so the rename field shows what was stored. No null
    // test is needed after ApplyMotelName has returned true.
    UpdateMotelNameField(GameController::instance->gameData->motelName);
    if (GameTutorialManager::instance)
        GameTutorialManager::instance->OnSubTaskComplete("MotelName_T0", "MotelName_S_T0");
}

void UIController::OnUpdateMotelName() {
    // A refused name ends here, so the event counts only renames that were accepted.
    if (!ApplyMotelName(motelNameField.Get())) return;
    Fire("MotelRenamed");
}

void UIController::UpdateMotelNameField(const std::string& name) {
    // Set without notifying, so filling the field from code is not taken for typing by the player.
    if (motelNameField) motelNameField->SetTextWithoutNotify(name);
}

void UIController::PlayClickSound() {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(uiButtonSound);
}

// The PC panel is in UIControllerPCPanel.cpp, the pause and settings panels in
// UIControllerSettings.cpp, the driving HUD in UIControllerDrivingHud.cpp, the other panels in
// UIControllerOtherPanels.cpp.

MOTEL_REGISTER_COMPONENT(
    UIController, MOTEL_METHOD(UIController, TurnOffInstruction), MOTEL_METHOD(UIController, OnInteractBtnPressed),
    MOTEL_METHOD(UIController, RotatePlacingItem), MOTEL_METHOD(UIController, PlaceDynamicItem),
    MOTEL_METHOD(UIController, SaveGameData), MOTEL_METHOD(UIController, OnPressTutorialPanelBtn),
    MOTEL_METHOD(UIController, OnSetInitialName), MOTEL_METHOD(UIController, OnUpdateMotelName),
    MOTEL_METHOD(UIController, SetPlayerCurrency), MOTEL_METHOD(UIController, EnableCashContainers),
    MOTEL_METHOD(UIController, EnableFPSPanel), MOTEL_METHOD(UIController, OnPressPC),
    MOTEL_METHOD(UIController, OnPressCashContainer), MOTEL_METHOD(UIController, OnClosePCPanel),
    MOTEL_METHOD(UIController, OnPressPause), MOTEL_METHOD(UIController, OnPressResume),
    MOTEL_METHOD(UIController, OnClosePausePanel), MOTEL_METHOD(UIController, OnGetAJobsBtnClicked),
    MOTEL_METHOD(UIController, DisbaleJobSelectionPanel), MOTEL_METHOD(UIController, OnEngineStartBtnPressed),
    MOTEL_METHOD(UIController, OnPressPcTutorial), MOTEL_METHOD(UIController, OnCloseNoCashPanel),
    MOTEL_METHOD(UIController, OnPcTabPressed), MOTEL_METHOD(UIController, StoreCategorySelectedByIndex),
    MOTEL_METHOD(UIController, StoreSubCategorySelected), MOTEL_METHOD(UIController, ReleaseHandbrake),
    MOTEL_METHOD(UIController, OnHornButtonClicked), MOTEL_METHOD(UIController, OnCameraButtonClicked),
    MOTEL_METHOD(UIController, OnGetOutButtonClicked), MOTEL_METHOD(UIController, OnDetacheTrailerButtonPress),
    MOTEL_METHOD(UIController, EnableShowButtonPanel), MOTEL_METHOD(UIController, CloseAdditionalButtonPanel),
    MOTEL_METHOD(UIController, CloseNoNetPanel), MOTEL_METHOD(UIController, EnableSettingPanel),
    MOTEL_METHOD(UIController, DisableSettingPanel), MOTEL_METHOD(UIController, OnSettingPanelTabOpen),
    MOTEL_METHOD(UIController, OnStreeingWheelClicked), MOTEL_METHOD(UIController, OnButtonsControlClicked),
    MOTEL_METHOD(UIController, OnTiltControlClicked), MOTEL_METHOD(UIController, CloseFuelRefillPanel),
    MOTEL_METHOD(UIController, OnFillButtonClicked), MOTEL_METHOD(UIController, OnPaylFuelBtnClicked),
    MOTEL_METHOD(UIController, OnFreeFillFuelByAd), MOTEL_METHOD(UIController, EnableLowFuelPanel),
    MOTEL_METHOD(UIController, OnClickFillFuelAdButton), MOTEL_METHOD(UIController, ToggleDashboard),
    MOTEL_METHOD(UIController, OnJobSelected), MOTEL_METHOD(UIController, OnSelectPanel),
    MOTEL_METHOD(UIController, OnGetJobBtnClicked), MOTEL_METHOD(UIController, OnAbandonJobBtnClicked),
    MOTEL_METHOD(UIController, OnjobCompletedPanelBtnPressed), MOTEL_METHOD(UIController, DisableJobCompletedPanel),
    MOTEL_METHOD(UIController, OnPressHome), MOTEL_METHOD(UIController, OnLanguageSelected),
    MOTEL_METHOD(UIController, CloseExistingUpdatePanel), MOTEL_METHOD(UIController, OnPressWatchRVMonetization),
    MOTEL_METHOD(UIController, OnPressWatchRVMoneyBox), MOTEL_METHOD(UIController, OnClickCollectTrashButton),
    MOTEL_METHOD(UIController, OnPressResetPaint), MOTEL_METHOD(UIController, OnCloseMonetizationRV),
    MOTEL_METHOD(UIController, OnCloseRVMoneyBox));
