#include "floor/EnvOutTrigger.h"

#include "floor/ItemsSavingManager.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

void EnvOutTrigger::OnTriggerEnter(engine::Collider* other) {
    ItemsSavingManager* items = ItemsSavingManager::instance;
    if (!other || !items || !items->itemsSpawnPoint) return;
    const engine::Vector3 point = items->itemsSpawnPoint->transform().position();
    // The walking capsule is moved by its motor, at once, or its next sweep would start below.
    if (auto* motor = other->gameObject().GetComponentInParent<engine::physics::CharacterMotor>()) {
        motor->SetPositionAndRotation(point, motor->transform().rotation());
        engine::Log::Info("Fell out of the world: " + motor->gameObject().name + " is back at the spawn point");
        return;
    }
    // A collider on a child moves with its body: the whole object comes back.
    engine::physics::Rigidbody* body = other->attachedRigidbody();
    engine::GameObject& fallen = body ? body->gameObject() : other->gameObject();
    fallen.transform().SetPosition(point);
    if (body) {
        body->velocity = {};
        body->angularVelocity = {};
    }
    engine::Log::Info("Fell out of the world: " + fallen.name + " is back at the spawn point");
}

MOTEL_REGISTER_COMPONENT(EnvOutTrigger);
