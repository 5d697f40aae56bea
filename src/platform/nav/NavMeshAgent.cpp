/*
 * Holds the request side of an agent: the calls check their input against the mesh and set flags
 * or move the transform, and Navigation, a friend of the class, shares those fields. Enabling and
 * disabling the component registers and removes it. No method here computes a path.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/runtime/Log.h"

namespace engine::nav {

MOTEL_REGISTER_COMPONENT(NavMeshAgent, MOTEL_METHOD(NavMeshAgent, ResetPath));

void NavMeshAgent::OnEnable() {
    if (Navigation* nav = Navigation::Instance()) nav->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (Navigation* nav = Navigation::Instance()) nav->RemoveAgent(this);
    ClearPathState();
    // Kept until RemoveAgent has run; -1 means not on the mesh.
    crowdIndex_ = -1;
}

// Leaves target_, destination_, pathStatus_ and remainingDistance_ as they were.
void NavMeshAgent::ClearPathState() {
    hasDestination_ = requestPending_ = crowdMoving_ = pathPending_ = hasPath_ = false;
    velocity_ = {};
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    Navigation* nav = Navigation::Instance();
    if (!isActiveAndEnabled() || !nav || !nav->HasMesh()) {
        Log::Warning("SetDestination on " + gameObject().name + ": the agent is not active on a navigation mesh");
        return false;
    }
    std::optional<Vector3> onMesh = nav->NearestPoint(target, nav->QueryExtents());
    if (!onMesh) {
        Log::Warning("SetDestination on " + gameObject().name + ": the target is too far from the navigation mesh");
        return false;
    }
    // Compares requested points, not snapped ones; within 0.001 units the running path stays. Once
    // hasDestination_ is cleared, the same target starts a new request.
    if (hasDestination_ && Vector3::Distance(target, target_) < 1e-3f) return true;
    target_ = target;
    destination_ = *onMesh;
    hasDestination_ = requestPending_ = pathPending_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (Navigation* nav = Navigation::Instance(); nav && crowdIndex_ >= 0) nav->StopAgent(*this);
    ClearPathState();
}

bool NavMeshAgent::Warp(Vector3 position) {
    Navigation* nav = Navigation::Instance();
    std::optional<Vector3> onMesh;
    if (nav && nav->HasMesh()) onMesh = nav->NearestPoint(position, nav->QueryExtents());
    if (!onMesh) {
        Log::Warning("Warp of " + gameObject().name + ": no navigation mesh near the position");
        return false;
    }
    // The next step sees the object moved and places the agent there.
    transform().SetPosition(*onMesh + Vector3::Up() * baseOffset);
    return true;
}

}  // namespace engine::nav
