#include "core/EnvironmentManager.h"

#include "core/GameController.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

EnvironmentManager* EnvironmentManager::instance = nullptr;

void EnvironmentManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void EnvironmentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void EnvironmentManager::StartEnvironmentCycle() {
    if (GameController::instance) dayCycleMinute = GameController::instance->dayCycleMinutes;
    isCycleStarted = true;
}

MOTEL_REGISTER_COMPONENT(EnvironmentManager);
