#include "ui/tutorial/TutorialShortcut.h"

#include <algorithm>

#include "ui/tutorial/GameTutorialManager.h"

bool FinishTutorialTaskByTask(GameTutorialManager& tutorial) {
    if (!tutorial.isDataInitialized) return false;
    const auto& areas = tutorial.tutorialAreas;
    // Each forced task ends what is on screen and moves on; the bound is only a guard.
    for (int guard = 0; tutorial.currentArea >= 0 && guard < 1000; ++guard) {
        const AreaTutorials& area = areas[static_cast<size_t>(tutorial.currentArea)];
        auto open = std::find_if(area.tutorialTasks.begin(), area.tutorialTasks.end(),
                                 [](const TutorialTask& t) { return !t.taskComplete; });
        if (open == area.tutorialTasks.end()) break;
        tutorial.SetSubTaskToComplete(area.areadId, open->taskId, true);
    }
    // Areas that cannot show yet (their departments are closed) are done too.
    for (const AreaTutorials& area : areas)
        if (!area.areaTutorialComplete) tutorial.SetSubTaskToComplete(area.areadId, "", false);
    tutorial.CheckToDisplayTutorial();
    return tutorial.isTutorialComplete;
}
