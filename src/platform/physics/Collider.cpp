/*
 * Ties a collider's presence in physics to its component life: enabling registers it with the
 * current world, disabling or destruction takes it out. The state block it owns says whether it is
 * registered, so without a world these calls do nothing.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletState.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Registry.h"

namespace engine {

Collider::Collider() : state_(std::make_unique<physics::ColliderState>()) {}

Collider::~Collider() {
    if (state_->world) state_->world->Remove(*this);
}

physics::Rigidbody* Collider::attachedRigidbody() const {
    // While registered, the answer is the body cached by the last sync; otherwise the parents are
    // searched afresh.
    if (state_->world) return state_->attachedBody;
    return gameObject().GetComponentInParent<physics::Rigidbody>();
}

void Collider::Awake() {
    if (!enabledInScene) SetEnabled(false);
}

void Collider::OnEnable() {
    if (auto* world = physics::PhysicsWorld::Instance()) world->Add(*this);
}

void Collider::OnDisable() {
    if (state_->world) state_->world->Remove(*this);
}

void Collider::OnDestroy() {
    if (auto* world = physics::PhysicsWorld::Instance()) world->ColliderDestroyed(*this);
}

namespace physics {
MOTEL_REGISTER_COMPONENT(BoxCollider);
MOTEL_REGISTER_COMPONENT(SphereCollider);
MOTEL_REGISTER_COMPONENT(CapsuleCollider);
MOTEL_REGISTER_COMPONENT(MeshCollider);
}  // namespace physics

}  // namespace engine
