/*
 * Switches between the sub-tabs, keeping currentSelectedTab as the one whose panel is open. Start
 * prepares each page and puts its sub-tab in the normal look; a press then runs through
 * SelectManagementTab, which resets the old sub-tab, shows the new one and brings its page up to
 * date. OnLeveUpgrade refreshes the open page without switching.
 */
#include "ui/panels/ManagementTabUIManager.h"

#include "core/SoundController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/ui/Button.h"
#include "ui/localization/LocalizeText.h"

ManagementTabUIManager* ManagementTabUIManager::instance = nullptr;

// The index picks both sprite and colour; a list too short for it leaves the present look. The
// button stays pressable even when selected, because pressing the open sub-tab refreshes its page.
void ManagementTabs::Look(size_t index, bool panelShown) {
    if (tabBtn) {
        if (index < tabSprites.size()) tabBtn->sprite = tabSprites[index];
        if (auto* button = tabBtn->gameObject().GetComponent<engine::ui::Button>()) button->interactable = true;
    }
    if (tabNameText && index < tabNameColors.size()) tabNameText->color = tabNameColors[index];
    if (tabPanel) tabPanel->SetActive(panelShown);
}

void ManagementTabs::ResetTab() {
    ShowLocalizedText(tabNameText.Get(), tabName);
    Look(0, false);
}

void ManagementTabs::SelectTab() { Look(1, true); }

void ManagementTabUIManager::Awake() { RegisterSingleInstance(this, instance, false); }
void ManagementTabUIManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// The pages must be ready before the PC panel can first open the tab.
void ManagementTabUIManager::Start() {
    // A duplicate that lost the registration must not initialize the pages.
    if (instance == this) StartRoutine(InitializeManagementTabs());
}

engine::Routine ManagementTabUIManager::InitializeManagementTabs() {
    for (size_t i = 0; i < managementTabs.size(); ++i) {
        if (ManagementTabUI* page = managementTabs[i].tabUI.Get()) page->InitializeTab();
        managementTabs[i].ResetTab();
        if (i % 3 == 2) co_await engine::NextFrame{};
    }
}

void ManagementTabUIManager::OnPressManagementTab(int id) {
    if (SoundController::instance) SoundController::instance->OnPlayInteractionSound(btnSound);
    SelectManagementTab(id);
}

void ManagementTabUIManager::SelectManagementTab(int id) {
    if (id < 0 || id >= static_cast<int>(managementTabs.size())) {
        engine::Log::Warning("Management tab " + std::to_string(id) + " does not exist; nothing selected");
        return;
    }
    // Pressing the open sub-tab only refreshes it: pop-ups are not reset and the page's first
    // button is not selected again.
    if (id == currentSelectedTab) {
        OnLeveUpgrade();
        return;
    }
    // The check also covers -1, the state before the first selection.
    if (currentSelectedTab >= 0 && currentSelectedTab < static_cast<int>(managementTabs.size()))
        managementTabs[currentSelectedTab].ResetTab();
    currentSelectedTab = id;
    ManagementTabs& tab = managementTabs[id];
    tab.SelectTab();
    if (ManagementTabUI* page = tab.tabUI.Get()) {
        page->ResetPopUpPanels();
        page->SetMangementTabBtns();
        page->OnSelectBtn(0);
    }
}

void ManagementTabUIManager::OnLeveUpgrade() {
    // Does nothing until a sub-tab has been selected, so callers need not check.
    if (currentSelectedTab < 0 || currentSelectedTab >= static_cast<int>(managementTabs.size())) return;
    if (ManagementTabUI* page = managementTabs[currentSelectedTab].tabUI.Get()) {
        page->SetMangementTabBtns();
        page->OnSetPanelBtns();
    }
}

MOTEL_REGISTER_COMPONENT(ManagementTabUIManager, MOTEL_METHOD(ManagementTabUIManager, OnPressManagementTab));
