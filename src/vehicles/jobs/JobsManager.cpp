#include "vehicles/jobs/JobsManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

JobsManager* JobsManager::instance = nullptr;

void JobsManager::Awake() {
    // The instance registers on the first frame; a copy from a later scene goes at once.
    if (DestroyLaterCopy(this, instance)) return;
    gameObject().DontDestroyOnLoad();
}

void JobsManager::Start() {
    if (!instance) instance = this;
}

void JobsManager::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

engine::Routine JobsManager::InitializedJobsData() {
    engine::Log::Info("Cargo-job catalogue: none yet");
    co_return;
}

MOTEL_REGISTER_COMPONENT(JobsManager);
