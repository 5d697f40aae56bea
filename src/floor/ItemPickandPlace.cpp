/*
 * Moves an item between lying loose, being carried, previewed for free placement, thrown, and set
 * on an indicator. Carrying, throwing and indicator placement set up a target and a state in
 * itemCondition; Update advances it through LerpStep until it is ready again and the completion
 * callback runs. A preview is driven by isObjectInteracting instead: RepositionObject follows the
 * player's ray hits, while the trigger hooks collect what the preview touches and so decide
 * whether it fits. The shared saving record is kept up with the pose. A resting item leaves the
 * update loop, so code that starts motion has to wake it.
 */
#include "floor/ItemPickandPlace.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GameObjectiveManager.h"
#include "core/Hud.h"
#include "core/PlayerDataManager.h"
#include "core/SoundController.h"
#include "floor/ItemsSavingManager.h"
#include "floor/controls/PlayerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Collider;
using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Vector3;
using engine::physics::Rigidbody;

namespace {

constexpr float kPickAndPlaceRate = 2;  // interpolation progress per second
// At 60 frames a second each step adds about 0.83, so a throw that starts from 0 ends on its
// second frame, while the rate of 2 above takes about half a second.
constexpr float kThrowScaleRate = 50;
constexpr float kRotationStep = 45;
constexpr float kThrowForceScale = 100;

bool Contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Compares by the pointer a handle yields. A null c would match a handle that yields null, so the
// trigger hooks reject null before they call this.
bool Holds(const std::vector<Handle<Collider>>& list, const Collider* c) {
    return std::any_of(list.begin(), list.end(), [c](const Handle<Collider>& h) { return h.Get() == c; });
}

void AddOnce(std::vector<Handle<Collider>>& list, Collider* c) {
    if (!Holds(list, c)) list.emplace_back(c);
}

void Remove(std::vector<Handle<Collider>>& list, const Collider* c) {
    std::erase_if(list, [c](const Handle<Collider>& h) { return h.Get() == c; });
}

void PlaySound(const std::string& clip) {
    if (!clip.empty() && SoundController::instance) SoundController::instance->OnPlayInteractionSound(clip);
}

void ShowInteractButton(int icon) { Hud::Get().OnChangeInteraction(icon, true); }

void SetCarried(GameObject* object) {
    if (GameController::instance) GameController::instance->UpdateCurrentPickedItem(object);
}

// SetDefaultValues and UpdateItemVisibility both list renderers through here, because the saved
// materials are matched to renderers by index alone.
std::vector<engine::render::MeshRenderer*> Renderers(const GameObject& object) {
    return object.GetComponentsInChildren<engine::render::MeshRenderer>(true);
}

}  // namespace

// ---------------- helpers ----------------

std::vector<Collider*> ItemPickandPlace::OwnColliders() const {
    // Disabled colliders are listed too, which is what lets SetOwnColliders switch them on again
    // after a carry. Colliders on children are not part of this list.
    std::vector<Collider*> out;
    for (const auto& c : gameObject().components())
        if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && !collider->IsDestroyed())
            out.push_back(collider);
    return out;
}

// Reaches direct children only, and one box collider on each; SetChildColliders below covers
// colliders of every type on those same children.
void ItemPickandPlace::SetChildBoxColliders(bool enabled) {
    for (engine::Transform* child : transform().children())
        if (auto* box = child->gameObject().GetComponent<engine::physics::BoxCollider>()) box->SetEnabled(enabled);
}

void ItemPickandPlace::SetChildColliders(bool enabled) {
    for (engine::Transform* child : transform().children())
        for (const auto& c : child->gameObject().components())
            if (auto* collider = dynamic_cast<Collider*>(c.get())) collider->SetEnabled(enabled);
}

// Enables the colliders in both modes. As triggers they report overlaps for a preview without
// blocking; as solid colliders they let the item land and be hit.
void ItemPickandPlace::SetOwnColliders(bool trigger) {
    for (Collider* c : OwnColliders()) {
        c->isTrigger = trigger;
        c->SetEnabled(true);
    }
}

