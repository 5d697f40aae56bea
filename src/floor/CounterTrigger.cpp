#include "floor/CounterTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Registry.h"

namespace {
bool IsPlayer(const engine::Collider* other) { return other && other->gameObject().CompareTag("Player"); }
}  // namespace

void CounterTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!IsPlayer(other)) return;
}

void CounterTrigger::OnTriggerExit(engine::Collider* other) {
    if (!IsPlayer(other)) return;
}

MOTEL_REGISTER_COMPONENT(CounterTrigger);
