/*
 * Takes the player through a list of objectives one at a time, counting reported tasks, paying
 * rewards and keeping the position for saving. InitializeData has to finish before progress can be
 * saved; it reads the saved index and counts and fits them to the authored tasks. OnPerformTask
 * then raises a count, and the last finished task leads through OnObjectiveComplete to
 * SetNewObjective, which opens the next entry. While an objective is current, the saved index,
 * currentObjective and the task entries describe the same one and have to change together.
 */
#include "core/GameObjectiveManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/Hud.h"
#include "core/ObjectivesPanel.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

GameObjectiveManager* GameObjectiveManager::instance = nullptr;

void GameObjectiveManager::Awake() {
    instance = this;
    // A list authored in the scene wins over the folder. Entries are copied, so completion flags
    // set later do not touch the loaded assets.
    if (gameObjectives.empty() && !objectivesFolder.empty())
        for (const auto& objective : engine::resources::LoadAll<GameObjective>(objectivesFolder))
            gameObjectives.push_back(*objective);
}

void GameObjectiveManager::OnDestroy() {
    // A later instance may already hold the pointer, so only the current holder clears it.
    if (instance == this) instance = nullptr;
}

engine::Routine GameObjectiveManager::InitializeData() {
    co_await engine::NextFrame{};
    std::shared_ptr<ObjectivesSavableData> saved;
    if (PlayServicesManager::instance)
        saved = PlayServicesManager::instance->FetchData<ObjectivesSavableData>("ObjectivesData");
    objectiveData = saved ? saved : std::make_shared<ObjectivesSavableData>();
    const int index = objectiveData->sequentialObjectiveIndex;
    currentObjective = nullptr;
    if (index >= 0 && index < static_cast<int>(gameObjectives.size())) {
        // This points into gameObjectives, so adding or removing entries there could leave it
        // dangling.
        currentObjective = &gameObjectives[index];
        MatchProgressToTasks();
    }
    isDataInitialized = true;
    if (GameController::instance) {
        // The action may run after this component is gone, so it captures a handle and tests it on
        // each run.
        engine::Handle<GameObjectiveManager> self(this);
        GameController::instance->AddSavingAction([self](bool) {
            if (self) self->SaveObjectivesData();
        });
    }
}

void GameObjectiveManager::MatchProgressToTasks() {
    // Built apart from the old list, which ProgressOf still reads inside the loop. Saved ids that
    // the objective no longer has are dropped.
    std::vector<ObjectiveSavableTask> matched;
    for (const ObjectiveTask& task : currentObjective->objectiveTasks) {
        ObjectiveSavableTask entry{task.taskId, 0, false};
        if (const ObjectiveSavableTask* saved = ProgressOf(task.taskId)) {
            // With 5 required, a saved 7 becomes 5 and done, while a saved 3 stays open; the saved
            // flag itself is not consulted. The inner max keeps clamp's upper bound at 0 or more,
            // as a bound below the lower one is undefined behaviour.
            entry.taskCount = std::clamp(saved->taskCount, 0, std::max(task.requiredAmount, 0));
            entry.taskCompleted = entry.taskCount >= task.requiredAmount;
        }
        matched.push_back(entry);
    }
    objectiveData->currentObjectiveTasks = std::move(matched);
}

// The pointer refers to an element of the vector, so it must not be used after entries are added,
// cleared or replaced.
ObjectiveSavableTask* GameObjectiveManager::ProgressOf(const std::string& taskId) {
    for (ObjectiveSavableTask& entry : objectiveData->currentObjectiveTasks)
        if (entry.taskId == taskId) return &entry;
    return nullptr;
}

void GameObjectiveManager::SetNewObjective() {
    if (currentObjective && !currentObjective->isObjectiveCompleted) {
        // Saved progress that meets every amount already (the objective asks less now) ends it,
        // or no report could.
        const auto& tasks = objectiveData->currentObjectiveTasks;
        // all_of is true for an empty list; the first test keeps an objective without task entries
        // from completing here.
        if (!tasks.empty() && std::all_of(tasks.begin(), tasks.end(), [](const auto& t) { return t.taskCompleted; }))
            OnObjectiveComplete();
        return;
    }
    if (!currentObjective && objectiveData->sequentialObjectiveIndex < 0) objectiveData->sequentialObjectiveIndex = 0;
    const int index = objectiveData->sequentialObjectiveIndex;
    if (index >= 0 && index < static_cast<int>(gameObjectives.size())) {
        currentObjective = &gameObjectives[index];
        currentObjective->isObjectiveCompleted = false;
        objectiveData->currentObjectiveTasks.clear();
        for (const ObjectiveTask& task : currentObjective->objectiveTasks)
            objectiveData->currentObjectiveTasks.push_back({task.taskId, 0, false});
    } else {
        // Every objective is done: nothing is current and the list shows no rows.
        currentObjective = nullptr;
        objectiveData->currentObjectiveTasks.clear();
    }
    ObjectivesPanel::Get().OnUpdateNewObjective(currentObjective, objectiveData->currentObjectiveTasks);
}

