/*
 * Keeps the records of the items and boxes the player owns, writes them to the save and rebuilds
 * the floor from them at start-up. LoadAndSpawnItems has to run first: it reads the list, creates
 * the objects over as many frames as needed, and then sets isDataInitialized. Until that flag is
 * set, adding, removing and saving return without effect, so a list not yet read cannot replace
 * the saved one. List and objects share the records, so a change an item makes to its record
 * reaches the next save by itself. spawnedItems and spawnedItemRecords_ are filled in step: index
 * i means the same item in both.
 */
#include "floor/ItemsSavingManager.h"

#include <algorithm>
#include <chrono>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/CounterInteractable.h"
#include "floor/ItemPickandPlace.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

ItemsSavingManager* ItemsSavingManager::instance = nullptr;

void ItemsSavingManager::Awake() { RegisterSingleInstance(this, instance, false); }
void ItemsSavingManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// Compares addresses, not contents: two chairs of one model can have equal fields and are still
// two records, both of which belong in the list.
bool ItemsSavingManager::Contains(const ItemSavingProps* item) const {
    return std::any_of(savedItems.begin(), savedItems.end(), [item](const auto& r) { return r.get() == item; });
}

void ItemsSavingManager::AddPurchasedItem(std::shared_ptr<ItemSavingProps> item, bool defaultPosition) {
    if (!isDataInitialized || !item || Contains(item.get())) return;
    if (defaultPosition && itemsSpawnPoint) {
        // Draws again until the offset lies inside a unit sphere, then uses x and z alone, so the
        // item lands within 1.5 units of the drop point at its height. (0.9, 0.9, 0) has squared
        // length 1.62 and is redrawn; (0.6, 0.5, -0.4) has 0.77 and moves the item by 0.9 in x and
        // -0.6 in z.
        engine::Vector3 offset;
        do {
            offset = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f)};
        } while (offset.SqrMagnitude() > 1);
        engine::Vector3 origin = itemsSpawnPoint->transform().position();
        item->itemPosition = {origin.x + offset.x * 1.5f, origin.y, origin.z + offset.z * 1.5f};
        item->itemRotation = itemsSpawnPoint->transform().rotation();
    }
    savedItems.push_back(std::move(item));
}

void ItemsSavingManager::OnRemoveItem(const std::shared_ptr<ItemSavingProps>& item) {
    if (!isDataInitialized) return;
    std::erase_if(savedItems, [&](const auto& r) { return r == item; });
}

void ItemsSavingManager::SaveGameData(bool) {
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    auto data = std::make_shared<PurchasedItemsData>();
    // Copies the records by value, so the data handed over is a snapshot that later changes to an
    // item do not touch.
    for (const auto& r : savedItems) data->savedItems.push_back(*r);
    if (unreadableRecords_.empty()) {
        PlayServicesManager::instance->AddFileInGameData("PurchasedItems", data);
        return;
    }
    // PurchasedItemsData can hold readable records only, so with unreadable ones the same JSON
    // shape is written by hand. Five readable and two unreadable records give an array of seven,
    // the readable ones first.
    engine::json::SaveJsonWriter writer;
    writer.BeginObject();
    writer.Key("savedItems");
    writer.BeginArray();
    for (const auto& record : data->savedItems) engine::json::Write(writer, record);
    for (const auto& raw : unreadableRecords_) writer.WriteNode(raw);
    writer.EndArray();
    writer.EndObject();
    PlayServicesManager::instance->gameDataDict.Set("PurchasedItems", GameDataValue::Parsed(writer.TakeText()));
}

namespace {
// A saved record reads when it is an object whose every known member has the right kind.
bool ReadsAsRecord(const engine::json::JsonNode& node, ItemSavingProps& out) {
    if (!node.IsObject()) return false;
    bool ok = true;
    // One reported member is enough to refuse the record; the caller then drops this copy and
    // keeps the raw node instead.
    engine::json::ReadFields(node, out, [&](std::string_view) { ok = false; });
    return ok;
}
}  // namespace