void ItemPickandPlace::SetBody(bool kinematic, bool gravity) {
    // The item may have left the update loop while at rest, and a changed body has to be followed
    // by Update again.
    WakeUpdates();
    if (auto* body = Body()) {
        body->isKinematic = kinematic;
        body->useGravity = gravity;
    }
}

// Setting positionSaved makes HasSavedPose true, so a later MoveToSavedPose uses this pose and not
// its fallback. An item without a record saves nothing.
void ItemPickandPlace::SaveRecordPose() {
    if (!itemsSavingProps) return;
    itemsSavingProps->itemPosition = transform().position();
    itemsSavingProps->itemRotation = transform().rotation();
    itemsSavingProps->positionSaved = true;
}

bool ItemPickandPlace::HasSavedPose() const {
    return itemsSavingProps && (itemsSavingProps->isPlacedRight || itemsSavingProps->positionSaved);
}

// The fallback gives a position only, so the item keeps its present rotation in that case.
// Velocities are cleared before Sleep so that no old motion is left when the body wakes.
void ItemPickandPlace::MoveToSavedPose(Vector3 fallback) {
    if (HasSavedPose())
        transform().SetPositionAndRotation(itemsSavingProps->itemPosition, itemsSavingProps->itemRotation);
    else
        transform().SetPosition(fallback);
    if (auto* body = Body()) {
        body->velocity = {};
        body->angularVelocity = {};
        body->Sleep();  // at rest where it lay, not a pile that takes seconds to settle
    }
}

void ItemPickandPlace::DropAt(Vector3 position) {
    transform().SetPosition(position);
    SetOwnColliders(false);
    SetBody(false, true);
    if (auto* body = Body()) {
        body->velocity = {};
        body->angularVelocity = {};
    }
    // The drop point is recorded at once; Update then overwrites it while the body falls and once
    // more when it comes to rest.
    SaveRecordPose();
}

// The two categories and the item id are the key with which RewardXps later looks the entry up
// again, so they must come from the same entry.
void ItemPickandPlace::TakeCatalogueEntry(const ItemData& item) {
    mainCat = item.mainCatID;
    SubCatId = item.subCatID;
    itemId = item.itemID;
    itemName = item.itemName;
    UpdateSellPrice(item.itemPrice);
}

// The lookup is cached in body_ and repeated when the cached body is gone or destroyed. The result
// can be null for an item without a body, and callers test for it.
Rigidbody* ItemPickandPlace::Body() const {
    if (Rigidbody* body = body_.Get(); body && !body->IsDestroyed()) return body;
    body_ = GetComponent<Rigidbody>();
    return body_.Get();
}

// Gives the body only when physics alone decides the pose: no carry, throw or placement is
// running, no preview is active, and the body is not kinematic. Update uses this to choose which
// items have their pose saved.
Rigidbody* ItemPickandPlace::LooseBody() const {
    if (itemCondition != ItemState::ready || isObjectInteracting) return nullptr;
    Rigidbody* body = Body();
    return body && !body->isKinematic ? body : nullptr;
}

// ---------------- hooks ----------------

void ItemPickandPlace::Start() {
    // A throw restores this layer, also for items that never go into free placement.
    defaultLayer = gameObject().layer;
    if (saveInitialParent) {
        engine::Transform* parent = transform().parent();
        defaultParent = parent ? &parent->gameObject() : nullptr;
    }
}

void ItemPickandPlace::Update() {
    if (canPlaceDynamically && isObjectInteracting && PlayerInteraction::instance)
        RepositionObject(PlayerInteraction::instance->GetItemPlacementColliders());
    LerpStep();
    // On the trolley only the position is refreshed here, whatever state the body is in; the
    // recorded rotation stays as last saved.
    if (isAtTrolley && itemsSavingProps) itemsSavingProps->itemPosition = transform().position();
    // What physics moves (a throw landing, a fall, a knock) is saved where it comes to rest.
    // A sleeping body does not move: its pose is saved once as it falls asleep, not every frame.
    bool asleep = false;
    if (Rigidbody* body = itemsSavingProps ? LooseBody() : nullptr) {
        asleep = body->IsSleeping();
        if (!asleep || !restingPoseSaved_) SaveRecordPose();
    }
    // Becomes false on each update in which the body is awake or not loose, so the next time it
    // falls asleep is saved again. Frames that run awake, awake, asleep, asleep save three times.
    restingPoseSaved_ = asleep;
    // Loose, asleep and saved where it lies, each frame would find the same: it leaves the update
    // loop until its body wakes or changes (the physics wakes it) or the player takes it up (below).
    if (asleep && !isAtTrolley) RestUpdates();
}

