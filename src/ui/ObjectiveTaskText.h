#pragma once
// The text of an objective task's row: the task's description in the selected language, then
// its counter (which no table translates). It composes both again when the language changes.
#include "core/GameObjective.h"
#include "ui/localization/LocalizeText.h"

class ObjectiveTaskText : public LocalizeText {
public:
    ObjectiveTask task;
    ObjectiveSavableTask progress;

    // Shows the task's row text, green once done and white before.
    void Show(const ObjectiveTask& shownTask, const ObjectiveSavableTask& shownProgress);
    void OnUpdateLanguage() override;
    // A row made under a hidden list wakes when the list shows: the row text stays.
    void Awake() override;
};
