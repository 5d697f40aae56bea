// The pause panel of the HUD (profile and truck, resume, close, home; resume and close set the
// time scale back to 1) and the settings panel over it: its tabs, the driving-control choice
// (steering wheel, touch buttons or tilt), which the vehicle kit's on-screen controls follow and
// the preference "MobileController" keeps for the next game, and the language list.
#include <string>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/UIController.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/panels/IAPUiManager.h"
#include "vehicles/VehicleController.h"
#include "vehicles/city/RegionManager.h"

using engine::Log;
using engine::vehicle::ControlsLayout;
using engine::vehicle::VehicleKit;

namespace {

// Switches the pause and settings panels and carries the player's choices into the player record,
// the preferences and the vehicle kit. The three driving-control buttons share one table-driven
// method, and the kit's layout is the state the settings tab reads back when it opens. Going home
// is a fixed sequence of saving, removing the region and loading scene 0, with a routine waiting
// for any running save. Profile fields and language buttons are filled by routines that first let
// a frame pass.
constexpr int kDrivingControlsTab = 2;
constexpr int kChoices = 3;  // steering wheel, touch buttons, tilt

// A tab or choice button: its background picture and its label (child 0) colour.
void Look(const engine::Handle<engine::ui::Image>& button, const std::string& sprite, engine::Color label) {
    engine::ui::Image* image = button.Get();
    if (!image) return;
    image->sprite = sprite;
    // The text is searched for beneath child 0, so it may sit deeper; without one only the picture
    // changes.
    engine::Transform* child = image->transform().GetChild(0);
    engine::ui::Text* text = child ? child->gameObject().GetComponentInChildren<engine::ui::Text>() : nullptr;
    if (text) text->color = label;
}

// The record stays owned by PlayerDataManager, so fetch the pointer again after a wait instead of
// keeping it.
PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

void Fire(const char* event) {
    if (GameManager::instance) GameManager::instance->CallFireBase(event);
}

void SetText(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->text = value;
}

// The picture at a saved index; a damaged or stale index shows picture 0.
void SetPicture(const engine::Handle<engine::ui::Image>& image, const std::vector<std::string>& pictures, int index) {
    engine::ui::Image* target = image.Get();
    // With no pictures at all even the fallback index 0 would be out of range, so the image keeps
    // what it shows.
    if (!target || pictures.empty()) return;
    if (index < 0 || index >= static_cast<int>(pictures.size())) {
        Log::Warning("No picture " + std::to_string(index) + "; showing the first");
        index = 0;
    }
    target->sprite = pictures[index];
}

}  // namespace

// ---------------- the pause panel ----------------

void UIController::OnPressPause() {
    PlayClickSound();
    if (AdsMediationManager* ads = AdsMediationManager::instance; ads && ads->CanShowInterstitial())
        ads->ShowInterstitial();
    // Settings and store view are closed first, so that one left open earlier does not cover the
    // pause panel.
    DisableSettingPanel();
    if (IAPUiManager::instance) IAPUiManager::instance->HideStoreView();
    Show(pausePanel, true);
    Fire("OnPausePrs");
}

void UIController::OnPressResume() {
    PlayClickSound();
    Show(pausePanel, false);
    engine::Time::SetTimeScale(1);
    if (AdsMediationManager* ads = AdsMediationManager::instance) {
        if (ads->CanShowInterstitial() && GameController::instance) GameController::instance->ResetAdsTimer();
        ads->ShowInterstitial();
    }
    Fire("OnResumePrs");
}

// Leaves the pause as OnPressResume does, but without asking for an interstitial.
void UIController::OnClosePausePanel() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    Show(pausePanel, false);
    Fire("PauseP_close");
}

// Steps back one layer at a time: an open settings panel closes first, the next press closes the
// pause panel, and with neither open the game is paused.
void UIController::OnEscapePressed() {
    engine::GameObject* pause = pausePanel.Get();
    if (!pause || !pause->activeInHierarchy()) {
        // Escape pauses only the game on foot or at the wheel, not over another panel.
        engine::GameObject* pc = pcClickPanel.Get();
        if (pc && pc->activeInHierarchy()) return;
        OnPressPause();
    } else if (settingPanel && settingPanel->activeInHierarchy()) {
        DisableSettingPanel();
    } else {
        OnClosePausePanel();
    }
}

