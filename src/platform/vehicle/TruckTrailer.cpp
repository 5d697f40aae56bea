/*
 * Couples a trailer's rigid body to a truck's with a Bullet joint and keeps both sides' references
 * in step. AttachTo undoes any earlier coupling, checks both sides, builds the joint and only then
 * records the link. Detach takes it apart; disabling, destroying and the destructor all run it, so
 * it has to bear repeated calls.
 */
#include "platform/vehicle/TruckTrailer.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofConstraint.h>

#include "platform/physics/BulletState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/vehicle/CarController.h"

namespace engine::vehicle {

using physics::ToBt;

namespace {

// The hitch point's pose in its body's own space.
btTransform LocalFrame(Transform& body, Transform& point) {
    btTransform world(ToBt(point.rotation()), ToBt(point.position()));
    btTransform bodyPose(ToBt(body.rotation()), ToBt(body.position()));
    // Removes the body's own pose: with no rotation, a body at x 10 and a point at x 7 give a
    // local x of -3.
    return bodyPose.inverse() * world;
}

HitchPoint* TruckHitch(CarController& truck) {
    for (HitchPoint* h : truck.gameObject().GetComponentsInChildren<HitchPoint>(true)) return h;
    return nullptr;
}

}  // namespace

TruckTrailer::TruckTrailer() = default;
TruckTrailer::~TruckTrailer() { Detach(); }

bool TruckTrailer::AttachTo(CarController& truck) {
    Detach();
    physics::PhysicsWorld* world = physics::PhysicsWorld::Instance();
    auto* ownBody = gameObject().GetComponent<physics::Rigidbody>();
    physics::Rigidbody* truckBody = truck.body();
    HitchPoint* hitch = TruckHitch(truck);
    if (!world || !ownBody || !truckBody || !hitch || !trailerHitchPoint) {
        Log::Warning("Trailer " + gameObject().name + " cannot hitch to " + truck.gameObject().name +
                     ": a hitch point or a body is missing");
        return false;
    }
    auto* a = btRigidBody::upcast(world->BodyOf(*truckBody));
    auto* b = btRigidBody::upcast(world->BodyOf(*ownBody));
    if (!a || !b) return false;
    btTransform inTruck = LocalFrame(truck.transform(), hitch->transform());
    btTransform inTrailer = LocalFrame(transform(), trailerHitchPoint->transform());
    joint_ = std::make_unique<btGeneric6DofConstraint>(*a, *b, inTruck, inTrailer, true);
    // Equal lower and upper limits lock an axis, so the two hitch points are held together.
    joint_->setLinearLowerLimit(btVector3(0, 0, 0));
    joint_->setLinearUpperLimit(btVector3(0, 0, 0));
    // Turns freely to the sides, pitches over crests, barely rolls.
    joint_->setAngularLowerLimit(btVector3(-0.35f, -1.5f, -0.1f));
    joint_->setAngularUpperLimit(btVector3(0.35f, 1.5f, 0.1f));
    // The true turns off collisions between the two joined bodies, which may overlap at the hitch.
    world->bullet().addConstraint(joint_.get(), true);
    // Wakes both bodies, as a sleeping one would not respond to the new joint.
    a->activate(true);
    b->activate(true);
    truck_ = &truck;
    truck.SetAttachedTrailer(this);
    return true;
}

void TruckTrailer::Detach() {
    if (joint_) {
        // The world keeps a plain pointer to the joint, so it must let go before the joint is
        // freed.
        if (physics::PhysicsWorld* world = physics::PhysicsWorld::Instance())
            world->bullet().removeConstraint(joint_.get());
        joint_.reset();
    }
    // Clears the truck's reference only while it still names this trailer, so another trailer
    // hitched since then keeps its link.
    if (CarController* truck = truck_.Get(); truck && truck->attachedTrailer() == this)
        truck->SetAttachedTrailer(nullptr);
    truck_ = nullptr;
}

void TruckTrailer::OnDisable() { Detach(); }
void TruckTrailer::OnDestroy() { Detach(); }

MOTEL_REGISTER_COMPONENT(HitchPoint);
MOTEL_REGISTER_COMPONENT(TruckTrailer);

}  // namespace engine::vehicle
