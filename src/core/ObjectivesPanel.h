#pragma once
// The objectives' task list on the HUD as the objectives see it; the list installs itself
// (ObjectivesPanel::Get()).
#include <vector>

#include "core/GameObjective.h"
#include "platform/runtime/Installed.h"

class ObjectivesPanel : public Installed<ObjectivesPanel> {
public:
    virtual ~ObjectivesPanel() = default;
    // Replaces the rows with those of `objective` and its progress (none when it is null).
    virtual void OnUpdateNewObjective(const GameObjective* objective, const std::vector<ObjectiveSavableTask>& tasks) {}
    // Rewrites the row of one task.
    virtual void OnPerformTask(const ObjectiveTask& task, const ObjectiveSavableTask& progress) {}
};
