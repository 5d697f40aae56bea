#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "services/ServicesHost.h"
#include "ui/MainMenu.h"

// The first-run quality panel: the detected level is recommended and chosen; closing it applies
// the level whose toggle is on.

namespace {

PlayerData* Player() { return PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr; }

const char* LevelName(int level) { return level == 1 ? "Low" : level == 2 ? "Medium" : "High"; }

}  // namespace

bool MainMenu::QualityPanelPending() const {
    const PlayerData* p = Player();
    return p && !p->qualityPnlDisplayed && qualityPanel;
}

void MainMenu::DisplayInitialQualityPanel() {
    PlayerData* p = Player();
    engine::GameObject* panel = qualityPanel.Get();
    if (!p || !panel) return;
    p->qualityPnlDisplayed = true;
    if (GameManager::instance) GameManager::instance->CallFireBase("InitQltyPnlDsply");
    panel->SetActive(true);
    if (engine::ui::Text* line = qltyInsText.Get())
        ServicesHost::Get().ShowLocalizedText(*line, std::string("We recommend the ") +
                                                         LevelName(p->selectedQualitySettings) +
                                                         " quality settings for your device");
    // Without notifying: showing the recommendation is not a choice. The group lets every toggle
    // go off meanwhile, so that a level outside the list shows none chosen.
    engine::ui::ToggleGroup* group = !qltyToggles.empty() && qltyToggles[0] ? qltyToggles[0]->group.Get() : nullptr;
    const bool allowed = group && group->allowSwitchOff;
    if (group) group->allowSwitchOff = true;
    for (int i = 0; i < static_cast<int>(qltyToggles.size()); ++i)
        if (engine::ui::Toggle* toggle = qltyToggles[i].Get())
            toggle->SetIsOnWithoutNotify(p->selectedQualitySettings == i + 1);
    if (group) group->allowSwitchOff = allowed;
}

void MainMenu::OnCloseQltyPnael() {
    if (engine::GameObject* panel = qualityPanel.Get()) panel->SetActive(false);
    int choice = -1;
    for (int i = 0; i < static_cast<int>(qltyToggles.size()) && choice < 0; ++i)
        if (qltyToggles[i] && qltyToggles[i]->isOn()) choice = i;
    GameManager* game = GameManager::instance;
    if (game) game->CallFireBase("InitQltyPnlCls_" + std::to_string(choice));
    const PlayerData* p = Player();
    if (choice < 0) {
        engine::Log::Info("Quality panel closed with no choice; the quality stays");
        return;
    }
    if (game && p && choice + 1 != p->selectedQualitySettings) game->OnChangeQualityFromInitialPanel(choice);
}