// Each step covers a fraction of the gap still left, not of the whole way, and that fraction
// itself grows. At progress 0.5 one frame closes half of the remaining distance, so the item is
// nearly there well before progress passes 1, and the final assignment removes what is left.
void ItemPickandPlace::LerpStep() {
    if (itemCondition == ItemState::ready) return;
    engine::Transform& t = transform();
    float progress = lerpTransition;
    float c = std::clamp(progress, 0.0f, 1.0f);
    float dt = engine::Time::deltaTime();
    switch (itemCondition) {
        case ItemState::picking:
            // Works in local space because the item is now a child of the carry anchor: the target
            // stays right while the player walks and turns. Placing below uses world space, as its
            // target is the world pose of an indicator.
            t.localPosition += (targetPosition - t.localPosition) * c;
            t.localRotation = engine::Slerp(t.localRotation, targetRotation, progress);
            t.localScale += (targetScale - t.localScale) * c;
            lerpTransition += kPickAndPlaceRate * dt;
            if (lerpTransition > 1) {
                itemCondition = ItemState::ready;
                t.localPosition = targetPosition;
                t.localRotation = targetRotation;
                FinishLerp();
            }
            break;
        case ItemState::placing:
            t.SetPosition(t.position() + (targetPosition - t.position()) * c);
            t.SetRotation(engine::Slerp(t.rotation(), targetRotation, progress));
            t.localScale += (targetScale - t.localScale) * c;
            lerpTransition += kPickAndPlaceRate * dt;
            if (lerpTransition > 1) {
                itemCondition = ItemState::ready;
                t.SetPositionAndRotation(targetPosition, targetRotation);
                FinishLerp();
            }
            break;
        case ItemState::throwing:
            // Only the scale is interpolated, since the position during a throw belongs to
            // physics.
            t.localScale += (targetScale - t.localScale) * c;
            lerpTransition += kThrowScaleRate * dt;
            if (lerpTransition > 1) {
                itemCondition = ItemState::ready;
                // A preview that is thrown still has the ignore-raycast layer from
                // OnStartItemPlacement; without this the player's rays would go on missing it.
                gameObject().layer = defaultLayer;
                SaveRecordPose();
                FinishLerp();
            }
            break;
        case ItemState::ready: break;
    }
}

// Sets the exact scale and returns the progress to 0, from which the next pick, placement or throw
// starts.
void ItemPickandPlace::FinishLerp() {
    transform().localScale = targetScale;
    lerpTransition = 0;
    if (onCompleteLerpAction) {
        // The callback is moved out and the member cleared before the call, so an action may
        // register a new callback for a following movement without it being wiped afterwards.
        auto action = std::move(onCompleteLerpAction);
        onCompleteLerpAction = nullptr;
        action();
    }
}

// ---------------- carrying and throwing ----------------

void ItemPickandPlace::SetObjectToCam() {
    WakeUpdates();
    GameObject* anchor = GameController::instance ? GameController::instance->parentOFPickedObj.Get() : nullptr;
    if (!anchor) {
        engine::Log::Warning("Cannot carry " + gameObject().name + ": there is no carry anchor");
        return;
    }
    gameObject().SetActive(true);
    transform().SetParent(&anchor->transform(), true);
    SetChildBoxColliders(false);
    for (Collider* c : OwnColliders()) c->SetEnabled(false);
    if (auto* body = Body()) body->isKinematic = true;
    itemCondition = ItemState::picking;
    targetPosition = pickedPosition;
    targetRotation = Quaternion::Euler(pickedAngle.x, pickedAngle.y, pickedAngle.z);
    targetScale = {camChildScale, camChildScale, camChildScale};
    ShowInteractButton(1);
    PlaySound(itemPickSound);
}

