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

void PlacedItem::OnHoverItems() {
    Hud& hud = Hud::Get();
    GameController* gc = GameController::instance;
    ItemPickandPlace* item = Item();
    if (!gc || !item) return;
    if (!gc->currentPicketItem && !gc->currentPickedTool && !gc->IsMountedOnTrolley()) {
        hud.DisplayHoverObjectName("Tap To Pick " + item->itemName, true, HoverInstructionType::General);
        SwitchOutline(gameObject(), true);
    } else if (HoldsSellTool(gc)) {
        hud.UpdateSellingPrice("$" + std::to_string(item->itemSellPrice));
        hud.DisplayHoverObjectName("Tap to Sell!", true, HoverInstructionType::General);
        hud.OnChangeInteraction(0, true);
    }
}

void PlacedItem::OnInteract() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    if (gc->currentPickedTool) {
        if (HoldsSellTool(gc)) {
            if (ItemPickandPlace* item = Item()) item->OnSellItem();
        } else {
            Hud::Get().DisplayInstructions("Already Picked A Tool");
        }
        return;
    }
    if (gc->currentPicketItem || !placingItem) return;
    // The item's own interactable picks it up; a handle without one has nothing to hand over.
    InteractableObjects* target = InteractableObjects::FindOn(*placingItem);
    if (!target || target == this) return;
    target->OnInteract();
    Hud::Get().DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    TurnOffOutline();
    // A refused pick leaves the handle where it is.
    if (gc->currentPicketItem.Get() == placingItem.Get()) gameObject().SetActive(false);
}

void PlacedItem::TurnOffOutline() {
    SwitchOutline(gameObject(), false);
    GameController* gc = GameController::instance;
    if (gc && HoldsSellTool(gc)) Hud::Get().UpdateSellingPrice("");
}

MOTEL_REGISTER_COMPONENT(PlacedItem);
