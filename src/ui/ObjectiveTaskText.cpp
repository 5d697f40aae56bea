#include "ui/ObjectiveTaskText.h"

#include "core/GameObjectiveManager.h"
#include "platform/runtime/Registry.h"
#include "ui/localization/LocalizationManager.h"

void ObjectiveTaskText::Show(const ObjectiveTask& shownTask, const ObjectiveSavableTask& shownProgress) {
    task = shownTask;
    progress = shownProgress;
    textToDisplay = task.taskDescription;
    isInitialized = true;
    engine::ui::Text* target = GetComponent<engine::ui::Text>();
    if (!target) return;
    // Translated before the counter is added: the table knows the description, not the row.
    std::string description =
        LocalizationManager::instance ? LocalizationManager::instance->LocalizeText(task.taskDescription) : "";
    if (description.empty()) description = task.taskDescription;
    target->text = ObjectiveTaskRowText(description, task, progress);
    target->color = progress.taskCompleted ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
}

void ObjectiveTaskText::OnUpdateLanguage() {
    if (!task.taskId.empty()) Show(task, progress);
}

MOTEL_REGISTER_COMPONENT(ObjectiveTaskText, MOTEL_METHOD(ObjectiveTaskText, OnUpdateLanguage));
