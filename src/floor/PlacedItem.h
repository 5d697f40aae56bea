#pragma once
// The handle of a placed item: the crosshair targets it to pick the item up again, or to sell it
// with the sell tool held. Every item template carries one that stands for the item itself; a
// handle on another object hands the pick to the item's own interactable.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "services/InteractableObjects.h"

class ItemPickandPlace;

class PlacedItem : public engine::Component, public InteractableObjects {
public:
    // The placed item this handle stands for.
    engine::Handle<engine::GameObject> placingItem;
    MOTEL_FIELDS(PlacedItem, FIELD(placingItem))

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;

    // An item's own dynamic handle gives it its placement defaults before it can first be placed.
    void Start() override;

private:
    ItemPickandPlace* Item() const;
    bool StandsForItself() const { return placingItem.Get() == &gameObject(); }
    void PickUp(ItemPickandPlace& item);
};
