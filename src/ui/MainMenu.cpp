#include "ui/MainMenu.h"

#include "core/GameManager.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

MainMenu* MainMenu::instance = nullptr;

void MainMenu::Awake() { instance = this; }

void MainMenu::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

void MainMenu::Start() {
    if (GameManager::instance) StartRoutine(GameManager::instance->InitializeGameData());
}

void MainMenu::InitializeMenu() {
    if (GameManager::instance) GameManager::instance->EnableLoadingScreen(false, "");
}

void MainMenu::OnClickGarageButton() {
    if (auto* panel = mainMenuPanel.Get()) panel->SetActive(false);
    if (auto* panel = vehicleSelectionPanel.Get()) panel->SetActive(true);
    if (GameManager::instance) GameManager::instance->CallFireBase("Garage_Btn", "", 1);
}

MOTEL_REGISTER_COMPONENT(MainMenu, MOTEL_METHOD(MainMenu, OnClickGarageButton));
