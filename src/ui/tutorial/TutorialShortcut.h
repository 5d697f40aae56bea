#pragma once
// For play scripts and tests about later play: finishes the guided tutorial as a player who
// followed it would, task by task (so that what a step put on screen goes with it), and then the
// areas that cannot show yet.
class GameTutorialManager;

// False when the tutorial has not loaded yet or did not end.
bool FinishTutorialTaskByTask(GameTutorialManager& tutorial);
