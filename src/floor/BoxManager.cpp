/*
 * Order lines become queue entries with one saved record per box, and a single coroutine drains
 * that queue, instantiating boxes under a truck's points or the manager's own spawn point. The
 * open-box path runs separately: it picks the box if needed, drops its bookkeeping, has it give
 * its content and then reports to the HUD, tutorial and objectives. Both paths meet in the box's
 * delivery status, because a box marked InTransit here is not offered for opening under the
 * crosshair.
 */
#include "floor/BoxManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameObjectiveManager.h"
#include "core/Hud.h"
#include "core/SoundController.h"
#include "core/TutorialReports.h"
#include "floor/Box.h"
#include "floor/BoxTutorialReports.h"
#include "floor/ItemsSavingManager.h"
#include "floor/PlayerInteraction.h"
#include "floor/delivery/DeliveryTruck.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/fx/Outline.h"
#include "platform/json/JsonReader.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

BoxManager* BoxManager::instance = nullptr;

void BoxManager::Awake() { RegisterSingleInstance(this, instance, false); }
void BoxManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

std::string BoxManager::BoxTemplateOf(const ItemData& item) const {
    return item.itemBoxTemplate.empty() ? defaultBoxTemplate : item.itemBoxTemplate;
}

// Skipped lines use up no point index, so boxes fill the points without gaps: counts 2, 0, 1 give
// the first line point 0 and the third line point 1. The records are created here, one per box,
// and wait in the queue until the boxes exist.
void BoxManager::StartSpawnBoxes(const std::vector<BoxDataToSpawn>& _items, engine::GameObject* _spawnPoint, bool) {
    int pointIndex = 0;
    for (const auto& line : _items) {
        if (!line.item || line.count <= 0) continue;
        SpawnItemData data;
        data.item = line.item;
        data.itemCount = line.count;
        for (int i = 0; i < line.count; ++i) data.savingProps.push_back(Box::NewRecord(*line.item, true));
        data.batchSpawnPoint = _spawnPoint;
        data.pointIndex = pointIndex++;
        boxQueue.push_back(std::move(data));
    }
    // Only one routine may drain the queue. Lines added while it runs are picked up by its loop,
    // so starting a second one would make two routines pop from the same queue.
    if (!isSpawningBoxes && !boxQueue.empty()) StartRoutine(SpawnRoutine());
}

engine::Routine BoxManager::SpawnRoutine() {
    isSpawningBoxes = true;
    int lineCounter = 0;
    while (!boxQueue.empty()) {
        // The entry is moved out and popped before any wait, so lines queued during a wait cannot
        // disturb the one being spawned.
        SpawnItemData data = std::move(boxQueue.front());
        boxQueue.pop_front();
        engine::Transform* point = spawnPoint ? &spawnPoint->transform() : nullptr;
        if (data.batchSpawnPoint) {
            engine::Transform& parent = data.batchSpawnPoint->transform();
            if (parent.childCount() == 0) {
                // A spawn point without children serves as the box point itself; this also keeps
                // the modulo below from dividing by zero.
                point = &parent;
            } else {
                // More lines than box points: the extra ones share the points again from the first.
                if (data.pointIndex >= parent.childCount())
                    Log::Warning("More box lines than box points under " + parent.gameObject().name);
                // With 4 points, line index 5 goes to point 5 % 4 = 1.
                point = parent.GetChild(data.pointIndex % parent.childCount());
            }
        }
        // All boxes of a line share one point and appear in the same frame. A line that resolves
        // to no point is dropped, as it has already left the queue.
        if (point)
            for (auto& props : data.savingProps) SpawnBox(data, props, point);
        // Spreads the work over frames by counting lines, not boxes: the wait comes after the 1st,
        // 6th, 11th line and so on.
        if (lineCounter % 5 == 0) co_await engine::NextFrame{};
        ++lineCounter;
    }
    isSpawningBoxes = false;
}

