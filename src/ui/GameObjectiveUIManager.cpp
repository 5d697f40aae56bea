/*
 * Turns the current objective into HUD rows and keeps their texts current. InitializeUI and
 * OnUpdateNewObjective both end in BuildRows, which fills a map from task id to row; OnPerformTask
 * finds its row in that map and rewrites only the text. Whether the box shows is worked out again
 * in LateUpdate from that map and the panels UIController holds.
 */
#include "ui/GameObjectiveUIManager.h"

#include "core/GameObjectiveManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "ui/ObjectiveTaskText.h"
#include "ui/UIController.h"

GameObjectiveUIManager* GameObjectiveUIManager::instance = nullptr;

namespace {

ObjectiveTaskText* RowText(engine::GameObject* row) {
    // The text component sits on the row's first child. A null row gives null, which the callers
    // take as nothing to write.
    engine::Transform* first = row ? row->transform().GetChild(0) : nullptr;
    return first ? first->gameObject().GetComponent<ObjectiveTaskText>() : nullptr;
}

bool Open(const engine::Handle<engine::GameObject>& panel) {
    const engine::GameObject* shown = panel.Get();
    // Tested through the hierarchy, so a panel that is active itself but sits under an inactive
    // parent counts as closed.
    return shown && shown->activeInHierarchy();
}

// The computer, the pause menu and the job list fill the screen below the top row, the box's
// corner included.
bool FullPanelOpen() {
    const UIController* hud = UIController::instance;
    return hud && (Open(hud->pcClickPanel) || Open(hud->pausePanel) || Open(hud->jobSelectionPanel));
}

}  // namespace

void GameObjectiveUIManager::Awake() {
    instance = this;
    ObjectivesPanel::Install(this);
}

void GameObjectiveUIManager::OnDestroy() {
    ObjectivesPanel::Uninstall(this);
    // Cleared only if it still points here, so destroying an older manager does not drop a newer
    // one.
    if (instance == this) instance = nullptr;
}

engine::Routine GameObjectiveUIManager::InitializeUI() {
    // The objective is looked up after this wait, so one that is set during the current frame is
    // still found.
    co_await engine::NextFrame{};
    GameObjectiveManager* objectives = GameObjectiveManager::instance;
    if (objectives && objectives->currentObjective)
        BuildRows(objectives->currentObjective, objectives->objectiveData->currentObjectiveTasks);
    else
        BuildRows(nullptr, {});
}

void GameObjectiveUIManager::OnUpdateNewObjective(const GameObjective* objective,
                                                  const std::vector<ObjectiveSavableTask>& tasks) {
    BuildRows(objective, tasks);
}

void GameObjectiveUIManager::BuildRows(const GameObjective* objective, const std::vector<ObjectiveSavableTask>& tasks) {
    engine::Runtime& runtime = engine::Runtime::Current();
    // The rows of the objective before go: a finished objective leaves no rows behind.
    for (auto& [id, row] : objectiveTasks)
        if (engine::GameObject* old = row.Get()) {
            // Hidden before it is destroyed, so the row leaves the screen without depending on
            // when the runtime carries out the destroy.
            old->SetActive(false);
            runtime.Destroy(old);
        }
    objectiveTasks.clear();
    engine::GameObject* container = objectiveTasksCntnrList.Get();
    if (objective && container && !tasks.empty()) {
        // The objective gives the order and the progress entries act as a filter: tasks A, B, C
        // with entries for C and A give rows A, then C.
        for (const ObjectiveTask& task : objective->objectiveTasks) {
            const ObjectiveSavableTask* progress = nullptr;
            for (const ObjectiveSavableTask& entry : tasks)
                if (entry.taskId == task.taskId) progress = &entry;
            if (!progress) continue;
            engine::GameObject* row = runtime.Instantiate(objectiveTaskTemplateRef, &container->transform());
            if (!row) {
                engine::Log::Warning("Objective row template missing: " + objectiveTaskTemplateRef);
                // Each further row would use the same template, so the loop ends here.
                break;
            }
            row->name = "Task_" + task.taskId;
            row->transform().localScale = {1, 1, 1};
            if (ObjectiveTaskText* text = RowText(row)) text->Show(task, *progress);
            objectiveTasks[task.taskId] = row;
        }
    }
    ShowBox();
}

void GameObjectiveUIManager::ShowBox() {
    engine::GameObject* box = objectiveCntnrAnim.Get();
    if (!box) return;
    const bool show = !objectiveTasks.empty() && !FullPanelOpen();
    // This runs every frame, so the box is touched only when its state has to change.
    if (box->activeSelf() != show) box->SetActive(show);
}

// The box waits under a full panel rather than showing cut off at its edge.
void GameObjectiveUIManager::LateUpdate() { ShowBox(); }

void GameObjectiveUIManager::OnPerformTask(const ObjectiveTask& task, const ObjectiveSavableTask& progress) {
    auto row = objectiveTasks.find(progress.taskId);
    // A task without a row, such as one that had no progress entry when the rows were built, is
    // ignored.
    if (row == objectiveTasks.end()) return;
    if (ObjectiveTaskText* text = RowText(row->second.Get())) text->Show(task, progress);
}

MOTEL_REGISTER_COMPONENT(GameObjectiveUIManager, MOTEL_METHOD(GameObjectiveUIManager, InitializeUI));