// The body has to be made non-kinematic before LaunchThrow, as a kinematic body does not respond
// to forces. A freely placeable item also gets its own materials back here, because it may be
// thrown while it shows the preview look.
void ItemPickandPlace::ThrowPickedObjects() {
    WakeUpdates();
    GameObject* parent = defaultParent.Get();
    transform().SetParent(parent ? &parent->transform() : nullptr, true);
    SetOwnColliders(false);
    SetBody(false, true);
    if (canPlaceDynamically) {
        UpdateItemVisibility(true);
        // A preview that is thrown stops following the crosshair.
        isObjectInteracting = false;
    } else {
        SetChildBoxColliders(true);
    }
    LaunchThrow();
    if (!indicator.empty() && indicator[0]) {
        if (currentIndicator >= 0 && currentIndicator < static_cast<int>(indicator.size()))
            if (GameObject* shown = indicator[currentIndicator].Get()) shown->SetActive(false);
    }
    // Set after LaunchThrow has chosen the normal scale as target, which the throwing state then
    // grows or shrinks the item to.
    itemCondition = ItemState::throwing;
    PlaySound(itemThrowSound);
}

// The force is the player's forward direction times throwForceMul times 100, so a multiplier of 3
// gives 300. If the body or the player is absent there is no push, but the scale target, carry
// slot and button are still updated.
void ItemPickandPlace::LaunchThrow() {
    auto* body = Body();
    if (body && PlayerController::instance) {
        Vector3 forward = PlayerController::instance->transform().forward();
        body->AddForce(forward * (throwForceMul * kThrowForceScale));
    }
    targetScale = {normalScale, normalScale, normalScale};
    SetCarried(nullptr);
    ShowInteractButton(0);
}

void ItemPickandPlace::StartThrowRoutine(bool _enableChildColliders) {
    StartRoutine(ThrowAfterTwoFrames(_enableChildColliders));
}

// Nothing is touched until two frames have passed; then the item is detached to the scene root,
// not to defaultParent, and made solid before the push. It joins the same throwing state as
// ThrowPickedObjects, so LerpStep finishes both.
engine::Routine ItemPickandPlace::ThrowAfterTwoFrames(bool enableChildColliders) {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    transform().SetParent(nullptr, true);
    ResetDynamicItemColliders(false, enableChildColliders);
    LaunchThrow();
    itemCondition = ItemState::throwing;
    WakeUpdates();
    PlaySound(itemThrowSound);
}

// ---------------- free placement ----------------

void ItemPickandPlace::SetDefaultValues() {
    defaultLayer = gameObject().layer;
    defaultMaterials.clear();
    for (auto* r : Renderers(gameObject())) defaultMaterials.push_back(r->material);
    objectRotation = transform().rotation();
    invalidTriggeredColliders.clear();
    placableTriggerColliders.clear();
    areaTriggers.clear();
    std::string invalid = GameController::instance ? GameController::instance->invalidPlacerMaterial : "";
    invalidPlacerMaterials.assign(defaultMaterials.size(), invalid);
    SetChildBoxColliders(false);
}

// Turns the item into a preview: its own colliders become triggers, gravity is off and old
// velocities are cleared, so it stays where RepositionObject puts it. Contacts from an earlier
// preview are dropped, as they would block or allow the new spot wrongly.
void ItemPickandPlace::OnStartItemPlacement() {
    WakeUpdates();
    isObjectInteracting = true;
    transform().SetParent(nullptr, true);
    SetOwnColliders(true);
    SetBody(false, false);
    if (auto* body = Body()) {
        body->velocity = {};
        body->angularVelocity = {};
    }
    SetChildColliders(false);
    invalidTriggeredColliders.clear();
    placableTriggerColliders.clear();
    ShowInteractButton(0);
    // Keeps the placement rays from hitting the preview itself, which would otherwise sit between
    // the crosshair and the floor.
    gameObject().layer = engine::physics::kIgnoreRaycastLayer;
    UpdatePreviewObjectRotation();
    PlaySound(itemPickSound);
}

