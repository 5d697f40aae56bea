/*
 * Lets the player pick up or sell a placed item by targeting it. An item that stands for itself is
 * picked up directly; otherwise this object is a handle that passes the interaction to the item in
 * placingItem. OnHoverItems and OnInteract test the same carried item and tool, so the prompt
 * shown matches what a tap does.
 */
#include "floor/PlacedItem.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "floor/HeldTool.h"
#include "floor/ItemPickandPlace.h"
#include "floor/OutlineSwitch.h"
#include "platform/runtime/Registry.h"

ItemPickandPlace* PlacedItem::Item() const {
    return placingItem ? placingItem->GetComponent<ItemPickandPlace>() : nullptr;
}

void PlacedItem::Start() {
    if (ItemPickandPlace* item = Item(); item && StandsForItself() && item->canPlaceDynamically)
        item->SetDefaultValues();
}

void PlacedItem::OnHoverItems() {
    Hud& hud = Hud::Get();
    GameController* gc = GameController::instance;
    ItemPickandPlace* item = Item();
    // While something is carried, or picking is held off, a placed item offers nothing.
    if (!gc || !item || gc->IsAlreadyPickedItem()) return;
    // Empty hands away from the trolley offer a pick, the sell tool offers the price, and anything
    // else leaves without prompt or outline.
    if (!gc->currentPickedTool && !gc->IsMountedOnTrolley()) {
        hud.DisplayHoverObjectName("Tap To Pick " + item->itemName, true, HoverInstructionType::General);
    } else if (HoldsSellTool(gc)) {
        hud.UpdateSellingPrice("$" + std::to_string(item->itemSellPrice));
        hud.DisplayHoverObjectName("Tap to Sell!", true, HoverInstructionType::General);
    } else {
        return;
    }
    hud.OnChangeInteraction(0, true);
    SwitchOutline(gameObject(), true);
}

void PlacedItem::OnInteract() {
    GameController* gc = GameController::instance;
    ItemPickandPlace* item = Item();
    if (!gc || !item || gc->IsAlreadyPickedItem()) return;
    // A tool in hand ends the interaction here: it either sells the item or is refused, and
    // nothing is picked up.
    if (gc->currentPickedTool) {
        if (HoldsSellTool(gc))
            item->OnSellItem();
        else
            Hud::Get().DisplayInstructions("Already Picked A Tool");
        return;
    }
    if (StandsForItself()) {
        PickUp(*item);
        return;
    }
    // The item's own interactable picks it up; an item without one has nothing to hand over.
    InteractableObjects* target = InteractableObjects::FindOn(*placingItem);
    // Calling itself here would recurse without end.
    if (!target || target == this) return;
    target->OnInteract();
    Hud::Get().DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    TurnOffOutline();
    // A refused pick leaves the handle where it is.
    if (gc->currentPicketItem.Get() == placingItem.Get()) gameObject().SetActive(false);
}

void PlacedItem::PickUp(ItemPickandPlace& item) {
    // A freely placeable item starts as a preview at the crosshair; the others fly to the carry
    // pose.
    if (item.canPlaceDynamically)
        item.OnStartItemPlacement();
    else
        item.SetObjectToCam();
    GameController::instance->UpdateCurrentPickedItem(&gameObject());
    Hud::Get().DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    SwitchOutline(gameObject(), false);
}

void PlacedItem::TurnOffOutline() {
    SwitchOutline(gameObject(), false);
    GameController* gc = GameController::instance;
    if (Item() && gc && HoldsSellTool(gc)) Hud::Get().UpdateSellingPrice("");
}

MOTEL_REGISTER_COMPONENT(PlacedItem);
