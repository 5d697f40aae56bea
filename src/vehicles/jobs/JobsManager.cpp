#include "vehicles/jobs/JobsManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

JobsManager* JobsManager::instance = nullptr;

void JobsManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
}

void JobsManager::Start() {
    if (!instance) instance = this;
}

void JobsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

MOTEL_REGISTER_COMPONENT(JobsManager);