void ItemPickandPlace::OnEndPlacement() {
    isObjectInteracting = false;
    PlaySound(itemPickSound);
}

void ItemPickandPlace::UpdateItemRotation(int _direction) {
    if (!isObjectInteracting) return;
    // The angle adds up without wrapping: three steps forward give 135 degrees, one step back
    // gives 90, and nine forward give 405, which is the same rotation as 45.
    currentRotation += kRotationStep * static_cast<float>(_direction);
    UpdatePreviewObjectRotation();
    PlaySound(itemPickSound);
}

// Sets the whole world rotation from one angle, so the other two axes become 0 and any tilt the
// item had before the preview is lost.
void ItemPickandPlace::UpdatePreviewObjectRotation() {
    float x = rotationAxis == ObjectRotationAxis::X ? currentRotation : 0;
    float y = rotationAxis == ObjectRotationAxis::Y ? currentRotation : 0;
    float z = rotationAxis == ObjectRotationAxis::Z ? currentRotation : 0;
    transform().SetRotation(Quaternion::Euler(x, y, z));
}

void ItemPickandPlace::RepositionObject(const std::vector<PlacementRayHitData>& hits) {
    // The hits come crosshair first: the first floor among them is where the preview stands, so
    // it follows the crosshair and only a view that misses the floor falls back to a tilted ray.
    const PlacementRayHitData* floor = nullptr;
    // The first hit with a valid but not placable tag. The preview may be shown there when no
    // floor is found, but it cannot be put down, because canPlaceObject asks for a floor.
    const PlacementRayHitData* other = nullptr;
    for (const PlacementRayHitData& hit : hits) {
        Collider* c = hit.hitCollider.Get();
        if (!c) continue;
        const std::string& tag = c->gameObject().tag;
        if (Contains(placableTags, tag)) {
            floor = &hit;
            break;
        }
        if (!other && Contains(validTags, tag)) other = &hit;
    }
    const PlacementRayHitData* taken = floor ? floor : other;
    Vector3 spot{};
    if (taken) {
        spot = taken->hitPoint;
    } else if (const PlayerInteraction* crosshair = PlayerInteraction::instance) {
        // Nothing to stand on: the preview hangs ahead of the crosshair.
        spot = crosshair->transform().position() + crosshair->transform().forward() * initialplayerDistance;
    } else {
        spot = transform().position();
    }
    // Both conditions are needed: a floor under the preview and no foreign contact. One collider
    // left in the invalid list is enough to refuse the spot.
    canPlaceObject = floor && invalidTriggeredColliders.empty();
    transform().SetPosition(spot);
    ShowPreviewLook(canPlaceObject);
}

void ItemPickandPlace::ShowPreviewLook(bool fits) {
    const std::string fitting = GameController::instance ? GameController::instance->validPlacerMaterial : "";
    if (!fits || fitting.empty()) {
        UpdateItemVisibility(fits);
        return;
    }
    // A player reads green as "it goes here", as red says it does not; the own look returns
    // when the object is put down (UpdateItemVisibility(true)).
    for (auto* r : Renderers(gameObject())) r->material = fitting;
}

void ItemPickandPlace::UpdateItemVisibility(bool _canBePlaced) {
    // Both lists are empty until SetDefaultValues has run, and the loop then changes nothing. The
    // double bound also covers renderers added or removed since.
    const std::vector<std::string>& materials = _canBePlaced ? defaultMaterials : invalidPlacerMaterials;
    auto renderers = Renderers(gameObject());
    for (size_t i = 0; i < renderers.size() && i < materials.size(); ++i) renderers[i]->material = materials[i];
}

// A rightly placed item becomes kinematic and stays put; a thrown one is left to physics. In both
// cases the colliders turn solid and the own materials return.
void ItemPickandPlace::ResetDynamicItemColliders(bool _isPlacedRight, bool _enableChildColliders) {
    SetOwnColliders(false);
    SetBody(_isPlacedRight, true);
    if (_enableChildColliders) SetChildColliders(true);
    UpdateItemVisibility(true);
}