void UIController::OnPressHome() {
    // Further presses while the progress is being saved must not start a second save and a second
    // scene load.
    if (isGoingHome) return;
    isGoingHome = true;
    engine::Time::SetTimeScale(1);
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(true, "Saving Progress...");
    GameController* game = GameController::instance;
    // A pass under way (its closing notice included) drops this one: it is made again after it.
    const bool saveDropped = game && game->isSavingData;
    // The running state was read before this call, because afterwards the flag could stand for the
    // pass started here.
    if (game) game->SaveData(true);
    PlayClickSound();
    Fire("OnHomePrs");
    // The city goes once the last save has read where the truck stands.
    if (!saveDropped && RegionManager::instance)
        RegionManager::instance->DespawnRegion(RegionManager::instance->currentRegionId);
    StartRoutine(LoadHome(saveDropped));
}

// Waits until no save pass is running and then loads the home scene. With saveAgain, the press
// came during another pass, so it waits for that one, saves again, removes the region and waits
// once more.
engine::Routine UIController::LoadHome(bool saveAgain) {
    co_await engine::NextFrame{};
    // Looks at GameController anew on each turn, so the wait also ends if the controller goes. The
    // pauses between turns are in real seconds and do not depend on the time scale.
    auto waitForPass = [] { return GameController::instance && GameController::instance->isSavingData; };
    while (waitForPass()) co_await engine::WaitRealSeconds{0.1f};
    if (saveAgain) {
        Log::Info("Home: a save pass was running; saving again for leaving");
        if (GameController::instance) GameController::instance->SaveData(true);
        // OnPressHome held this back when its save was dropped, so that the repeated save could
        // still read where the truck stands.
        if (RegionManager::instance) RegionManager::instance->DespawnRegion(RegionManager::instance->currentRegionId);
        co_await engine::NextFrame{};
        while (waitForPass()) co_await engine::WaitRealSeconds{0.1f};
    }
    // Reached only when no pass is running, so the scene is not taken away while one still reads
    // it.
    engine::Runtime::Current().LoadScene(0);
}

engine::Routine UIController::InitializedPauseSettingPanel() {
    co_await engine::NextFrame{};
    // Blank first: a missing truck or car leaves its fields empty rather than the scene's text.
    for (auto* text : {&SelectVehicleName, &selectedVehicleChasis, &selectedVehicleEngine, &selectedVehicleTorque})
        SetText(*text, "");
    GameManager* manager = GameManager::instance;
    // Null both without a manager and for an unknown truck; the two lines then stay blank.
    if (auto truck = manager ? manager->GetVehicle(manager->currentSelectedTruck) : nullptr) {
        SetText(SelectVehicleName, truck->vehicleName);
        SetText(selectedVehicleChasis, truck->vehicleChasis);
    }
    VehicleController* driving = VehicleController::instance;
    if (engine::vehicle::CarController* car = driving ? driving->currentCarController.Get() : nullptr) {
        // The power line shows the top speed, as the truck cards do.
        SetText(selectedVehicleEngine, std::to_string(static_cast<int>(car->maxspeed)) + " HP");
        // The cast cuts the fraction off: a torque of 349.8 shows as "349 NM".
        SetText(selectedVehicleTorque, std::to_string(static_cast<int>(car->maxEngineTorque)) + " NM");
    }
    co_await engine::NextFrame{};
    // Fetched only after the second wait, so the pointer is not held across a frame in which the
    // record could be replaced.
    if (PlayerData* p = Player()) {
        SetText(userNameText, p->playerName);
        ShowProfileLevel();
        SetText(comapnyNameText, p->companyName);
        SetPicture(userAvatarImage, profileAvatars, p->avatarIndex);
        SetPicture(companyAvatarImage, compnayLogoAvatars, p->companyLogoIndex);
    }
}

