#pragma once
// A plain interactable: a label while targeted and the outline, if the object has one. On an
// object with an ItemPickandPlace it is that item's handle: empty hands pick the item up (a
// dynamic item goes into free placement), the sell tool sells it. It counts its calls, so tests
// can see what the crosshair asked of it.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class ItemPickandPlace;

class TestInteractable : public engine::Component, public InteractableObjects {
public:
    // The label when the object stands for no item.
    std::string hoverText;
    MOTEL_FIELDS(TestInteractable, FIELD(hoverText))

    int hoverCount = 0;
    int interactCount = 0;
    int turnOffCount = 0;

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;

    // A dynamic item gets its placement defaults before it can first be placed.
    void Start() override;

private:
    ItemPickandPlace* Item() const;
    void SetOutline(bool on);
};
