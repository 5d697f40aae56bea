#pragma once
// A delivered box holding one catalogue item: it waits on a truck, is picked and carried by the
// player, and when opened gives its item (or XP for paint and some pool, cafe and gym goods).
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/save/ItemSavingProps.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

class Box : public engine::Component {
public:
    enum class BoxDeliveryStatus { None = 0, InTransit = 1, AwaitingPickup = 2, Delivered = 3 };

    // Scene values.
    bool canPlaceDynamically = false;
    int storageRackShelfIndex = -1;
    MOTEL_FIELDS(Box, FIELD(canPlaceDynamically), FIELD(storageRackShelfIndex))

    std::shared_ptr<ItemData> itemData;
    std::shared_ptr<ItemSavingProps> itemSavingData;
    float itemSellPrice = 0;
    // What the box shows of its item (the item's picture).
    std::string shownSprite;
    bool isStockerOccupyBox = false;
    bool isBoxInRoom = false;
    bool isPlayerInteractingBox = false;
    bool isBoxInTransit = false;
    BoxDeliveryStatus boxCurrentStatus = BoxDeliveryStatus::None;
    bool boxDestroyed = false;

    void RefrenceBoxItemData(std::shared_ptr<ItemData> item);
    void UpdateItemSavingData(std::shared_ptr<ItemSavingProps> record) { itemSavingData = std::move(record); }
    void UpdateSellPrice(float price) { itemSellPrice = price; }
    // A fresh closed-box record, added to the saved items near the drop point.
    void SaveDeliveredBox();
    // Re-created from the saved list: a dynamic box goes to the given point, or to its saved
    // pose when it was placed or its position saved.
    void OnSpawnSavedItem(engine::Vector3 defaultPosition);
    void OnNewSpawnItem() {}

    // The player's pick: the refusal banner, or the box becomes the carried object (a box
    // waiting on the truck is booked as delivered). True when picked.
    bool OnInteract();
    // Opening: XP for some goods, the item for the rest; the box goes away.
    void SpawnFurnitureItems();
    // True when opening this item's box grants XP instead of the item.
    static bool GivesXpWhenOpened(const ItemData& item);

    bool CanStockerOccupyObject() const;
    int GetObjectsCount() const { return itemData ? itemData->itemquantity : 0; }
    CategoryName GetObjectCategory() const { return itemData ? itemData->mainCatID : CategoryName::Furniture; }
    int GetObjectSubCategory() const { return itemData ? itemData->subCatID : 0; }

private:
    std::shared_ptr<ItemSavingProps> NewRecord(bool inBox) const;
};