bool ItemsSavingManager::ReadSavedList() {
    savedItems.clear();
    unreadableRecords_.clear();
    unreadableSource_.reset();
    const GameDataValue* value =
        PlayServicesManager::instance ? PlayServicesManager::instance->gameDataDict.Find("PurchasedItems") : nullptr;
    // Parsed save text is read element by element, so a bad record costs only itself. Any other
    // kind of value goes through the typed load further down.
    if (value && value->kind() == GameDataValue::Kind::Node && value->node().IsObject()) {
        engine::json::JsonNode list;
        if (value->node().Find("savedItems", list) && list.IsArray()) {
            savedItems.reserve(list.Size());
            list.ForEachElement([&](const engine::json::JsonNode& element) {
                auto record = std::make_shared<ItemSavingProps>();
                if (ReadsAsRecord(element, *record)) {
                    savedItems.push_back(record);
                } else {
                    unreadableRecords_.push_back(element);
                }
            });
        }
        if (!unreadableRecords_.empty()) {
            // The kept nodes come from this document, and SaveGameData still needs them after it
            // has replaced the "PurchasedItems" entry, so the document is held here too.
            unreadableSource_ = value->document();
            Log::Warning(std::to_string(unreadableRecords_.size()) +
                         " saved item record(s) would not read; kept unchanged, the others load");
        }
        // True even for an empty list: a player who has sold everything must not get the starter
        // items back.
        return true;
    }
    std::shared_ptr<PurchasedItemsData> data;
    if (PlayServicesManager::instance)
        data = PlayServicesManager::instance->FetchData<PurchasedItemsData>("PurchasedItems");
    // The separate file is tried only when the game data yields no list. When both fail, the
    // caller treats this as a new game.
    if (!data) data = SerializationManager::LoadFile<PurchasedItemsData>("PurchasedItems");
    if (!data) return false;
    for (const auto& r : data->savedItems) savedItems.push_back(std::make_shared<ItemSavingProps>(r));
    return true;
}

std::vector<ItemPickandPlace*> ItemsSavingManager::StarterItems() const {
    std::vector<ItemPickandPlace*> starters;
    for (ItemPickandPlace* item : engine::Runtime::Current().FindObjectsOfType<ItemPickandPlace>()) {
        // Boxes, tools and the counter are part of the business, not items the player owns.
        if (item->gameObject().GetComponent<Box>() || item->gameObject().CompareTag("Tool") ||
            item->gameObject().GetComponent<CounterInteractable>())
            continue;
        if (item->itemsSavingProps) continue;
        starters.push_back(item);
    }
    return starters;
}

void ItemsSavingManager::AdoptStarterItem(ItemPickandPlace& item) {
    auto entry =
        GameManager::instance ? GameManager::instance->GetItem(item.mainCat, item.SubCatId, item.itemId) : nullptr;
    // Without a catalogue entry the item stays on the floor but gets no record and does not join
    // spawnedItems.
    if (!entry) {
        Log::Warning("Starter item " + item.gameObject().name + " is not in the catalogue; it is not saved");
        return;
    }
    auto record = ItemPickandPlace::NewRecord(*entry, false);
    // It stands where the scene put it, as if the player had placed it there.
    record->isPlacedRight = true;
    // Marks the pose below as one to come back to, so the next load returns the item to this spot.
    record->positionSaved = true;
    record->itemPosition = item.transform().position();
    record->itemRotation = item.transform().rotation();
    item.UpdateItemSavingData(record);
    item.UpdateSellPrice(entry->itemPrice);
    // Passing false keeps the pose just recorded; true would scatter the item around the drop
    // point.
    AddPurchasedItem(record, false);
    spawnedItems.push_back(&item.gameObject());
    spawnedItemRecords_.push_back(record);
}

engine::Vector3 ItemsSavingManager::NextBoxSpawnPoint(engine::Vector3 fallback) {
    if (itemsSpawnPoint) fallback = itemsSpawnPoint->transform().position();
    if (spawnPoints.empty()) return fallback;
    // The counter is public and the list is scene data, so it may point past the end. With three
    // points the boxes get 0, 1, 2, 0 and so on; an unset point gives the fallback but still uses
    // up its turn.
    if (spawnPointsCounter >= static_cast<int>(spawnPoints.size())) spawnPointsCounter = 0;
    engine::Vector3 point =
        spawnPoints[spawnPointsCounter] ? spawnPoints[spawnPointsCounter]->transform().position() : fallback;
    spawnPointsCounter = (spawnPointsCounter + 1) % static_cast<int>(spawnPoints.size());
    return point;
}

namespace {
// The loader re-creates saved items behind the loading screen for this long of each frame, so
// a start-up grows with the items, not with frames that each cost more as the floor fills.
constexpr std::chrono::milliseconds kLoadingPerFrame{4};
}  // namespace

