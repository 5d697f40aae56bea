/*
 * Walks from an object up through its parents, combining the enabled groups it meets. Nothing is
 * cached, so a changed group counts from the next call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(CanvasGroup);

float CanvasGroup::AlphaAt(const GameObject& object) {
    float alpha = 1;
    // Nested groups at 0.5 and 0.5 give 0.25.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* g = t->gameObject().GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine::ui