void UIController::ShowProfileLevel() {
    const PlayerData* p = Player();
    if (!p) return;
    // Without a manager or a translation the word falls back to "LEVEL", so level 7 reads "LEVEL
    // 7".
    std::string word = LocalizationManager::instance ? LocalizationManager::instance->LocalizeText("LEVEL") : "";
    SetText(userLevelText, (word.empty() ? "LEVEL" : word) + " " + std::to_string(p->playerLevel));
    // The fixer works on the finished line, so it has to run after the word and the number have
    // been put together.
    if (engine::ui::Text* text = userLevelText.Get())
        if (ArabicFix* fixer = text->GetComponent<ArabicFix>()) fixer->FixText(text->text);
}

// ---------------- the language list ----------------

engine::Routine UIController::InitializedLocalizedPanel() {
    co_await engine::NextFrame{};
    const std::vector<std::string>* languages = nullptr;
    // Looks again each frame until the list is there, with no time limit; the manager itself may
    // also appear late.
    while (!(languages = LocalizationManager::instance ? LocalizationManager::instance->GetLanguagesList() : nullptr))
        co_await engine::NextFrame{};
    engine::GameObject* container = lanaguageContainer.Get();
    if (!container || languageBtnRef.empty()) {
        Log::Warning("Settings language tab has no button container or template");
        co_return;
    }
    const std::vector<std::string> names = *languages;  // the table may be read again meanwhile
    const PlayerData* p = Player();
    // The position in the list is the language's number: it is compared with selectedLanguage here
    // and handed to OnLanguageSelected on a tap.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        engine::GameObject* made = engine::Runtime::Current().Instantiate(languageBtnRef, &container->transform());
        if (!made) continue;
        made->name = names[i];
        if (engine::Transform* label = made->transform().GetChild(0))
            if (auto* localizer = label->gameObject().GetComponent<LocalizeText>()) localizer->UpdateText(names[i]);
        // The listener keeps only the number and finds the HUD when tapped, so it does nothing if
        // the HUD has gone by then.
        if (auto* button = made->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([i] {
                if (UIController::instance) UIController::instance->OnLanguageSelected(i);
            });
        languageButtons.push_back(made);
        if (p && p->selectedLanguage == i)
            Look(made->GetComponent<engine::ui::Image>(), selectedLanguageSprite, selectedTabBtnColor);
    }
    co_await engine::NextFrame{};
}

void UIController::OnLanguageSelected(int index) {
    PlayClickSound();
    if (index < 0 || index >= static_cast<int>(languageButtons.size())) {
        Log::Warning("No language button " + std::to_string(index));
        return;
    }
    // All buttons are reset before one is marked, so it does not matter which was marked before.
    // Entries whose button is gone are passed over.
    for (auto& button : languageButtons)
        if (button) Look(button->GetComponent<engine::ui::Image>(), unSelectedLanguageSprite, unSelectedTabBtnColor);
    if (languageButtons[index])
        Look(languageButtons[index]->GetComponent<engine::ui::Image>(), selectedLanguageSprite, selectedTabBtnColor);
    PlayerData* p = Player();
    // Comes after the marking, so a tap on the current language redraws the buttons but does not
    // localize again.
    if (!p || index == p->selectedLanguage) return;
    // Must be stored before SetLocalization, which takes the language from the record and not from
    // an argument.
    p->selectedLanguage = index;
    SetLocalization(false);
    // This line is put together from a translated word and a number, so it is built again once the
    // new language is in force.
    ShowProfileLevel();
    if (GameManager* manager = GameManager::instance; manager && manager->availableLanguages)
        ShowDropdownCaption(*manager->availableLanguages, index);
}

void UIController::SetLocalization(bool sceneUpdated) {
    PlayerData* p = Player();
    if (LocalizationManager::instance && p)
        LocalizationManager::instance->OnUpdateLocalization(p->selectedLanguage, sceneUpdated);
}

// ---------------- the settings panel ----------------

void UIController::EnableSettingPanel() {
    PlayClickSound();
    if (IAPUiManager::instance) IAPUiManager::instance->HideStoreView();
    Show(jobSelectionPanel, false);
    Show(settingPanel, true);
    Show(pausePanel, true);
    // Always starts on the driving controls, which also brings the marked button in line with the
    // kit's layout.
    OnSettingPanelTabOpen(kDrivingControlsTab);
}