engine::Routine ItemsSavingManager::LoadAndSpawnItems() {
    const bool listWasSaved = ReadSavedList();
    spawnedItems.clear();
    spawnedItemRecords_.clear();
    // Once a list has been saved it holds the scene's starter items too (those not sold), so
    // the scene's own copies go, or every restart would bring them back.
    std::vector<ItemPickandPlace*> starters = StarterItems();
    if (listWasSaved)
        for (ItemPickandPlace* starter : starters) engine::Destroy(&starter->gameObject());
    // The loop can pause for a frame at each item, so it walks its own copy and its index stays
    // valid whatever happens to savedItems meanwhile.
    auto records = savedItems;
    auto frameBegan = std::chrono::steady_clock::now();
    for (size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        auto item = GameManager::instance ? GameManager::instance->GetItem(static_cast<CategoryName>(record->mainCatId),
                                                                           record->subCatId, record->itemId)
                                          : nullptr;
        // The record is skipped, not dropped: it stays in savedItems and is written back by the
        // next save. The same holds for one without a template.
        if (!item) continue;
        std::string templatePath;
        if (record->isInBox)
            templatePath = BoxManager::instance ? BoxManager::instance->BoxTemplateOf(*item) : item->itemBoxTemplate;
        else
            templatePath = item->itemTemplate;
        engine::GameObject* object =
            templatePath.empty() ? nullptr : engine::Runtime::Current().Instantiate(templatePath);
        if (!object) {
            Log::Warning("Saved item " + item->itemName + " has no template to re-create it from");
            continue;
        }
        object->SetActive(true);
        // The body is made to fall freely first; the calls further down that position the item or
        // box come later and so have the last word.
        auto* body = object->GetComponent<engine::physics::Rigidbody>();
        if (!body) body = object->AddComponent<engine::physics::Rigidbody>();
        body->useGravity = true;
        body->isKinematic = false;
        auto* pickable = object->GetComponent<ItemPickandPlace>();
        Box* box = object->GetComponent<Box>();
        if (box)
            box->RefrenceBoxItemData(item);
        else if (pickable)
            pickable->TakeCatalogueEntry(*item);
        if (pickable) {
            pickable->UpdateItemSavingData(record);
            pickable->UpdateSellPrice(item->itemPrice);
        } else {
            Log::Warning("Saved item " + item->itemName + " was re-created without an ItemPickandPlace");
        }
        if (box) {
            // Boxes take the spawn points in turn and do not join spawnedItems, so RemoveRoomItems
            // and GetItemById do not look at them.
            box->OnSpawnSavedItem(NextBoxSpawnPoint(object->transform().position()));
        } else {
            // The player's layout: the item goes back where it was saved.
            if (pickable) pickable->MoveToSavedPose(object->transform().position());
            spawnedItems.push_back(object);
            spawnedItemRecords_.push_back(record);
        }
        // Checked after an item is finished, so each frame completes at least one. With items of
        // 1.5 ms the checks see 1.5, 3 and 4.5 ms, and the pause comes after the third.
        if (std::chrono::steady_clock::now() - frameBegan >= kLoadingPerFrame) {
            co_await engine::NextFrame{};
            frameBegan = std::chrono::steady_clock::now();
        }
    }
    // Must come before the starters are adopted, since AddPurchasedItem refuses records until this
    // is set.
    isDataInitialized = true;
    // The plain pointers are still good here: without a saved list there were no records to loop
    // over, so no frame has passed since they were collected.
    if (!listWasSaved)
        for (ItemPickandPlace* starter : starters) AdoptStarterItem(*starter);
    if (GameController::instance) {
        // The action can outlive this component, so it holds a handle and does nothing once the
        // component is gone.
        engine::Handle<ItemsSavingManager> self(this);
        GameController::instance->AddSavingAction([self](bool leaving) {
            if (self) self->SaveGameData(leaving);
        });
    }
}

engine::Routine ItemsSavingManager::RemoveRoomItems(int roomIndex) {
    // Works through copies because it waits a frame after each removal, and the lists may change
    // in between. An object destroyed meanwhile gives a null handle and is skipped.
    auto items = spawnedItems;
    auto records = spawnedItemRecords_;
    for (size_t i = 0; i < items.size(); ++i) {
        engine::GameObject* object = items[i].Get();
        const auto& record = records[i];
        if (!object || !record->isPlacedRight || record->placedAreaId != roomIndex) continue;
        object->SetActive(false);
        OnRemoveItem(record);
        co_await engine::NextFrame{};
    }
}

engine::GameObject* ItemsSavingManager::GetItemById(const std::vector<std::string>& ids) const {
    int category = 0, sub = 0, id = 0;
    bool withId = false;
    if (!BoxManager::ParseTutorialIds(ids, category, sub, id, withId)) return nullptr;
    for (size_t i = 0; i < spawnedItems.size(); ++i) {
        const auto& r = spawnedItemRecords_[i];
        // When the ids name no item id, the first live item of that category and sub-category
        // matches.
        if (spawnedItems[i] && r->mainCatId == category && r->subCatId == sub && (!withId || r->itemId == id))
            return spawnedItems[i].Get();
    }
    return nullptr;
}

MOTEL_REGISTER_COMPONENT(ItemsSavingManager, MOTEL_METHOD(ItemsSavingManager, LoadAndSpawnItems));
