#pragma once
// The list of every bought item and box in the business, saved under "PurchasedItems"; at load
// it re-creates each saved item or box in the scene. Items and boxes own their records and add
// or remove them here; the list holds the same record objects, so their changes are saved.
#include <memory>
#include <string>
#include <vector>

#include "core/save/ItemSavingProps.h"
#include "platform/json/JsonDocument.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class ItemPickandPlace;

class ItemsSavingManager : public engine::Component {
public:
    static ItemsSavingManager* instance;

    // Scene values: the default drop point and the points handed in turn to re-created boxes.
    engine::Handle<engine::GameObject> itemsSpawnPoint;
    std::vector<engine::Handle<engine::GameObject>> spawnPoints;
    MOTEL_FIELDS(ItemsSavingManager, FIELD(itemsSpawnPoint), FIELD(spawnPoints))

    // The saved list; each entry is shared with the item or box it describes.
    std::vector<std::shared_ptr<ItemSavingProps>> savedItems;
    std::vector<engine::Handle<engine::GameObject>> spawnedItems;
    bool isDataInitialized = false;
    int spawnPointsCounter = 0;

    // Adds the record once; with defaultPosition it is first put near the drop point.
    void AddPurchasedItem(std::shared_ptr<ItemSavingProps> item, bool defaultPosition);
    void OnRemoveItem(const std::shared_ptr<ItemSavingProps>& item);
    bool Contains(const ItemSavingProps* item) const;
    // The saving action: puts the list under "PurchasedItems" once loaded.
    void SaveGameData(bool saveOnLeaving);
    // Reads the list and re-creates its items and boxes; then registers the saving action. In a
    // new game the scene's starter items get their records; once a list is saved it replaces them.
    engine::Routine LoadAndSpawnItems();
    // Deactivates the items placed right in that area and drops their records.
    engine::Routine RemoveRoomItems(int roomIndex);
    // Tutorial lookup by [category name, sub-category id, item id]: the first re-created item
    // that matches, or null (bad ids are logged).
    engine::GameObject* GetItemById(const std::vector<std::string>& ids) const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Saved records that would not read, and the parsed save text they are in; written back
    // unchanged after the others.
    std::vector<engine::json::JsonNode> unreadableRecords_;
    std::shared_ptr<const engine::json::JsonDocument> unreadableSource_;
    // The record of each entry of spawnedItems.
    std::vector<std::shared_ptr<ItemSavingProps>> spawnedItemRecords_;
    // Reads the saved list; false when the save holds none (a new game).
    bool ReadSavedList();
    // The items the scene itself puts on the floor (not boxes, not tools, no record yet).
    std::vector<ItemPickandPlace*> StarterItems() const;
    // A starter item gets its record, placed where it stands, and joins the list.
    void AdoptStarterItem(ItemPickandPlace& item);
    // The next of spawnPoints for a re-created box (the drop point when there are none).
    engine::Vector3 NextBoxSpawnPoint(engine::Vector3 fallback);
};