// The pause panel stays as it is, so the player comes back to it.
void UIController::DisableSettingPanel() {
    PlayClickSound();
    Show(settingPanel, false);
}

void UIController::OnSettingPanelTabOpen(int tab) {
    PlayClickSound();
    // Runs over the buttons. There may be fewer pages than buttons, hence the separate bound for
    // them.
    for (size_t i = 0; i < settingPanelTabBtn.size(); ++i) {
        if (i < setingPanelTabs.size()) Show(setingPanelTabs[i], false);
        Look(settingPanelTabBtn[i], unSelectedTabBtnSprite, unSelectedTabBtnColor);
    }
    // An id out of range leaves all the buttons unmarked after the reset above.
    if (tab >= 0 && tab < static_cast<int>(settingPanelTabBtn.size()))
        Look(settingPanelTabBtn[tab], selectedTabBtnSprite, selectedTabBtnColor);
    if (tab >= 0 && tab < static_cast<int>(setingPanelTabs.size())) Show(setingPanelTabs[tab], true);
    if (tab != kDrivingControlsTab || !VehicleKit::instance) return;
    // Taken from the kit and not from the saved preference, so the mark shows the layout in force
    // now.
    ControlsLayout layout = VehicleKit::instance->controls.layout;
    Log::Info(std::string("MobileController Setting Enum: ") + engine::vehicle::ToString(layout));
    Log::Info("Index Used: " + std::to_string(static_cast<int>(layout)));
    // The layout's number serves as the button index, so the order of ControlsLayout must stay 0
    // wheel, 1 touch buttons, 2 tilt.
    SetCurrentMobileControllBtn(static_cast<int>(layout));
}

void UIController::SetCurrentMobileControllBtn(int choice) {
    // A damaged preference or record must not pick a button that is not there.
    if (choice < 0 || choice >= kChoices) {
        Log::Warning("No driving-control choice " + std::to_string(choice) + "; using the steering wheel");
        choice = 0;
    }
    for (const auto& button : mobileControllerButtons) Look(button, unSelectedTabBtnSprite, unSelectedTabBtnColor);
    if (choice < static_cast<int>(mobileControllerButtons.size()) && mobileControllerButtons[choice]) {
        Log::Info("Selected Button name: " + mobileControllerButtons[choice]->gameObject().name);
        Look(mobileControllerButtons[choice], selectedTabBtnSprite, selectedTabBtnColor);
    }
    // Applied even when the choice has no button to mark, so the controls do not depend on the
    // panel being complete.
    if (VehicleKit::instance) VehicleKit::instance->controls.layout = static_cast<ControlsLayout>(choice);
}

void UIController::OnStreeingWheelClicked() { ChooseDrivingControls(0); }
void UIController::OnButtonsControlClicked() { ChooseDrivingControls(1); }
void UIController::OnTiltControlClicked() { ChooseDrivingControls(2); }

// The one path for the three buttons: shows the matching on-screen controls, marks the button and
// sets the kit's layout, reports the event and saves the choice.
void UIController::ChooseDrivingControls(int choice) {
    struct Choice {
        bool wheelShown, buttonsShown;
        const char* event;
    };
    // The rows are in the order of the choice number, so a new choice needs a row here and a
    // higher kChoices.
    static constexpr Choice kChoiceTable[kChoices] = {
        {true, false, "SteeringWh_Controller"}, {false, true, "Buttons_Controller"}, {false, false, "Gyro_Controller"}};
    PlayClickSound();
    // Corrected before the table is read, so the index is in range and the value saved at the end
    // is one of 0, 1 or 2.
    if (choice < 0 || choice >= kChoices) choice = 0;
    const Choice& c = kChoiceTable[choice];
    Show(streeringWheelContainer, c.wheelShown);
    // This container goes with the touch buttons, choice 1. Tilt, choice 2, hides both containers.
    Show(tiltContainer, c.buttonsShown);
    SetCurrentMobileControllBtn(choice);
    if (GameManager::instance) GameManager::instance->CallFireBase(c.event);
    engine::Prefs::SetInt("MobileController", choice);
}
