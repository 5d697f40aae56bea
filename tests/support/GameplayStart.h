#pragma once
// Starting the real gameplay scene and running its start-up to the end, for every fixture and
// benchmark that plays in it.
#include <string>

#include "core/GameController.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/runtime/Runtime.h"

// True once the gameplay start-up has run to the end: the game controller has its data.
inline bool GameInitialised() { return GameController::instance && GameController::instance->isDataInitialized; }

// Steps frames until ready() holds, at most maxFrames; whether it holds.
template <class Ready>
bool StepUntil(engine::HeadlessBackend& backend, Ready&& ready, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !ready(); ++i) backend.Step();
    return ready();
}

// Loads the gameplay scene and steps until ready() holds (by default, until the game is
// initialised); false when the scene does not load or ready() never holds.
template <class Ready = bool (*)()>
bool RunGameplayStartUp(engine::Runtime& runtime, engine::HeadlessBackend& backend, Ready&& ready = GameInitialised,
                        int maxFrames = 600) {
    return runtime.LoadSceneNow("gameplay") && StepUntil(backend, ready, maxFrames);
}
