#include "vehicles/jobs/JobsManager.h"

#include "platform/nav/Navigation.h"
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

void JobsManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

engine::Routine JobsManager::InitializedJobsData() {
    engine::Log::Info("Cargo-job catalogue: none yet");
    co_return;
}

void JobsManager::OnTrailerAttached() {
    // No job can be started yet, so no job trailer is hitched for one.
    if (!isJobStarted) engine::Log::Error("Job is null, cannot set end point.");
}

float JobsManager::GetNavMeshPathDistance(engine::Vector3 from, engine::Vector3 to) {
    engine::nav::Navigation* nav = engine::nav::Navigation::Instance();
    engine::nav::NavMeshPath path = nav ? nav->CalculatePath(from, to) : engine::nav::NavMeshPath{};
    if (path.status == engine::nav::NavMeshPathStatus::PathInvalid) return -1;
    if (path.status != engine::nav::NavMeshPathStatus::PathComplete)
        engine::Log::Info(std::string("Path not complete! Status: ") + engine::nav::ToString(path.status));
    return path.Length();
}

MOTEL_REGISTER_COMPONENT(JobsManager);
