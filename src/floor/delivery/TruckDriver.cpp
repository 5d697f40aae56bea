/*
 * Takes the driver through one trip per spawn: wait, walk to operatePos, work the door, wait, walk
 * back to spawnPoint, then switch himself off. Update polls the timed states, while DoorRoutine
 * carries the door states over several frames and hands back to Waiting. The current target tells
 * the outward walk from the return. OnSpawn has to come first, since it fetches the agent and
 * animator and sets the target.
 */
#include "floor/delivery/TruckDriver.h"

#include <cmath>

#include "floor/delivery/DeliveryTruck.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace {
// Height is left out, so a difference in level does not prevent arrival: offsets of 0.3 in x and
// 0.2 in z give about 0.36, within Walk's limit of 0.4 whatever y is.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

void TruckDriver::OnSpawn(bool status) {
    // Sent back to the door: the switch-off after his last walk must not catch him on the way.
    CancelInvoke("DisableDriver");
    endDelivery = status;
    anim = GetComponent<engine::anim::Animator>();
    agent = GetComponent<engine::nav::NavMeshAgent>();
    if (!assignedTruck) assignedTruck = gameObject().GetComponentInParent<DeliveryTruck>();
    DisableAgent();
    target = operatePos;
    waitTimer = waitTime;
    // With status true the state is left as it was; an earlier trip's return walk ends in Waiting,
    // from where Update starts the new one.
    if (!status) {
        driverState = DriverStatus::Waiting;
        SetDriverToIdle();
    }
    if (spawnPoint) transform().SetRotation(spawnPoint->transform().rotation());
}

void TruckDriver::ChangeDriverState(DriverStatus state) {
    driverState = state;
    switch (state) {
        case DriverStatus::Waiting: SetDriverToIdle(); break;
        case DriverStatus::MovingToDoorPos:
        case DriverStatus::MovingBackToSpawnPoint: SetDriverToWalk(); break;
        case DriverStatus::OpeningDoor: SetDriverToOpenDoor(); break;
        case DriverStatus::CloseingDoor: SetDriverToCloseDoor(); break;
    }
}

void TruckDriver::SetAnimation(int value) {
    if (anim) anim->SetInteger("AnimationState", value);
}

void TruckDriver::OpenDoor() {
    if (assignedTruck) assignedTruck->PlayDoorAnim(true);
}

void TruckDriver::CloseDoor() {
    if (assignedTruck) assignedTruck->PlayDoorAnim(false);
}

void TruckDriver::EnableAgent() {
    if (agent && !agent->enabled()) agent->SetEnabled(true);
}

void TruckDriver::DisableAgent() {
    if (agent) agent->SetEnabled(false);
}

void TruckDriver::SetPosition(engine::GameObject* pos) {
    if (!pos) return;
    transform().SetPositionAndRotation(pos->transform().position(), pos->transform().rotation());
}

void TruckDriver::OnEndDuty() {
    ChangeDriverState(DriverStatus::Waiting);
    // Stops a DoorRoutine under way, which would otherwise overwrite target and state later.
    StopAllRoutines();
}

void TruckDriver::Update() {
    float dt = engine::Time::deltaTime();
    switch (driverState) {
        case DriverStatus::Waiting:
            waitTimer -= dt;
            if (waitTimer <= 0) {
                ChangeDriverState(target == operatePos ? DriverStatus::MovingToDoorPos
                                                       : DriverStatus::MovingBackToSpawnPoint);
                waitTimer = waitTime;
                walkTimer = 0;
            }
            break;
        case DriverStatus::MovingToDoorPos:
        case DriverStatus::MovingBackToSpawnPoint: Walk(dt); break;
        case DriverStatus::OpeningDoor:
        case DriverStatus::CloseingDoor: break;
    }
}

void TruckDriver::Walk(float dt) {
    if (!target) {
        ChangeDriverState(DriverStatus::Waiting);
        return;
    }
    engine::Vector3 goal = target->transform().position();
    EnableAgent();
    if (agent && agent->isOnNavMesh()) agent->SetDestination(goal);
    if (FlatDistance(transform().position(), goal) < 0.4f) {
        ReachedTarget();
        return;
    }
    walkTimer += dt;
    if (walkTimer > walkTimeout) {
        engine::Log::Warning("Truck driver could not reach " + target->name + " in " + std::to_string(walkTimeout) +
                             " s; placed there");
        DisableAgent();
        SetPosition(target.Get());
        ReachedTarget();
    }
}

void TruckDriver::ReachedTarget() {
    walkTimer = 0;
    if (target == operatePos) {
        // Set directly instead of through ChangeDriverState, so the door animation does not start
        // until DoorRoutine has placed him. Until then the value tells the routine which door
        // action to play.
        driverState = endDelivery ? DriverStatus::CloseingDoor : DriverStatus::OpeningDoor;
        StartRoutine(DoorRoutine());
    } else {
        ChangeDriverState(DriverStatus::Waiting);
        // The delay is shorter than the default waitTime of 2 s, so with that value he is switched
        // off before Update would begin another walk.
        Invoke("DisableDriver", 0.5f);
        if (endDelivery && assignedTruck) assignedTruck->AutoDeliveryEnded();
    }
}

engine::Routine TruckDriver::DoorRoutine() {
    DisableAgent();
    SetDriverToIdle();
    co_await engine::NextFrame{};
    if (!target) {
        driverState = DriverStatus::Waiting;
        co_return;
    }
    SetPosition(target.Get());
    co_await engine::NextFrame{};
    // Re-enters the state ReachedTarget chose, this time to start its animation.
    ChangeDriverState(driverState);
    co_await engine::NextFrame{};
    target = spawnPoint;
    // Assigned directly so the door animation is not cut to idle. waitTimer was refilled when the
    // walk began, so a full waitTime passes before he turns back.
    driverState = DriverStatus::Waiting;
}

MOTEL_REGISTER_COMPONENT(TruckDriver, MOTEL_METHOD(TruckDriver, OpenDoor), MOTEL_METHOD(TruckDriver, CloseDoor),
                         MOTEL_METHOD(TruckDriver, DisableDriver), MOTEL_METHOD(TruckDriver, SetDriverToIdle),
                         MOTEL_METHOD(TruckDriver, SetDriverToWalk), MOTEL_METHOD(TruckDriver, EnableAgent),
                         MOTEL_METHOD(TruckDriver, DisableAgent), MOTEL_METHOD(TruckDriver, OnEndDuty));
