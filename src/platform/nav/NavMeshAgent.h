#pragma once
// Walks its object over the navigation mesh to a destination, keeping clear of walls,
// obstacles and other agents. Moves in the fixed steps (scaled time).
//
// Moving the object's transform while the agent is enabled teleports the agent there (snapped
// to the mesh); a destination it had is kept and walked to from the new place.
#include "platform/nav/Navigation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Registry.h"

namespace engine::nav {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;             // top speed, units per second
    float angularSpeed = 120.0f;    // turning towards the walking direction, degrees per second
    float acceleration = 8.0f;      // units per second squared
    float stoppingDistance = 0.0f;  // stops once the rest of the path is this short
    float radius = 0.5f;            // keeps this far from other agents
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object's position stands this high above the mesh
    bool isStopped = false;   // holds still (keeping the destination) while true
    MOTEL_FIELDS(NavMeshAgent, FIELD(speed), FIELD(angularSpeed), FIELD(acceleration), FIELD(stoppingDistance),
                 FIELD(radius), FIELD(height), FIELD(baseOffset), FIELD(isStopped))

    // Walks to the mesh point nearest `target`. False (logged) when the agent is disabled,
    // there is no mesh or the target is far from it. Asking again for the same target keeps
    // the current path.
    bool SetDestination(Vector3 target);
    // Forgets the destination and stops.
    void ResetPath();
    // Puts the agent at the mesh point nearest `position`. False (logged) when there is none.
    bool Warp(Vector3 position);

    // The mesh point walked to.
    Vector3 destination() const { return destination_; }
    // Length of the rest of the path (0 before the first path; kept once it has stopped).
    float remainingDistance() const { return remainingDistance_; }
    // A destination was set and its path is not computed yet.
    bool pathPending() const { return pathPending_; }
    // Walking along a path: false before it is computed, once arrived, while isStopped, and
    // after stopping short at the end of a partial path.
    bool hasPath() const { return hasPath_; }
    NavMeshPathStatus pathStatus() const { return pathStatus_; }
    Vector3 velocity() const { return velocity_; }
    // Placed on the mesh and taking part in the crowd.
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    void ClearPathState();

    int crowdIndex_ = -1;
    Vector3 target_{};  // as asked; snapped again whenever the mesh changes
    Vector3 destination_{};
    bool hasDestination_ = false;  // still to be reached
    bool requestPending_ = false;  // to be handed to the crowd in the next step
    bool crowdMoving_ = false;     // the crowd holds a move target for it
    bool pathPending_ = false;
    bool hasPath_ = false;
    NavMeshPathStatus pathStatus_ = NavMeshPathStatus::PathInvalid;
    float remainingDistance_ = 0;
    Vector3 velocity_{};
    Vector3 placedAt_{};  // where the agent last put its object
    bool warnedOffMesh_ = false;
};

}  // namespace engine::nav
