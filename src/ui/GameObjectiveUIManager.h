#pragma once
// The current objective's tasks on the HUD, one row each with its counter. The objectives reach
// it through ObjectivesPanel, which it installs while it lives.
#include <map>
#include <string>
#include <vector>

#include "core/ObjectivesPanel.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

class GameObjectiveUIManager : public engine::Component, public ObjectivesPanel {
public:
    static GameObjectiveUIManager* instance;

    // ---- scene values ----
    // The box around the list (shown while it has rows), the container of the rows, and the row
    // template (its first child carries the row's ObjectiveTaskText).
    engine::Handle<engine::GameObject> objectiveCntnrAnim;
    engine::Handle<engine::GameObject> objectiveTasksCntnrList;
    std::string objectiveTaskTemplateRef;
    MOTEL_FIELDS(GameObjectiveUIManager, FIELD(objectiveCntnrAnim), FIELD(objectiveTasksCntnrList),
                 FIELD(objectiveTaskTemplateRef))

    // ---- state ----
    // Rows by task id.
    std::map<std::string, engine::Handle<engine::GameObject>> objectiveTasks;

    // Builds the rows of the current objective (needs the objectives loaded).
    engine::Routine InitializeUI();
    void OnUpdateNewObjective(const GameObjective* objective, const std::vector<ObjectiveSavableTask>& tasks) override;
    void OnPerformTask(const ObjectiveTask& task, const ObjectiveSavableTask& progress) override;

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    // The box shows while it has rows and no full panel (computer, pause, job list) covers its corner.
    void ShowBox();
    // Removes the rows on screen and makes one per task that has progress, in task order.
    void BuildRows(const GameObjective* objective, const std::vector<ObjectiveSavableTask>& tasks);
};
