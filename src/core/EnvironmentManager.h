#pragma once
#include "platform/runtime/GameObject.h"

// The game clock of the gameplay scene.
class EnvironmentManager : public engine::Component {
public:
    static EnvironmentManager* instance;

    // Copies the day length from the gameplay run and starts the clock.
    void StartEnvironmentCycle();
    bool isCycleStarted = false;
    int dayCycleMinute = 1;

    void Awake() override;
    void OnDestroy() override;
};