void ItemPickandPlace::OnPlaceItemDynamically() {
    if (!canPlaceDynamically || !isObjectInteracting) return;
    if (!canPlaceObject) {
        Hud::Get().DisplayInstructions("Selected Place Is Occupied");
        return;
    }
    // By now the body is kinematic, so LooseBody will not report it and Update will not save its
    // pose. That is why SaveRecordPose is called below, once the final spot is settled.
    ResetDynamicItemColliders(true, true);
    gameObject().layer = defaultLayer;
    SetCarried(nullptr);
    OnEndPlacement();
    SaveRecordPose();
    if (GameObjectiveManager::instance) GameObjectiveManager::instance->OnPerformTask("PlaceItem");
}

// Sorts a contact by tag, first match wins: area, ignored, placable, and anything else counts as
// an obstacle that makes RepositionObject refuse the spot.
void ItemPickandPlace::OnTriggerEnter(Collider* other) {
    if (!other || !(canPlaceDynamically || isObjectInteracting)) return;
    const std::string& tag = other->gameObject().tag;
    if (tag == "AreaTrigger") {
        AddOnce(areaTriggers, other);
    } else if (Contains(ignoredTags, tag)) {
        return;
    } else if (Contains(placableTags, tag)) {
        AddOnce(placableTriggerColliders, other);
    } else {
        AddOnce(invalidTriggeredColliders, other);
    }
}

// Repeats the sorting for contacts that last. This refills the lists after OnStartItemPlacement or
// OnTriggerExit has cleared them, as no new enter comes for a collider already touching; AddOnce
// keeps the repeats out.
void ItemPickandPlace::OnTriggerStay(Collider* other) {
    if (!other || !(canPlaceDynamically || isObjectInteracting)) return;
    const std::string& tag = other->gameObject().tag;
    if (Contains(ignoredTags, tag)) return;
    if (Contains(placableTags, tag))
        AddOnce(placableTriggerColliders, other);
    else
        AddOnce(invalidTriggeredColliders, other);
}

void ItemPickandPlace::OnTriggerExit(Collider* other) {
    if (!other || !canPlaceDynamically) return;
    const std::string& tag = other->gameObject().tag;
    if (tag == "AreaTrigger") {
        Remove(areaTriggers, other);
    } else if (Contains(ignoredTags, tag)) {
        return;
    } else if (Holds(invalidTriggeredColliders, other)) {
        // Contacts that remain come back with the next stay.
        invalidTriggeredColliders.clear();
    } else {
        Remove(placableTriggerColliders, other);
    }
}

// ---------------- indicators, price, record ----------------

void ItemPickandPlace::PlaceItem() {
    WakeUpdates();
    for (Collider* c : OwnColliders()) c->SetEnabled(true);
    if (auto* body = Body()) body->isKinematic = true;
    // Read before SetCarried(nullptr) below empties the slot. The carried item is moved by its own
    // component, while this object only supplies the indicator; with three indicators, indexes 0
    // to 2 are accepted.
    GameObject* carried = GameController::instance ? GameController::instance->currentPicketItem.Get() : nullptr;
    if (carried && currentIndicator >= 0 && currentIndicator < static_cast<int>(indicator.size()))
        if (GameObject* spot = indicator[currentIndicator].Get())
            if (auto* pickable = carried->GetComponent<ItemPickandPlace>())
                pickable->OnItemRightPlaced(&spot->transform());
    SetCarried(nullptr);
    SetChildBoxColliders(true);
}

// Copies the pose at the time of the call, so the item does not follow a target that moves later.
// The move itself happens in LerpStep.
void ItemPickandPlace::OnItemRightPlaced(engine::Transform* target) {
    if (!target) return;
    targetPosition = target->position();
    targetRotation = target->rotation();
    targetScale = target->lossyScale();
    itemCondition = ItemState::placing;
    WakeUpdates();
}

