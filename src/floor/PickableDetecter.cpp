/*
 * Passes hover, interaction and outline calls on to another object's interactable, looked up anew
 * each time.
 */
#include "floor/PickableDetecter.h"

#include "platform/runtime/Registry.h"

InteractableObjects* PickableDetecter::Target() const {
    if (!detecterContaniningItem) return nullptr;
    InteractableObjects* target = InteractableObjects::FindOn(*detecterContaniningItem);
    // Finding itself counts as no target, since forwarding would then recurse without end.
    return target == this ? nullptr : target;
}

void PickableDetecter::OnHoverItems() {
    if (InteractableObjects* target = Target()) target->OnHoverItems();
}

void PickableDetecter::OnInteract() {
    if (InteractableObjects* target = Target()) target->OnInteract();
}

void PickableDetecter::TurnOffOutline() {
    if (InteractableObjects* target = Target()) target->TurnOffOutline();
}

MOTEL_REGISTER_COMPONENT(PickableDetecter);
