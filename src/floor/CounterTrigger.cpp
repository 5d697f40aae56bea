/*
 * Keeps one flag in step with the player's collider entering and leaving the volume; null and
 * other colliders are ignored, so PlayerInside() needs no physics query.
 */
#include "floor/CounterTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Registry.h"

namespace {
bool IsPlayer(const engine::Collider* other) { return other && other->gameObject().CompareTag("Player"); }
}  // namespace

void CounterTrigger::OnTriggerEnter(engine::Collider* other) {
    if (IsPlayer(other)) playerInside_ = true;
}

void CounterTrigger::OnTriggerExit(engine::Collider* other) {
    if (IsPlayer(other)) playerInside_ = false;
}

MOTEL_REGISTER_COMPONENT(CounterTrigger);
