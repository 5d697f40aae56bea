/*
 * Runs a box from receiving its item data to its sale or opening, with hovering, picking,
 * carrying, placing and throwing in between. The player's tap enters through OnInteract and
 * TryPick, a restocker through OnStockerOccupyObject and OnRestockerOpenBox. boxCurrentStatus,
 * isStockerOccupyBox and isPlayerInteractingBox are shared by both paths and decide who may take
 * the box. canPlaceDynamically selects between placement with a preview and plain carrying at the
 * camera. Saving and spawning the content both draw on itemData, so RefrenceBoxItemData comes
 * first.
 */
#include "floor/Box.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "core/TutorialReports.h"
#include "floor/BoxManager.h"
#include "floor/BoxTutorialReports.h"
#include "floor/HeldTool.h"
#include "floor/ItemsSavingManager.h"
#include "floor/PaintGun.h"
#include "floor/TriggerArea.h"
#include "floor/delivery/DeliveryTruck.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/fx/Outline.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

// A null item is accepted and empties the sprite name. The box is reported to BoxManager either
// way; selling it, or a restocker opening it, reports the removal.
void Box::RefrenceBoxItemData(std::shared_ptr<ItemData> item) {
    itemData = std::move(item);
    shownSprite = itemData ? itemData->itemSprite : std::string();
    if (canPlaceDynamically) {
        SetDefaultValues();
        SetChildBoxColliders(true);
    }
    if (BoxManager::instance) BoxManager::instance->OnAddBox(&gameObject());
}

void Box::SaveDeliveredBox() {
    if (!itemData) return;
    itemsSavingProps = NewRecord(*itemData, true);
    WakeUpdates();
    if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(itemsSavingProps, true);
    UpdateSellPrice(itemData->itemPrice);
}

void Box::OnSpawnSavedItem(engine::Vector3 defaultPosition) {
    // Every box, carried or freely placed, comes back where it was saved: a box left at its
    // template's pose would stand outside every floor.
    MoveToSavedPose(defaultPosition);
}

void Box::OnHoverItems() {
    Hud& hud = Hud::Get();
    GameController* gc = GameController::instance;
    hud.OnChangeInteraction(0, true);
    if (auto* outline = GetComponent<engine::fx::Outline>()) outline->SetEnabled(true);
    if (gc && gc->currentPickedTool) {
        // With a tool in hand only the sell tool adds a price and a text; for another tool the
        // hover stops at the outline and the interaction button.
        if (!HoldsSellTool(gc)) return;
        hud.UpdateSellingPrice("$" + std::to_string(itemSellPrice));
        hud.DisplayHoverObjectName("Tap to Sell Box!", true, HoverInstructionType::General);
    } else if (!gc || !gc->IsAlreadyPickedItem()) {
        hud.DisplayHoverObjectName("Tap to Pick Box!", true, HoverInstructionType::General);
        ReportBoxLookToTutorial();
    }
}

void Box::TurnOffOutline() {
    if (boxDestroyed) return;
    if (auto* outline = GetComponent<engine::fx::Outline>()) outline->SetEnabled(false);
    // The price is cleared under the same condition that made the hover show it.
    if (HoldsSellTool(GameController::instance)) Hud::Get().UpdateSellingPrice("");
}

void Box::OnInteract() {
    GameController* gc = GameController::instance;
    // The hover offers a sale with the sell tool, so the tap sells, but never a box that is still
    // on a truck or claimed by a restocker.
    bool sellable = !isStockerOccupyBox &&
                    (boxCurrentStatus == BoxDeliveryStatus::None || boxCurrentStatus == BoxDeliveryStatus::Delivered);
    if (HoldsSellTool(gc) && !gc->IsAlreadyPickedItem() && sellable) {
        // A box the tutorial still asks for stays, or its step would wait for ever.
        if (itemData && TutorialReports::Get().WaitsForBox(BoxTutorialKey(*itemData))) {
            Hud::Get().DisplayInstructions("Follow Tutorial Instrucions!");
            return;
        }
        OnSellItem();
        return;
    }
    // Also reached with the sell tool when the box may not be sold; TryPick then refuses, because
    // a tool is held, and shows a banner.
    TryPick();
}

