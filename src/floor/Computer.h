#pragma once
// The in-world computer on the desk: tapping it opens the PC panel with the store.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class Computer : public engine::Component, public InteractableObjects {
public:
    MOTEL_FIELDS(Computer)

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;
};
