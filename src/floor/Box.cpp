#include "floor/Box.h"

#include "core/GameController.h"
#include "core/PlayerDataManager.h"
#include "core/save/ItemsSavingManager.h"
#include "floor/BoxManager.h"
#include "floor/delivery/DeliveryTruck.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "ui/UIController.h"
#include "ui/tutorial/GameTutorialManager.h"

void Box::RefrenceBoxItemData(std::shared_ptr<ItemData> item) {
    itemData = std::move(item);
    shownSprite = itemData ? itemData->itemSprite : std::string();
    if (BoxManager::instance) BoxManager::instance->OnAddBox(&gameObject());
}

std::shared_ptr<ItemSavingProps> Box::NewRecord(bool inBox) const {
    auto record = std::make_shared<ItemSavingProps>();
    if (!itemData) return record;
    record->mainCatId = static_cast<int>(itemData->mainCatID);
    record->subCatId = itemData->subCatID;
    record->itemId = itemData->itemID;
    record->isInBox = inBox;
    record->itemCount = itemData->itemquantity;
    return record;
}

void Box::SaveDeliveredBox() {
    itemSavingData = NewRecord(true);
    if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(itemSavingData, true);
    if (itemData) UpdateSellPrice(static_cast<float>(itemData->itemPrice));
}

void Box::OnSpawnSavedItem(engine::Vector3 defaultPosition) {
    if (!canPlaceDynamically) return;
    transform().SetPosition(defaultPosition);
    if (itemSavingData && (itemSavingData->isPlacedRight || itemSavingData->positionSaved))
        transform().SetPositionAndRotation(itemSavingData->itemPosition, itemSavingData->itemRotation);
}

bool Box::OnInteract() {
    GameController* gc = GameController::instance;
    bool toolHeld = gc && gc->currentPickedTool;
    bool carrying = gc && gc->IsAlreadyPickedItem();
    bool onTrolley = gc && gc->IsMountedOnTrolley();
    if (toolHeld || carrying || onTrolley || isStockerOccupyBox || boxCurrentStatus == BoxDeliveryStatus::InTransit) {
        std::string banner = "Item Already Picked";
        if (isStockerOccupyBox)
            banner = "Stocker Is Picking This Box";
        else if (boxCurrentStatus == BoxDeliveryStatus::AwaitingPickup)
            banner = "Box Delivery Process Not Completed Yet";
        else if (boxCurrentStatus == BoxDeliveryStatus::InTransit)
            banner = "Box Is In Transit";
        if (UIController::instance) UIController::instance->DisplayInstructions(banner);
        return false;
    }
    isBoxInRoom = false;
    isPlayerInteractingBox = true;
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Box_Interact");
    if (gc) gc->UpdateCurrentPickedItem(&gameObject());
    if (boxCurrentStatus == BoxDeliveryStatus::AwaitingPickup) {
        boxCurrentStatus = BoxDeliveryStatus::Delivered;
        SaveDeliveredBox();
        if (auto* manager = DeliveryTruckManager::instance) {
            const ItemSavingProps& r = *itemSavingData;
            manager->RemovePlacedDeliveryItem(r.mainCatId, r.subCatId, r.itemId);
            if (manager->currentActiveTruck)
                manager->currentActiveTruck->RemoveItemFromDeliveryData(r.mainCatId, r.subCatId, r.itemId, &gameObject());
        }
    }
    return true;
}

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
    isPlayerInteractingBox = false;
    if (itemData && GivesXpWhenOpened(*itemData)) {
        int xp = itemData->itemPrice / 2;
        if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp, false);
        if (UIController::instance) UIController::instance->UpdateXP(xp, false);
    } else if (itemData && !itemData->itemTemplate.empty()) {
        if (engine::GameObject* item = engine::Runtime::Current().Instantiate(itemData->itemTemplate)) {
            item->SetActive(true);
            if (ItemsSavingManager::instance) ItemsSavingManager::instance->AddPurchasedItem(NewRecord(false), true);
        }
    } else if (itemData) {
        engine::Log::Warning("Item " + itemData->itemName + " has no template; the box opens empty");
    }
    boxDestroyed = true;
    gameObject().SetActive(false);
}

bool Box::CanStockerOccupyObject() const {
    return !isStockerOccupyBox && !isBoxInRoom && !isPlayerInteractingBox &&
           (boxCurrentStatus == BoxDeliveryStatus::None || boxCurrentStatus == BoxDeliveryStatus::Delivered);
}

MOTEL_REGISTER_COMPONENT(Box, MOTEL_METHOD(Box, SaveDeliveredBox), MOTEL_METHOD(Box, SpawnFurnitureItems));