bool Box::TryPick() {
    GameController* gc = GameController::instance;
    bool toolHeld = gc && gc->currentPickedTool;
    bool carrying = gc && gc->IsAlreadyPickedItem();
    bool onTrolley = gc && gc->IsMountedOnTrolley();
    // AwaitingPickup is not a reason to refuse: picking such a box is what completes its delivery.
    if (toolHeld || carrying || onTrolley || isStockerOccupyBox || boxCurrentStatus == BoxDeliveryStatus::InTransit) {
        // The default text covers a held tool, a carried item and the trolley. The cases below
        // replace it in order of priority, so a box claimed by a stocker shows the stocker text
        // even when the player's hands are full. The AwaitingPickup text appears only when
        // something else blocks the pick.
        std::string banner = "Item Already Picked";
        if (isStockerOccupyBox)
            banner = "Stocker Is Picking This Box";
        else if (boxCurrentStatus == BoxDeliveryStatus::AwaitingPickup)
            banner = "Box Delivery Process Not Completed Yet";
        else if (boxCurrentStatus == BoxDeliveryStatus::InTransit)
            banner = "Box Is In Transit";
        Hud::Get().DisplayInstructions(banner);
        return false;
    }
    if (canPlaceDynamically)
        OnStartItemPlacement();
    else
        SetObjectToCam();
    isAtTrolley = false;
    isBoxInRoom = false;
    isPlayerInteractingBox = true;
    TutorialReports::Get().OnActionBtnPressed("Box_Interact");
    if (itemData) ReportBoxPickToTutorial(*itemData);
    if (gc) gc->UpdateCurrentPickedItem(&gameObject());
    Hud::Get().DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
    // Runs once per delivery, since the status is Delivered afterwards. SaveDeliveredBox comes
    // before the removals because it makes the record whose three ids tell the manager and the
    // truck which entry to drop.
    if (boxCurrentStatus == BoxDeliveryStatus::AwaitingPickup) {
        boxCurrentStatus = BoxDeliveryStatus::Delivered;
        SaveDeliveredBox();
        if (auto* manager = DeliveryTruckManager::instance) {
            const ItemSavingProps& r = *itemsSavingProps;
            manager->RemovePlacedDeliveryItem(r.mainCatId, r.subCatId, r.itemId);
            if (manager->currentActiveTruck)
                manager->currentActiveTruck->RemoveItemFromDeliveryData(r.mainCatId, r.subCatId, r.itemId,
                                                                        &gameObject());
        }
    }
    return true;
}

void Box::SetBoxToCamChild() {
    engine::GameObject* anchor = GameController::instance ? GameController::instance->parentOFPickedObj.Get() : nullptr;
    if (anchor) transform().SetParent(&anchor->transform(), true);
    SetChildBoxColliders(false);
    for (engine::Collider* c : OwnColliders()) c->SetEnabled(false);
    if (auto* body = GetComponent<engine::physics::Rigidbody>()) body->isKinematic = true;
    // The local pose is written after the change of parent, so that the picked position, angle and
    // scale are measured from the carry anchor and not from the former parent. Without an anchor
    // they apply to whatever parent the box has.
    transform().localPosition = pickedPosition;
    transform().localRotation = engine::Quaternion::Euler(pickedAngle.x, pickedAngle.y, pickedAngle.z);
    transform().localScale = {camChildScale, camChildScale, camChildScale};
}

void Box::RepositionObject(const std::vector<PlacementRayHitData>& hits) {
    const PlacementRayHitData* spot = nullptr;
    // The first hit with a placeable tag wins, in the order given. If a wall comes before a floor
    // and only the floor's tag is listed, the wall is passed over and the box is shown on the
    // floor.
    for (const PlacementRayHitData& hit : hits) {
        engine::Collider* c = hit.hitCollider.Get();
        if (c && std::find(placableTags.begin(), placableTags.end(), c->gameObject().tag) != placableTags.end()) {
            spot = &hit;
            break;
        }
    }
    if (!spot) {
        canPlaceObject = false;
        // Both lists are emptied as the box returns to the hand, so that contacts from the last
        // preview cannot make the next spot invalid.
        invalidTriggeredColliders.clear();
        placableTriggerColliders.clear();
        SetBoxToCamChild();
        UpdateItemVisibility(true);
        return;
    }
    canPlaceObject = invalidTriggeredColliders.empty();
    transform().SetParent(nullptr, true);
    SetOwnColliders(true);
    SetBody(false, false);
    if (auto* body = GetComponent<engine::physics::Rigidbody>()) {
        // Speed left from an earlier throw or fall would otherwise carry on into the preview.
        body->velocity = {};
        body->angularVelocity = {};
    }
    SetChildColliders(false);
    transform().SetPosition(spot->hitPoint);
    // Undoes the camera scale, so that the preview has the size the box will have when placed.
    transform().localScale = {normalScale, normalScale, normalScale};
    ShowPreviewLook(canPlaceObject);
    UpdatePreviewObjectRotation();
}