void GameObjectiveManager::OnPerformTask(const std::string& taskId) {
    if (!currentObjective) return;
    auto& tasks = currentObjective->objectiveTasks;
    auto task = std::find_if(tasks.begin(), tasks.end(), [&](const ObjectiveTask& t) { return t.taskId == taskId; });
    if (task == tasks.end()) return;
    // Ids that the current objective does not contain have already returned, so a new entry below
    // always belongs to one of its tasks.
    ObjectiveSavableTask* progress = ProgressOf(taskId);
    if (!progress) {
        // A task the saved progress did not know of starts from zero.
        objectiveData->currentObjectiveTasks.push_back({taskId, 0, false});
        progress = &objectiveData->currentObjectiveTasks.back();
    }
    // Further reports of a finished task change nothing, so with 3 required the count stops at 3.
    if (progress->taskCompleted) return;
    ++progress->taskCount;
    const bool reached = progress->taskCount >= task->requiredAmount;
    if (reached) progress->taskCompleted = true;
    // The row is updated before the completion check, because completing the objective clears the
    // list that progress points into.
    ObjectivesPanel::Get().OnPerformTask(*task, *progress);
    if (!reached) return;
    const auto& all = objectiveData->currentObjectiveTasks;
    if (std::all_of(all.begin(), all.end(), [](const ObjectiveSavableTask& t) { return t.taskCompleted; }))
        OnObjectiveComplete();
}

void GameObjectiveManager::OnObjectiveComplete() {
    if (!currentObjective) return;
    // Rewards are read from currentObjective, so they are paid before SetNewObjective moves it on.
    ApplyReward();
    // Without this flag SetNewObjective would find the same finished tasks, call back here and pay
    // again.
    currentObjective->isObjectiveCompleted = true;
    engine::Log::Info("Objective completed: " + currentObjective->objectiveId);
    // With three objectives the index runs from 0 to 3 and stays there; 3 means all are done, and
    // a fourth objective added later would be picked up at that position.
    if (objectiveData->sequentialObjectiveIndex < static_cast<int>(gameObjectives.size()))
        ++objectiveData->sequentialObjectiveIndex;
    SetNewObjective();
}

void GameObjectiveManager::ApplyReward() {
    if (!currentObjective) return;
    PlayerDataManager* player = PlayerDataManager::instance;
    for (const ObjectiveReward& reward : currentObjective->rewards) {
        switch (reward.rewardType) {
            case ObjectiveRewardType::Cash:
                if (player) player->UpdateCash(reward.rewardAmount);
                Hud::Get().UpdateCurrency(reward.rewardAmount);
                break;
            case ObjectiveRewardType::Blitz:
                if (player) player->UpdateBlitz(reward.rewardAmount);
                Hud::Get().UpdateBlitz(reward.rewardAmount);
                break;
            default: break;  // employees, vehicles, tutorials and items are not granted
        }
    }
}

void GameObjectiveManager::SaveObjectivesData() {
    // Before loading, objectiveData is only the empty default, and storing it could replace real
    // progress.
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddFileInGameData("ObjectivesData", objectiveData);
}

std::string ObjectiveTaskRowText(const std::string& localizedDescription, const ObjectiveTask& task,
                                 const ObjectiveSavableTask& progress, bool rightToLeft) {
    // A count of 2 out of 5 gives "(2/5)" inside red colour tags; once the task is completed the
    // tags are left out.
    std::string counter = "(" + std::to_string(progress.taskCount) + "/" + std::to_string(task.requiredAmount) + ")";
    if (!progress.taskCompleted) counter = "<color=red>" + counter + "</color>";
    return rightToLeft ? counter + " " + localizedDescription : localizedDescription + " " + counter;
}

MOTEL_REGISTER_COMPONENT(GameObjectiveManager, MOTEL_METHOD(GameObjectiveManager, SetNewObjective),
                         MOTEL_METHOD(GameObjectiveManager, OnPerformTask));
