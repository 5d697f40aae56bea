#pragma once
// The delivery truck's driver: walks from his place to the truck's door, opens or closes it,
// waits and walks back. His door animations run OpenDoor and CloseDoor.
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class DeliveryTruck;

class TruckDriver : public engine::Component {
public:
    enum class DriverStatus {
        Waiting = 0,
        MovingToDoorPos = 1,
        OpeningDoor = 2,
        CloseingDoor = 3,
        MovingBackToSpawnPoint = 4
    };

    // Scene values. A walk that has not arrived after walkTimeout seconds puts him at his target.
    float waitTime = 2;
    float walkTimeout = 20;
    engine::Handle<engine::GameObject> spawnPoint;
    engine::Handle<engine::GameObject> operatePos;
    engine::Handle<DeliveryTruck> assignedTruck;
    MOTEL_FIELDS(TruckDriver, FIELD(waitTime), FIELD(walkTimeout), FIELD(spawnPoint), FIELD(operatePos),
                 FIELD(assignedTruck))

    DriverStatus driverState = DriverStatus::Waiting;
    engine::Handle<engine::nav::NavMeshAgent> agent;
    engine::Handle<engine::anim::Animator> anim;
    engine::Handle<engine::GameObject> target;
    float waitTimer = 0;
    float walkTimer = 0;
    bool endDelivery = false;

    void OnSpawn(bool status);
    void ChangeDriverState(DriverStatus state);
    void SetDriverToIdle() { SetAnimation(0); }
    void SetDriverToWalk() { SetAnimation(1); }
    void SetDriverToOpenDoor() { SetAnimation(2); }
    void SetDriverToCloseDoor() { SetAnimation(3); }
    void OpenDoor();
    void CloseDoor();
    void DisableDriver() { gameObject().SetActive(false); }
    void EnableAgent();
    void DisableAgent();
    void SetPosition(engine::GameObject* pos);
    void OnEndDuty();

    void Update() override;

private:
    engine::Routine DoorRoutine();
    void SetAnimation(int value);
    void Walk(float dt);
    void ReachedTarget();
};
