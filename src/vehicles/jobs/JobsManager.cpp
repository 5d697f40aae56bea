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

engine::Routine JobsManager::InitializedJobsData() {
    engine::Log::Info("Cargo-job catalogue: none yet");
    co_return;
}

MOTEL_REGISTER_COMPONENT(JobsManager);
