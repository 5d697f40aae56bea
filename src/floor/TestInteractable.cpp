/*
 * Shows a label and outline while targeted and, when an ItemPickandPlace sits on the same object,
 * picks up or sells that item. The held item and tool in GameController decide which of these
 * applies. Each interface call raises its counter before any check, so the counts include calls
 * that had no other effect.
 */
#include "floor/TestInteractable.h"

#include "core/GameController.h"
#include "floor/HeldTool.h"
#include "floor/ItemPickandPlace.h"
#include "platform/fx/Outline.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"

ItemPickandPlace* TestInteractable::Item() const { return GetComponent<ItemPickandPlace>(); }

void TestInteractable::SetOutline(bool on) {
    if (auto* outline = GetComponent<engine::fx::Outline>()) outline->SetEnabled(on);
}

void TestInteractable::Start() {
    if (ItemPickandPlace* item = Item(); item && item->canPlaceDynamically) item->SetDefaultValues();
}

void TestInteractable::OnHoverItems() {
    ++hoverCount;
    UIController* hud = UIController::instance;
    GameController* gc = GameController::instance;
    ItemPickandPlace* item = Item();
    if (!hud) return;
    if (!item) {
        hud->DisplayHoverObjectName(hoverText, true, HoverInstructionType::General);
    } else if (!gc || gc->IsAlreadyPickedItem()) {
        // Returning here, or for a tool other than the sell tool, skips the outline and the
        // interaction change, so the object offers nothing it would refuse on interact.
        return;
    } else if (!gc->currentPickedTool) {
        hud->DisplayHoverObjectName("Tap To Pick " + item->itemName, true, HoverInstructionType::General);
    } else if (HoldsSellTool(gc)) {
        hud->UpdateSellingPrice("$" + std::to_string(item->itemSellPrice));
        hud->DisplayHoverObjectName("Tap to Sell!", true, HoverInstructionType::General);
    } else {
        return;
    }
    hud->OnChangeInteraction(0, true);
    SetOutline(true);
}

void TestInteractable::OnInteract() {
    ++interactCount;
    GameController* gc = GameController::instance;
    ItemPickandPlace* item = Item();
    // Without an item an interact is only counted, and a player already carrying something cannot
    // pick up a second object.
    if (!item || !gc || gc->IsAlreadyPickedItem()) return;
    if (gc->currentPickedTool) {
        if (HoldsSellTool(gc))
            item->OnSellItem();
        else if (UIController::instance)
            UIController::instance->DisplayInstructions("Already Picked A Tool");
        return;
    }
    // The item is put into placement or onto the camera first, and only then recorded as the one
    // being carried.
    if (item->canPlaceDynamically)
        item->OnStartItemPlacement();
    else
        item->SetObjectToCam();
    gc->UpdateCurrentPickedItem(&gameObject());
    if (UIController::instance)
        UIController::instance->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    SetOutline(false);
}

void TestInteractable::TurnOffOutline() {
    ++turnOffCount;
    SetOutline(false);
    GameController* gc = GameController::instance;
    // Only an object with an item writes a price on hover, so only such an object clears it.
    if (Item() && gc && HoldsSellTool(gc) && UIController::instance) UIController::instance->UpdateSellingPrice("");
}

MOTEL_REGISTER_COMPONENT(TestInteractable);
