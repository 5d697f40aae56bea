#pragma once
// Lends its collider to another object: targeting it targets that object's interactable.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "services/InteractableObjects.h"

class PickableDetecter : public engine::Component, public InteractableObjects {
public:
    engine::Handle<engine::GameObject> detecterContaniningItem;
    MOTEL_FIELDS(PickableDetecter, FIELD(detecterContaniningItem))

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;

private:
    // The interactable it stands for; null when unset or when it would be itself.
    InteractableObjects* Target() const;
};