// Returns null, with the half-made object destroyed, when the template carries no Box component.
// The caller must pass a non-null point and a line with an item, which StartSpawnBoxes and
// SpawnRoutine ensure.
Box* BoxManager::SpawnBox(const SpawnItemData& data, std::shared_ptr<ItemSavingProps> props, engine::Transform* point) {
    engine::GameObject* object = engine::Runtime::Current().Instantiate(BoxTemplateOf(*data.item), point);
    Box* box = object ? object->GetComponent<Box>() : nullptr;
    if (!box) {
        Log::Error("Box template without a Box: " + BoxTemplateOf(*data.item));
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // The box is a child of the point, so a zero local pose puts it exactly there.
    object->transform().localPosition = {};
    object->transform().localRotation = engine::Quaternion::Identity();
    object->transform().localScale = point->localScale;
    auto* body = object->GetComponent<engine::physics::Rigidbody>();
    if (!body) body = object->AddComponent<engine::physics::Rigidbody>();
    // The truck is recognised by distance: any point more than 0.01 units from the own spawn point
    // counts as one, and so does every point when no own spawn point is set. Moving a point onto
    // the own spawn point would therefore change how its boxes behave.
    bool onTruck =
        !spawnPoint || engine::Vector3::Distance(point->position(), spawnPoint->transform().position()) > 0.01f;
    // A kinematic body without gravity stays attached to its parent point, where a simulated one
    // would fall or be pushed away from it.
    if (onTruck) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    box->RefrenceBoxItemData(data.item);
    box->UpdateItemSavingData(std::move(props));
    box->UpdateSellPrice(data.item->itemPrice);
    if (SoundController::instance && !boxDeliverSound.empty())
        SoundController::instance->OnPlayInteractionSound(boxDeliverSound);
    ++totalBoxSpawned;
    if (onTruck) {
        box->boxCurrentStatus = Box::BoxDeliveryStatus::InTransit;
        // The truck above the point in the hierarchy takes precedence; the active truck is the
        // fallback for points that are not parented to one.
        DeliveryTruck* truck = point->gameObject().GetComponentInParent<DeliveryTruck>();
        if (!truck && DeliveryTruckManager::instance) truck = DeliveryTruckManager::instance->currentActiveTruck.Get();
        if (truck) truck->AddDeliveryBox(object);
    }
    return box;
}

// Whatever is carried decides alone: a carried item that is not a box gives null even if a box is
// under the crosshair, and so does a held tool.
Box* BoxManager::OpenableBox() {
    GameController* gc = GameController::instance;
    engine::GameObject* carried = gc ? gc->currentPicketItem.Get() : nullptr;
    if (carried) {
        Box* box = carried->GetComponent<Box>();
        return box && !box->boxDestroyed ? box : nullptr;
    }
    if (gc && gc->currentPickedTool) return nullptr;
    return TargetedBox();
}

Box* BoxManager::TargetedBox() {
    PlayerInteraction* crosshair = PlayerInteraction::instance;
    auto* box = crosshair ? dynamic_cast<Box*>(crosshair->currentInteractingObj()) : nullptr;
    // A box still on the truck or claimed by a restocker cannot be picked, so it is not offered.
    bool pickable = box && !box->boxDestroyed && !box->isStockerOccupyBox &&
                    box->boxCurrentStatus != Box::BoxDeliveryStatus::InTransit;
    return pickable ? box : nullptr;
}

void BoxManager::OnPressOpenBoxPickedPanel() {
    GameController* gc = GameController::instance;
    Box* box = OpenableBox();
    if (!box || !gc) return;
    // A box under the crosshair is picked first (with the pick's refusals), then opened.
    if (gc->currentPicketItem.Get() != &box->gameObject() && !box->TryPick()) return;
    engine::GameObject* carried = &box->gameObject();
    // The box leaves the list and its record leaves the saved items before it is opened, while the
    // object and its record are still at hand.
    OnRemoveBox(carried);
    if (ItemsSavingManager::instance) ItemsSavingManager::instance->OnRemoveItem(box->itemsSavingProps);
    // The key is built before opening, since the box goes away with it and the reports below need
    // the key.
    const std::string tutorialKey = box->itemData ? BoxTutorialKey(*box->itemData) : std::string();
    box->SpawnFurnitureItems();
    Hud::Get().OnChangeInteraction(0, false);
    if (!tutorialKey.empty()) ReportBoxOpenToTutorial(tutorialKey);
    TutorialReports::Get().OnActionBtnPressed("Box_Open");
    if (GameObjectiveManager::instance) GameObjectiveManager::instance->OnPerformTask("OpenBox");
}

// For example, "Paint", "0", "4" gives sub 0, id 4 and withId true; with two entries withId is
// false and id stays untouched. Outputs may be partly written when this returns false, so use them
// only after true.
bool BoxManager::ParseTutorialIds(const std::vector<std::string>& ids, int& category, int& sub, int& id, bool& withId) {
    if (ids.size() < 2) return false;
    category = -1;
    for (int c = 0; c < kCategoryCount; ++c)
        if (ids[0] == CategoryNameText(static_cast<CategoryName>(c))) category = c;
    if (category < 0) {
        Log::Error("Invalid SubCat Id");
        return false;
    }
    // Parsing runs with exceptions off, so malformed text yields a discarded value rather than a
    // throw.
    if (!engine::json::Read(nlohmann::ordered_json::parse(ids[1], nullptr, false), sub)) {
        Log::Error("Invalid SubCat Id!");
        return false;
    }
    withId = ids.size() > 2;
    if (withId && !engine::json::Read(nlohmann::ordered_json::parse(ids[2], nullptr, false), id)) {
        Log::Error("Invalid Item Id");
        return false;
    }
    return true;
}

// Returns the first match in list order. Without an item id, any box of the category and
// sub-category matches, and only the returned box gets its outline.
engine::Transform* BoxManager::GetBoxById(const std::vector<std::string>& _ids, bool _enableOutline) const {
    int category = 0, sub = 0, id = 0;
    bool withId = false;
    if (!ParseTutorialIds(_ids, category, sub, id, withId)) return nullptr;
    for (const auto& handle : spawnedBoxes) {
        Box* box = handle ? handle->GetComponent<Box>() : nullptr;
        if (!box || !box->itemData) continue;
        const ItemData& item = *box->itemData;
        if (static_cast<int>(item.mainCatID) == category && item.subCatID == sub && (!withId || item.itemID == id)) {
            if (_enableOutline)
                if (auto* outline = handle->GetComponent<engine::fx::Outline>()) outline->SetEnabled(true);
            return &handle->transform();
        }
    }
    return nullptr;
}

void BoxManager::OnAddBox(engine::GameObject* _box) {
    if (!_box) return;
    if (std::none_of(spawnedBoxes.begin(), spawnedBoxes.end(), [_box](const auto& h) { return h.Get() == _box; }))
        spawnedBoxes.push_back(_box);
}

// Also sweeps out handles whose object is gone, so the list is tidied on each removal.
void BoxManager::OnRemoveBox(engine::GameObject* _box) {
    std::erase_if(spawnedBoxes, [_box](const auto& h) { return h.Get() == _box || !h; });
}

MOTEL_REGISTER_COMPONENT(BoxManager, MOTEL_METHOD(BoxManager, OnPressOpenBoxPickedPanel));
