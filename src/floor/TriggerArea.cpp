/*
 * Finds the most recently entered area by searching the trigger list from its end, passing over
 * dead handles and colliders without a TriggerArea.
 */
#include "floor/TriggerArea.h"

#include "platform/physics/Collider.h"
#include "platform/runtime/Registry.h"

TriggerArea* TriggerArea::LastEntered(const std::vector<engine::Handle<engine::Collider>>& areaTriggers) {
    for (auto it = areaTriggers.rbegin(); it != areaTriggers.rend(); ++it)
        if (engine::Collider* c = it->Get())
            if (auto* area = c->gameObject().GetComponent<TriggerArea>()) return area;
    return nullptr;
}

MOTEL_REGISTER_COMPONENT(TriggerArea);
