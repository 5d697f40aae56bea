#pragma once
// A small authored tutorial that replaces the scene's content, for tests that check what the
// rest of the game reports: each area gets one task whose steps wait for the given action ids.
#include <string>
#include <vector>

#include "ui/UIController.h"
#include "ui/tutorial/GameTutorialManager.h"

struct AuthoredArea {
    std::string id;
    // One step per action id; an area without any is authored complete.
    std::vector<std::string> actions;
};

inline void AuthorTutorial(GameTutorialManager& tutorial, const std::vector<AuthoredArea>& areas) {
    for (auto* shown : {&tutorial.tutorialOverlayPanel, &tutorial.overlayTapPanel, &tutorial.overlayInstructionCntnr,
                        &tutorial.cutOutObject, &tutorial.animHandObj, &tutorial.targetPointer})
        if (*shown) (*shown)->SetActive(false);
    if (UIController::instance) UIController::instance->RemoveQuestInstruction();
    tutorial.tutorialAreas.clear();
    for (const AuthoredArea& authored : areas) {
        AreaTutorials area;
        area.areadId = authored.id;
        area.canShowAreaTutorial = true;
        area.areaTutorialComplete = authored.actions.empty();
        TutorialTask task;
        task.taskId = authored.id + "_Task";
        task.taskComplete = authored.actions.empty();
        for (size_t i = 0; i < authored.actions.size(); ++i) {
            TutorialSubTask step;
            step.subTaskId = "S" + std::to_string(i);
            step.actionBtnId = authored.actions[i];
            task.subTasks.push_back(step);
        }
        area.tutorialTasks.push_back(task);
        tutorial.tutorialAreas.push_back(area);
    }
    tutorial.isTutorialComplete = false;
    tutorial.currentArea = -1;
    tutorial.CheckToDisplayTutorial();
}

// The action ids of the authored steps done so far, in content order.
inline std::vector<std::string> DoneActions(const GameTutorialManager& tutorial) {
    std::vector<std::string> done;
    for (const auto& area : tutorial.tutorialAreas)
        for (const auto& task : area.tutorialTasks)
            for (const auto& step : task.subTasks)
                if (step.subTaskComplete) done.push_back(step.actionBtnId);
    return done;
}
