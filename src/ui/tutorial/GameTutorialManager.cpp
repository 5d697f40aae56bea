#include "ui/tutorial/GameTutorialManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

GameTutorialManager* GameTutorialManager::instance = nullptr;

void GameTutorialManager::Awake() {
    RegisterSingleInstance(this, instance, false);
}

void GameTutorialManager::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

// Stand-in bodies until the tutorial is built.
void GameTutorialManager::OnSubTaskComplete(const std::string&, const std::string&, const std::string&, Action) {}
void GameTutorialManager::OnActionBtnPressed(const std::string& actionId, Action) {
    reportedActions.push_back(actionId);
}
void GameTutorialManager::SetSubTaskToComplete(const std::string&, const std::string&, bool) {}
bool GameTutorialManager::IsAreaTutorialComplete(const std::string& areaId) const {
    return !openAreas.contains(areaId);
}
bool GameTutorialManager::IsAreaTutorialComplete(const std::string& areaId, const std::string&,
                                                 const std::string&) const {
    return !openAreas.contains(areaId);
}
void GameTutorialManager::CheckToDisplayTutorial() {}
void GameTutorialManager::SetAreaTutorialToShow(const std::string&) {}
void GameTutorialManager::MarkPreviousTasksComplete(const std::string&, const std::string&) {}
void GameTutorialManager::SetAreaTaskToIncomplete(const std::string&, const std::string&) {}
void GameTutorialManager::SetTutorialAreasToComplete(int) {}
void GameTutorialManager::CheckTutorialPaintBoxes() {}
void GameTutorialManager::OnTutorialInstructionTapped() {}
void GameTutorialManager::OnTutorialInstructionRead(const std::string&) {}
engine::Routine GameTutorialManager::InitializeTutorial() { co_return; }
void GameTutorialManager::SaveTutorialData(bool) {}
void GameTutorialManager::SetCutOutImageToTarget(engine::ui::RectTransform*) {}
void GameTutorialManager::SetHandAnimToTarget(engine::ui::RectTransform*, const std::string&, bool) {}
void GameTutorialManager::UpdateTargetPointer(engine::Transform*, bool) {}
void GameTutorialManager::UpdateHandPointTarget(engine::ui::RectTransform*, const std::string&, bool, bool) {}

MOTEL_REGISTER_COMPONENT(GameTutorialManager);
