#pragma once
// A part of the business that is not open yet: it says so, and from `requiredLevel` on it says
// it is coming soon.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class UpcomingCollider : public engine::Component, public InteractableObjects {
public:
    int requiredLevel = 22;
    MOTEL_FIELDS(UpcomingCollider, FIELD(requiredLevel))

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override {}
};
