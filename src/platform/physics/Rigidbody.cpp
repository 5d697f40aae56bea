/*
 * Gathers what game code asks of a body in a state record that the physics world works from at its
 * next step. Enabling registers the body with the installed world; Bullet is touched directly only
 * to read or end sleep.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletState.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Registry.h"

namespace engine::physics {

Rigidbody::Rigidbody() : state_(std::make_unique<RigidbodyState>()) {}

Rigidbody::~Rigidbody() {
    // Goes by the world noted in the state, not the installed one, so an unregistered body skips
    // this.
    if (state_->world) state_->world->Remove(*this);
}

void Rigidbody::OnEnable() {
    if (auto* world = PhysicsWorld::Instance()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (state_->world) state_->world->Remove(*this);
}

// Requests add up per mode: two Force calls of (1,0,0) leave (2,0,0).
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: state_->force += force; break;
        case ForceMode::Impulse: state_->impulse += force; break;
        case ForceMode::VelocityChange: state_->velocityChange += force; break;
        case ForceMode::Acceleration: state_->acceleration += force; break;
    }
    if (state_->world) state_->world->QueueForces(*this);
}

void Rigidbody::MovePosition(Vector3 position) {
    // Overwrites, so the last call before the step wins.
    state_->movePosition = position;
    if (state_->world) state_->world->QueueForces(*this);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    state_->moveRotation = rotation;
    if (state_->world) state_->world->QueueForces(*this);
}

// Without a Bullet body the answer is false.
bool Rigidbody::IsSleeping() const { return state_->body && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
    if (state_->body) state_->body->activate(true);
    gameObject().WakeUpdates();
}

// Only sets a flag, so IsSleeping does not change here.
void Rigidbody::Sleep() { state_->sleepAsked = true; }

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

MOTEL_REGISTER_COMPONENT(Rigidbody);

}  // namespace engine::physics
