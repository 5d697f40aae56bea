// The pause panel of the HUD (resume and close set the time scale back to 1) and the settings
// panel over it: its tabs and the driving-control choice (steering wheel, touch buttons or tilt),
// which the vehicle kit's on-screen controls follow and the preference "MobileController" keeps
// for the next game.
#include <string>

#include "core/GameManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/vehicle/VehicleKit.h"
#include "ui/UIController.h"

using engine::Log;
using engine::vehicle::ControlsLayout;
using engine::vehicle::VehicleKit;

namespace {

constexpr int kDrivingControlsTab = 2;
constexpr int kChoices = 3;  // steering wheel, touch buttons, tilt

// A tab or choice button: its background picture and its label (child 0) colour.
void Look(const engine::Handle<engine::ui::Image>& button, const std::string& sprite, engine::Color label) {
    engine::ui::Image* image = button.Get();
    if (!image) return;
    image->sprite = sprite;
    engine::Transform* child = image->transform().GetChild(0);
    engine::ui::Text* text = child ? child->gameObject().GetComponentInChildren<engine::ui::Text>() : nullptr;
    if (text) text->color = label;
}

}  // namespace

// ---------------- the pause panel ----------------

void UIController::OnPressPause() {
    PlayClickSound();
    Show(pausePanel, true);
}

void UIController::OnPressResume() {
    PlayClickSound();
    Show(pausePanel, false);
    engine::Time::SetTimeScale(1);
}

void UIController::OnClosePausePanel() {
    PlayClickSound();
    engine::Time::SetTimeScale(1);
    Show(pausePanel, false);
}

engine::Routine UIController::InitializedPauseSettingPanel() { co_return; }

engine::Routine UIController::InitializedLocalizedPanel() { co_return; }

// ---------------- the settings panel ----------------

void UIController::EnableSettingPanel() {
    PlayClickSound();
    Show(jobSelectionPanel, false);
    Show(settingPanel, true);
    Show(pausePanel, true);
    OnSettingPanelTabOpen(kDrivingControlsTab);
}

void UIController::DisableSettingPanel() {
    PlayClickSound();
    Show(settingPanel, false);
}

void UIController::OnSettingPanelTabOpen(int tab) {
    PlayClickSound();
    for (size_t i = 0; i < settingPanelTabBtn.size(); ++i) {
        if (i < setingPanelTabs.size()) Show(setingPanelTabs[i], false);
        Look(settingPanelTabBtn[i], unSelectedTabBtnSprite, unSelectedTabBtnColor);
    }
    if (tab >= 0 && tab < static_cast<int>(settingPanelTabBtn.size()))
        Look(settingPanelTabBtn[tab], selectedTabBtnSprite, selectedTabBtnColor);
    if (tab >= 0 && tab < static_cast<int>(setingPanelTabs.size())) Show(setingPanelTabs[tab], true);
    if (tab != kDrivingControlsTab || !VehicleKit::instance) return;
    ControlsLayout layout = VehicleKit::instance->controls.layout;
    Log::Info(std::string("MobileController Setting Enum: ") + engine::vehicle::ToString(layout));
    Log::Info("Index Used: " + std::to_string(static_cast<int>(layout)));
    SetCurrentMobileControllBtn(static_cast<int>(layout));
}

void UIController::SetCurrentMobileControllBtn(int choice) {
    if (choice < 0 || choice >= kChoices) {
        Log::Warning("No driving-control choice " + std::to_string(choice));
        return;
    }
    for (const auto& button : mobileControllerButtons) Look(button, unSelectedTabBtnSprite, unSelectedTabBtnColor);
    if (choice < static_cast<int>(mobileControllerButtons.size()) && mobileControllerButtons[choice]) {
        Log::Info("Selected Button name: " + mobileControllerButtons[choice]->gameObject().name);
        Look(mobileControllerButtons[choice], selectedTabBtnSprite, selectedTabBtnColor);
    }
    if (VehicleKit::instance) VehicleKit::instance->controls.layout = static_cast<ControlsLayout>(choice);
}

void UIController::OnStreeingWheelClicked() { ChooseDrivingControls(0); }
void UIController::OnButtonsControlClicked() { ChooseDrivingControls(1); }
void UIController::OnTiltControlClicked() { ChooseDrivingControls(2); }

void UIController::ChooseDrivingControls(int choice) {
    struct Choice {
        bool wheelShown, buttonsShown;
        const char* event;
    };
    static constexpr Choice kChoiceTable[kChoices] = {
        {true, false, "SteeringWh_Controller"}, {false, true, "Buttons_Controller"}, {false, false, "Gyro_Controller"}};
    PlayClickSound();
    const Choice& c = kChoiceTable[choice];
    Show(streeringWheelContainer, c.wheelShown);
    Show(tiltContainer, c.buttonsShown);
    SetCurrentMobileControllBtn(choice);
    if (GameManager::instance) GameManager::instance->CallFireBase(c.event);
    engine::Prefs::SetInt("MobileController", choice);
}
