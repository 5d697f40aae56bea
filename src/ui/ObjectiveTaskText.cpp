#include "ui/ObjectiveTaskText.h"

#include "core/GameObjectiveManager.h"
#include "platform/runtime/Registry.h"
#include "ui/localization/ArabicFix.h"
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
    // Only the description is shaped for a right-to-left language (the shaper would reorder the
    // counter's colour tags); the counter then stands at its reading end, on the left.
    if (ArabicFix* wrapper = GetComponent<ArabicFix>()) {
        wrapper->FixText(description);
        description = target->text;
    }
    const bool rightToLeft = LocalizationManager::instance && LocalizationManager::instance->IsArabicStyleLanguage();
    target->text = ObjectiveTaskRowText(description, task, progress, rightToLeft);
    target->color = progress.taskCompleted ? engine::Color{0, 1, 0, 1} : engine::Color{1, 1, 1, 1};
}

void ObjectiveTaskText::Awake() {
    LocalizeText::Awake();
    if (!task.taskId.empty()) Show(task, progress);
}

void ObjectiveTaskText::OnUpdateLanguage() {
    if (!task.taskId.empty()) Show(task, progress);
}

MOTEL_REGISTER_COMPONENT(ObjectiveTaskText, MOTEL_METHOD(ObjectiveTaskText, OnUpdateLanguage));