void Box::ThrowPickedObjects() {
    if (!canPlaceDynamically) {
        ItemPickandPlace::ThrowPickedObjects();
        return;
    }
    // The box may be standing at a preview spot; it goes back to the hand first, so that the throw
    // starts there.
    SetBoxToCamChild();
    StartThrowRoutine(true);
    OnEndPlacement();
    isPlayerInteractingBox = false;
    TriggerArea* area = TriggerArea::LastEntered(areaTriggers);
    // Only when the area last entered is a storage room does this throw mark the record's position
    // as saved.
    if (area && area->triggerAreaType == AreaType::StorageRoom && itemsSavingProps) {
        itemsSavingProps->positionSaved = true;
        SaveRecordPose();
    }
}

void Box::OnPlaceItemDynamically() {
    // Read before the base call, which may end the interaction. Afterwards, true here with
    // isObjectInteracting now false means that the box was placed just now; if it is still true,
    // the spot was refused and the box stays in placement.
    bool wasPlacing = canPlaceDynamically && isObjectInteracting;
    ItemPickandPlace::OnPlaceItemDynamically();
    // The base ends the placement only when the spot was valid.
    if (!wasPlacing || isObjectInteracting) return;
    isPlayerInteractingBox = false;
    TriggerArea* area = TriggerArea::LastEntered(areaTriggers);
    // As a child of the trolley's area the box moves along with it.
    if (area && area->triggerAreaType == AreaType::Trolley) transform().SetParent(&area->transform(), true);
    if (itemsSavingProps) itemsSavingProps->isPlacedRight = true;
}

void Box::OnSellItem() {
    if (BoxManager::instance) BoxManager::instance->OnRemoveBox(&gameObject());
    ItemPickandPlace::OnSellItem();
}

// Decides between XP and an object: true means that SpawnFurnitureItems spawns nothing. A Cafe
// item of subcategory 1 gives XP, while one of subcategory 2 is spawned from its template.
bool Box::GivesXpWhenOpened(const ItemData& item) {
    switch (item.mainCatID) {
        case CategoryName::Paint: return true;
        case CategoryName::Pool:
        case CategoryName::Cafe: return item.subCatID == 0 || item.subCatID == 1;
        case CategoryName::Gym: return item.subCatID == 0;
        default: return false;
    }
}

void Box::SpawnFurnitureItems() {
    if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(nullptr);
    if (canPlaceDynamically) OnEndPlacement();
    isPlayerInteractingBox = false;
    // Paint is loaded into the gun and then also takes the XP branch below, as GivesXpWhenOpened
    // accepts every paint.
    if (itemData && itemData->mainCatID == CategoryName::Paint) PaintGun::LoadPaint(*itemData);
    if (itemData && GivesXpWhenOpened(*itemData)) {
        // Half the price in whole numbers: a price of 75 gives 37 XP, and a price of 1 gives none.
        int xp = itemData->itemPrice / 2;
        if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp, false);
        Hud::Get().UpdateXP(xp, false);
    } else if (itemData && !itemData->itemTemplate.empty()) {
        SpawnBoxItem();
    } else if (itemData) {
        engine::Log::Warning("Item " + itemData->itemName + " has no template; the box opens empty");
    }
    // From here on TurnOffOutline returns at once and leaves the outline and the price text alone.
    boxDestroyed = true;
    // Nothing refers to an opened box any more; it goes rather than staying hidden all session.
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
}

