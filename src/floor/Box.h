#pragma once
// A delivered box holding one catalogue item: it waits on a truck, is targeted by the crosshair,
// picked and carried (or freely placed) and thrown like any pickable item, can be sold with the
// sell tool, and when opened gives its item (or XP for paint and some pool, cafe and gym goods).
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/save/ItemSavingProps.h"
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"
#include "services/InteractableObjects.h"

class Box : public ItemPickandPlace, public InteractableObjects {
public:
    enum class BoxDeliveryStatus { None = 0, InTransit = 1, AwaitingPickup = 2, Delivered = 3 };

    // Scene values.
    int storageRackShelfIndex = -1;
    MOTEL_FIELDS(Box, FIELD(mainCat), FIELD(SubCatId), FIELD(itemId), FIELD(itemName), FIELD(indicator),
                 FIELD(pickedPosition), FIELD(pickedAngle), FIELD(camChildScale), FIELD(throwForceMul),
                 FIELD(normalScale), FIELD(itemPickSound), FIELD(itemThrowSound), FIELD(canPlaceDynamically),
                 FIELD(objectRelatedTo), FIELD(rotationAxis), FIELD(initialplayerDistance), FIELD(validTags),
                 FIELD(placableTags), FIELD(ignoredTags), FIELD(saveInitialParent), FIELD(itemSellPrice), FIELD(areaId),
                 FIELD(storageRackShelfIndex))

    std::shared_ptr<ItemData> itemData;
    // What the box shows of its item (the item's picture).
    std::string shownSprite;
    bool isStockerOccupyBox = false;
    bool isBoxInRoom = false;
    bool isPlayerInteractingBox = false;
    bool isBoxInTransit = false;
    BoxDeliveryStatus boxCurrentStatus = BoxDeliveryStatus::None;
    bool boxDestroyed = false;

    // Binds the item: the picture, placement defaults for a dynamic box, the box list.
    void RefrenceBoxItemData(std::shared_ptr<ItemData> item);
    // A fresh closed-box record, added to the saved items near the drop point.
    void SaveDeliveredBox();
    // Re-created from the saved list: to its saved pose when it was placed or its position
    // saved, else to the given point.
    void OnSpawnSavedItem(engine::Vector3 defaultPosition);
    void OnNewSpawnItem() {}

    // Crosshair: "Tap to Pick Box!" with empty hands, "Tap to Sell Box!" and the price with the
    // sell tool; nothing while something else is carried.
    void OnHoverItems() override;
    // The crosshair's interact: sells the box when the sell tool is held, otherwise picks it.
    void OnInteract() override;
    void TurnOffOutline() override;
    // The player's pick: the refusal banner, or the box is carried (a dynamic one goes into free
    // placement) and a box waiting on the truck is booked as delivered. True when picked.
    bool TryPick();

    // Free placement snaps only to placable surfaces; elsewhere the box is held in front of the camera.
    void RepositionObject(const std::vector<PlacementRayHitData>& hits) override;
    // A dynamic box is thrown from its carry pose; a box thrown in a storage room keeps its spot.
    void ThrowPickedObjects() override;
    // Also ends the player's handling, rides along on a trolley area and marks the record placed.
    void OnPlaceItemDynamically() override;
    // Also takes the box out of the box list.
    void OnSellItem() override;
    // Back into the carry anchor at once (no interpolation).
    void SetBoxToCamChild();
    // Opening: XP for some goods, the item for the rest; the box goes away.
    void SpawnFurnitureItems();
    // True when opening this item's box grants XP instead of the item.
    static bool GivesXpWhenOpened(const ItemData& item);

    // Restocker hooks: a stocker claims a box, lets it go, or puts it on a rack shelf. Claiming
    // and letting go both drop the box loose into the world.
    void OnStockerOccupyObject();
    void OnStockerFreeObject();
    void OnStartPlacingObject(engine::GameObject* _rack) {}
    // Snaps the box onto a rack point; the record keeps the rack in itemUniqueId.
    void OnPlaceInRack(int _rackId, int _shlefIndex, engine::Transform* _placerPoint);
    // A stocker opens the box: the item (never XP) comes out where the box was. The new item, or null.
    engine::GameObject* OnRestockerOpenBox();
    // The box stays put where it is now, as if placed by hand.
    void PlaceDynamically();
    bool CanStockerOccupyObject() const;
    int GetObjectsCount() const { return itemData ? itemData->itemquantity : 0; }
    CategoryName GetObjectCategory() const { return itemData ? itemData->mainCatID : CategoryName::Furniture; }
    int GetObjectSubCategory() const { return itemData ? itemData->subCatID : 0; }

private:
    // The box's item, with its saved record, where the box was.
    engine::GameObject* SpawnBoxItem();
    void ReleaseToWorld();
};
