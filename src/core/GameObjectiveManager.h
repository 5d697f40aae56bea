#pragma once
// The objectives: authored objectives worked through one after the other, each with counted
// tasks and cash or blitz rewards. Game events report task ids (OnPerformTask); the current
// objective's progress is saved under "ObjectivesData" and listed on the HUD (ObjectivesPanel).
#include <memory>
#include <string>
#include <vector>

#include "core/GameObjective.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class GameObjectiveManager : public engine::Component {
public:
    static GameObjectiveManager* instance;

    // ---- scene values ----
    // The folder of objective assets (one JSON file each, in file-name order); read when the
    // authored list is empty.
    std::string objectivesFolder;
    MOTEL_FIELDS(GameObjectiveManager, FIELD(objectivesFolder))

    // ---- state ----
    // The authored objectives, in order.
    std::vector<GameObjective> gameObjectives;
    std::shared_ptr<ObjectivesSavableData> objectiveData = std::make_shared<ObjectivesSavableData>();
    // The current objective, or null (none started, or every one done).
    GameObjective* currentObjective = nullptr;
    bool isDataInitialized = false;

    // Loading: the saved progress, the current objective, and the saving action. It starts no
    // objective. Needs the game-data dictionary loaded.
    engine::Routine InitializeData();
    // Moves on to the objective at the saved position when there is none or the current one is
    // complete, and shows it. After the last one there is none and the list is empty.
    void SetNewObjective();
    // One performance of a task of the current objective, matched by its id.
    void OnPerformTask(const std::string& taskId);
    void OnObjectiveComplete();
    // Grants the current objective's cash and blitz rewards (other kinds give nothing).
    void ApplyReward();
    // Puts the progress under "ObjectivesData", once loaded.
    void SaveObjectivesData();

    void Awake() override;
    void OnDestroy() override;

private:
    // The progress entry of a task id, or null.
    ObjectiveSavableTask* ProgressOf(const std::string& taskId);
    // One entry per task of the current objective, in task order, keeping the saved counts of
    // the ids it already had.
    void MatchProgressToTasks();
};

// The row text of a task: `localizedDescription` and its counter, "(count/amount)", red while the
// task is not done; the counter comes first for a right-to-left row.
std::string ObjectiveTaskRowText(const std::string& localizedDescription, const ObjectiveTask& task,
                                 const ObjectiveSavableTask& progress, bool rightToLeft = false);