void ItemPickandPlace::UpdateSellPrice(int _itemPrice) {
    // The fraction is cut off, not rounded: a price of 250 gives 37.5 and sells for 37, and a
    // price of 6 sells for 0.
    itemSellPrice = static_cast<int>(static_cast<float>(_itemPrice) * 0.15f);
}

void ItemPickandPlace::AddItemToSavingList() {
    if (itemsSavingProps && ItemsSavingManager::instance)
        ItemsSavingManager::instance->AddPurchasedItem(itemsSavingProps, true);
}

void ItemPickandPlace::RemoveItemFromSavingList() {
    if (itemsSavingProps && ItemsSavingManager::instance) ItemsSavingManager::instance->OnRemoveItem(itemsSavingProps);
}

void ItemPickandPlace::OnSellItem() {
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateCash(itemSellPrice);
    Hud::Get().UpdateCurrency(itemSellPrice);
    Hud::Get().UpdateSellingPrice("");
    RemoveItemFromSavingList();
    // The object is only deactivated, so it can still be handed to the player's sell particle
    // below.
    gameObject().SetActive(false);
    if (PlayerInteraction::instance) {
        PlayerInteraction::instance->UpdateCurrentInteractingObj();
        PlayerInteraction::instance->MoveSellParticle(&gameObject());
    }
    if (GameObjectiveManager::instance) GameObjectiveManager::instance->OnPerformTask("SellItem");
}

// The flag lives in the saving record, so the reward is given once per record and not once per
// spawned object. It is set only after the catalogue entry is found, so a failed lookup leaves the
// reward open. An entry priced 25 gives 12 points.
void ItemPickandPlace::RewardXps(int) {
    if (!itemsSavingProps || itemsSavingProps->isXpGiven || !GameManager::instance) return;
    std::shared_ptr<ItemData> item = GameManager::instance->GetItem(mainCat, SubCatId, itemId);
    if (!item) return;
    itemsSavingProps->isXpGiven = true;
    int xp = item->itemPrice / 2;
    if (PlayerDataManager::instance) PlayerDataManager::instance->UpdateXP(xp, false);
    Hud::Get().UpdateXP(xp, false);
}

void ItemPickandPlace::UpdateItemSavingPosition() {
    if (itemsSavingProps) itemsSavingProps->itemPosition = transform().position();
}

void ItemPickandPlace::SetIndexes(int _roomIndex, int _indicaterIndex) {
    placedRoomIndex = _roomIndex;
    indexInRoomList = _indicaterIndex;
}

void ItemPickandPlace::SetOutSideRoomIndex(int _indicaterIndex) { indexInRoomList = _indicaterIndex; }

// Works on the component of the object passed in, not on this one, and gives it a fresh record
// marked as out of its box.
void ItemPickandPlace::SetSpawnedItemProp(const ItemData& item, GameObject* object) {
    auto* pickable = object ? object->GetComponent<ItemPickandPlace>() : nullptr;
    if (!pickable) {
        engine::Log::Warning("SetSpawnedItemProp: " + item.itemName + " was not spawned as a pickable object");
        return;
    }
    pickable->UpdateItemSavingData(NewRecord(item, false));
}

// Fills in identity, box state and count only; the pose is written later by SaveRecordPose. The
// record is shared, so the item and the saving list can refer to the same one.
std::shared_ptr<ItemSavingProps> ItemPickandPlace::NewRecord(const ItemData& item, bool inBox) {
    auto record = std::make_shared<ItemSavingProps>();
    record->mainCatId = static_cast<int>(item.mainCatID);
    record->subCatId = item.subCatID;
    record->itemId = item.itemID;
    record->isInBox = inBox;
    record->itemCount = item.itemquantity;
    return record;
}

MOTEL_REGISTER_COMPONENT(ItemPickandPlace, MOTEL_METHOD(ItemPickandPlace, OnSellItem),
                         MOTEL_METHOD(ItemPickandPlace, ThrowPickedObjects),
                         MOTEL_METHOD(ItemPickandPlace, OnPlaceItemDynamically),
                         MOTEL_METHOD(ItemPickandPlace, UpdateItemRotation), MOTEL_METHOD(ItemPickandPlace, RewardXps));
