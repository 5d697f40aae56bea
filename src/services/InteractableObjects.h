#pragma once
// What the crosshair can target. A component implements it beside engine::Component; the
// crosshair finds it on the collider's object or the nearest parent that has one. It sits on the
// lowest game floor so that everything in the world can be targeted, the services' promo boards
// as much as the floor's items.
#include "platform/runtime/GameObject.h"

class InteractableObjects {
public:
    virtual ~InteractableObjects() = default;
    // Every frame while targeted: label, interact button, outline. Cheap and idempotent.
    virtual void OnHoverItems() = 0;
    // The interact action while targeted.
    virtual void OnInteract() = 0;
    // No longer targeted: outline off, hover-only HUD state undone.
    virtual void TurnOffOutline() = 0;

    // The interactable on `object` or on its nearest parent that has one.
    static InteractableObjects* FindOn(const engine::GameObject& object) {
        return object.GetComponentInParent<InteractableObjects>();
    }
};