// Needs itemData with a template name; both callers check this first. Returns null when nothing
// could be instantiated. An object without ItemPickandPlace is still returned and active, but gets
// no catalogue entry, no record and no drop.
engine::GameObject* Box::SpawnBoxItem() {
    engine::GameObject* object = engine::Runtime::Current().Instantiate(itemData->itemTemplate);
    if (!object) return nullptr;
    object->SetActive(true);
    auto* item = object->GetComponent<ItemPickandPlace>();
    if (!item) {
        engine::Log::Warning("Item template " + itemData->itemTemplate +
                             " has no ItemPickandPlace; it cannot be saved");
        return object;
    }
    // The catalogue entry and the saving properties are set before AddPurchasedItem, which is
    // handed the item's record.
    item->TakeCatalogueEntry(*itemData);
    SetSpawnedItemProp(*itemData, object);
    if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(item->itemsSavingProps, true);
    // The item comes out where the player opened the box, in sight, and drops to the floor.
    item->DropAt(transform().position());
    return object;
}

void Box::ReleaseToWorld() {
    transform().SetParent(nullptr, true);
    if (auto* body = GetComponent<engine::physics::Rigidbody>()) body->isKinematic = false;
}

void Box::OnStockerOccupyObject() {
    // While this is set, TryPick turns the player away and CanStockerOccupyObject turns away
    // another stocker, until OnStockerFreeObject clears it.
    isStockerOccupyBox = true;
    ReleaseToWorld();
}

void Box::OnStockerFreeObject() {
    isStockerOccupyBox = false;
    ReleaseToWorld();
}

void Box::OnPlaceInRack(int _rackId, int _shlefIndex, engine::Transform* _placerPoint) {
    // Checked before anything changes, so a missing point also leaves the shelf index and the
    // record as they were.
    if (!_placerPoint) {
        engine::Log::Warning("Box " + gameObject().name + " has no rack point; it stays where it is");
        return;
    }
    transform().SetParent(_placerPoint, true);
    transform().SetPositionAndRotation(_placerPoint->position(), _placerPoint->rotation());
    storageRackShelfIndex = _shlefIndex;
    // The record's itemUniqueId takes the rack's id here; the shelf index is kept on the box
    // itself.
    if (itemsSavingProps) itemsSavingProps->itemUniqueId = _rackId;
}

// Opens the box without the player: no XP is given and no carried item is cleared. The result is
// null when the item has no template or could not be spawned, yet the box is destroyed in each
// case, so a caller has to check the result and must not go on using the box.
engine::GameObject* Box::OnRestockerOpenBox() {
    RemoveItemFromSavingList();
    if (BoxManager::instance) BoxManager::instance->OnRemoveBox(&gameObject());
    engine::GameObject* spawned = nullptr;
    if (itemData && !itemData->itemTemplate.empty()) spawned = SpawnBoxItem();
    if (spawned)
        if (auto* item = spawned->GetComponent<ItemPickandPlace>()) item->OnStockerSpawnItem();
    if (itemData) ReportRestockerOpenToTutorial(BoxTutorialKey(*itemData));
    boxDestroyed = true;
    gameObject().SetActive(false);
    engine::Destroy(&gameObject());
    return spawned;
}

void Box::PlaceDynamically() {
    SaveRecordPose();
    if (itemsSavingProps) itemsSavingProps->isPlacedRight = true;
}

// Stricter than TryPick: a box in AwaitingPickup can be picked by the player but not claimed by a
// stocker. A pick clears isBoxInRoom and raises isPlayerInteractingBox, so a box in the player's
// hands stays out of reach until it is placed or thrown.
bool Box::CanStockerOccupyObject() const {
    return !isStockerOccupyBox && !isBoxInRoom && !isPlayerInteractingBox &&
           (boxCurrentStatus == BoxDeliveryStatus::None || boxCurrentStatus == BoxDeliveryStatus::Delivered);
}

MOTEL_REGISTER_COMPONENT(Box, MOTEL_METHOD(Box, OnSellItem), MOTEL_METHOD(Box, ThrowPickedObjects),
                         MOTEL_METHOD(Box, OnPlaceItemDynamically), MOTEL_METHOD(Box, UpdateItemRotation),
                         MOTEL_METHOD(Box, SaveDeliveredBox), MOTEL_METHOD(Box, SpawnFurnitureItems));
