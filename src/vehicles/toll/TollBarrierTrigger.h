#pragma once
// A toll lane: its trigger opens the arms for the player's truck and the trailer it pulls and
// closes them once the last of their colliders has left; during a cargo job the truck's first
// pass through a lane of a city pays that city's toll.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"
#include "vehicles/city/Cities.h"

enum class TollPlazaTrigger : int { Enter = 0, Exit = 1 };
enum class RotationAxis : int { x = 0, y = 1, z = 2 };

// One barrier arm: the angles it swings between (degrees about its z axis) and its heading.
class TollBarrier : public engine::Component {
public:
    RotationAxis rotationAxis = RotationAxis::z;
    float openAngle = 80, closeAngle = 0, defaultYAxis = 0;
    MOTEL_FIELDS(TollBarrier, FIELD(rotationAxis), FIELD(openAngle), FIELD(closeAngle), FIELD(defaultYAxis))
};

class TollBarrierTrigger : public engine::Component {
public:
    bool isTollPlazaBarrier = false;
    float tollFee = 1;
    bool isToolPaid = false;
    TollPlazaTrigger tollPlazaTrigger = TollPlazaTrigger::Enter;
    Cities tollPlazaRelatedCity = Cities::None;
    engine::Handle<TollBarrier> rightBarrier, leftBarrier;
    float rotationDuration = 1;
    float autoCloseDelay = 2;
    MOTEL_FIELDS(TollBarrierTrigger, FIELD(isTollPlazaBarrier), FIELD(tollFee), FIELD(tollPlazaTrigger),
                 FIELD(tollPlazaRelatedCity), FIELD(rightBarrier), FIELD(leftBarrier), FIELD(rotationDuration),
                 FIELD(autoCloseDelay))

    float rotateTimer = 0;
    bool isRotating = false, isOpening = true;
    engine::Quaternion rightStartRot, rightTargetRot, leftStartRot, leftTargetRot;
    bool isbarrierOpen = false;

    // The whole fee a pass charges (cash is whole).
    int ChargedFee() const;
    void RotateBarrier(bool open);
    engine::Routine AutoCloseBarriers();

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void Update() override;

private:
    enum class Passer { None, Truck, Trailer };
    static Passer Classify(engine::Collider* other);
    // The truck's and trailer's colliders inside the lane now.
    std::vector<engine::Handle<engine::Collider>> inside_;
    int TruckCollidersInside() const;
    void Charge();
};

// A trigger at a plaza's edge: leaving it forgets the lanes' paid marks.
class TollPlazaEnterAndExit : public engine::Component {
public:
    TollPlazaTrigger trigger = TollPlazaTrigger::Enter;
    std::vector<engine::Handle<engine::GameObject>> tollBarrierRef;
    MOTEL_FIELDS(TollPlazaEnterAndExit, FIELD(trigger), FIELD(tollBarrierRef))

    void OnTriggerExit(engine::Collider* other) override;
};
