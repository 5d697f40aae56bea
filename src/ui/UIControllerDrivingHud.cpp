// The driving HUD of the gameplay HUD: the job-selection panel, the engine-start button, the
// driving controls panel and dashboard, the wheel or button containers of the chosen layout, and
// the driving buttons (handbrake, horn, camera, getting out, trailer, the extra-buttons panel).
#include "core/GameManager.h"
#include "core/SoundController.h"
#include "ui/UIController.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleController.h"

// Only swaps the panels: the rows are built by InitializeJobsPanel, so this shows whatever list
// was built last.
void UIController::OnGetAJobsBtnClicked() {
    PlayClickSound();
    Show(pausePanel, false);
    Show(jobSelectionPanel, true);
}

void UIController::DisbaleJobSelectionPanel() {
    PlayClickSound();
    Show(pausePanel, false);
    Show(jobSelectionPanel, false);
}

void UIController::EnableEngineStartBtn(bool show) {
    if (engineStartButton) engineStartButton->gameObject().SetActive(show);
}

// The switch to driving is in TakeTheWheel, which can be called without the click sound or the
// EngineStarted event.
void UIController::OnEngineStartBtnPressed() {
    PlayClickSound();
    TakeTheWheel();
    if (GameManager::instance) GameManager::instance->CallFireBase("EngineStarted");
}

// The camera changes only if there is a VehicleController, but the HUD changes either way: the
// start button goes, and the driving controls and dashboard appear.
void UIController::TakeTheWheel() {
    if (VehicleController::instance) VehicleController::instance->EnableVehicleCamera();
    EnableEngineStartBtn(false);
    EnableVehicelController(true);
    EnableDashBoard(true);
}

void UIController::EnableVehicelController(bool show) { Show(vechicleControllerPanel, show); }

void UIController::EnableDashBoard(bool show) { Show(dashboardRef, show); }

// tiltContainer follows the buttons flag. The pairs hold pointers to the handles, and a container
// that is not there is skipped.
void UIController::ShowDrivingControlContainers(bool wheel, bool buttons) {
    // Only a change of state: the layouts apply every frame.
    for (auto [container, show] : {std::pair{&streeringWheelContainer, wheel}, std::pair{&tiltContainer, buttons}})
        if (engine::GameObject* o = container->Get(); o && o->activeSelf() != show) o->SetActive(show);
}

// Only shows the reminder and changes nothing on the vehicle; ReleaseHandbrake is what lets the
// brake go.
void UIController::CheckHandBrake() {
    if (VehicleController::instance && VehicleController::instance->CheckHandBrakeApllied())
        DisplayInstructions("Release Handbrake");
}

void UIController::ReleaseHandbrake() {
    PlayClickSound();
    if (VehicleController::instance) VehicleController::instance->DisableHandeBrake();
}

// Needs a current car controller as well as a SoundController, and plays no click sound of its
// own.
void UIController::OnHornButtonClicked() {
    if (VehicleController::instance && VehicleController::instance->currentCarController && SoundController::instance)
        SoundController::instance->OnPlayHornSound("");
}

void UIController::OnCameraButtonClicked() {
    PlayClickSound();
    if (VehicleController::instance) VehicleController::instance->ChangeCamera();
}

void UIController::OnGetOutButtonClicked() {
    PlayClickSound();
    if (VehicleController::instance) VehicleController::instance->OnGetOutBtnPressed();
}

void UIController::OnDetacheTrailerButtonPress() {
    VehicleController* vehicles = VehicleController::instance;
    Vehicle* truck = vehicles ? vehicles->currentVehicle() : nullptr;
    // Both checks come before the click sound, so a press with no vehicle or no trailer attached
    // gives no sound and no event.
    if (!truck || !truck->isTrailerAttached) return;
    vehicles->DetachTrailer();
    PlayClickSound();
    if (GameManager::instance) GameManager::instance->CallFireBase("TrailerDetached");
}

void UIController::EnableShowButtonPanel() {
    Show(showAdditionalButtonPanel, true);
    if (additionalPanelBtn) additionalPanelBtn->interactable = false;
    // The method is named by this string, so renaming CloseAdditionalButtonPanel means changing it
    // here too. The button stays disabled until that call makes it interactable again.
    Invoke("CloseAdditionalButtonPanel", 5);
}

void UIController::CloseAdditionalButtonPanel() {
    Show(showAdditionalButtonPanel, false);
    if (additionalPanelBtn) additionalPanelBtn->interactable = true;
}
