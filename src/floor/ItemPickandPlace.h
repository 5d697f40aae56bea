#pragma once
// Base of everything the player picks up on the business floor. A carried object flies into a
// pose in front of the camera and is thrown from there; a freely placed one (canPlaceDynamically)
// becomes a preview that follows the crosshair, shows the invalid-placement material where it
// cannot go, turns in 45° steps and is put down on an allowed surface. It also holds the
// object's sale price and its saved record, and animates picks, placements and throws.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ItemData.h"
#include "core/save/ItemSavingProps.h"
#include "floor/PlayerInteraction.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

enum class ObjectRelavance { Room = 0 };
enum class ObjectRotationAxis { X = 0, Y = 1, Z = 2 };
enum class ItemState { picking = 0, placing = 1, throwing = 2, ready = 3 };

class ItemPickandPlace : public engine::Component {
public:
    // ---- scene values (the item template's data) ----
    CategoryName mainCat = CategoryName::Furniture;
    int SubCatId = 0;
    int itemId = 0;
    std::string itemName;
    std::vector<engine::Handle<engine::GameObject>> indicator;
    engine::Vector3 pickedPosition{};
    engine::Vector3 pickedAngle{};  // Euler degrees
    float camChildScale = 1;
    float throwForceMul = 1;
    float normalScale = 1;
    std::string itemPickSound;
    std::string itemThrowSound;
    bool canPlaceDynamically = false;
    ObjectRelavance objectRelatedTo = ObjectRelavance::Room;
    ObjectRotationAxis rotationAxis = ObjectRotationAxis::Y;
    float initialplayerDistance = 4;
    std::vector<std::string> validTags;
    std::vector<std::string> placableTags;
    std::vector<std::string> ignoredTags;
    bool saveInitialParent = true;
    int itemSellPrice = 0;
    int areaId = 0;
    MOTEL_FIELDS(ItemPickandPlace, FIELD(mainCat), FIELD(SubCatId), FIELD(itemId), FIELD(itemName), FIELD(indicator),
                 FIELD(pickedPosition), FIELD(pickedAngle), FIELD(camChildScale), FIELD(throwForceMul),
                 FIELD(normalScale), FIELD(itemPickSound), FIELD(itemThrowSound), FIELD(canPlaceDynamically),
                 FIELD(objectRelatedTo), FIELD(rotationAxis), FIELD(initialplayerDistance), FIELD(validTags),
                 FIELD(placableTags), FIELD(ignoredTags), FIELD(saveInitialParent), FIELD(itemSellPrice), FIELD(areaId))

    // ---- state ----
    int placedRoomIndex = -1;
    int indexInRoomList = -1;
    int currentIndicator = 0;
    engine::Vector3 targetPosition{};
    engine::Quaternion targetRotation{};
    engine::Vector3 targetScale{1, 1, 1};
    std::shared_ptr<ItemSavingProps> itemsSavingProps;
    bool isObjectInteracting = false;
    int defaultLayer = 0;
    float currentRotation = 0;
    engine::Quaternion objectRotation{};
    // Materials of the object's mesh renderers, in renderer order, and as many invalid copies.
    std::vector<std::string> defaultMaterials;
    std::vector<std::string> invalidPlacerMaterials;
    bool canPlaceObject = false;
    std::vector<engine::Handle<engine::Collider>> invalidTriggeredColliders;
    std::vector<engine::Handle<engine::Collider>> placableTriggerColliders;
    std::vector<engine::Handle<engine::Collider>> areaTriggers;
    bool isAtTrolley = false;
    engine::Handle<engine::GameObject> defaultParent;
    float lerpTransition = 0;
    ItemState itemCondition = ItemState::ready;
    // Invoked once when an interpolation finishes, then cleared.
    std::function<void()> onCompleteLerpAction;

    // ---- operations overridden by subclasses, in their slot order ----
    // Start: remembers the scene parent (saveInitialParent) and the layer.
    void Start() override;
    // Free-placement preview, the interpolation step, the trolley rule.
    void Update() override;
    virtual void OnSpawnItem(const ItemData& item) {}
    virtual void OnResetMaterial(const std::string& material) {}
    // Pays the sale price and takes the object out of the business.
    virtual void OnSellItem();
    // Puts the carried object onto the current indicator.
    virtual void PlaceItem();
    virtual void PlaceItem(engine::GameObject* target) {}
    virtual void ThrowPickedObjects();
    // 15 % of the price, truncated.
    virtual void UpdateSellPrice(int _itemPrice);
    virtual void UpdateItemSavingData(std::shared_ptr<ItemSavingProps> record) {
        itemsSavingProps = std::move(record);
        WakeUpdates();
    }
    virtual void AddItemToSavingList();
    virtual void RemoveItemFromSavingList();
    virtual void OnStockerSpawnItem() {}
    // Prepares free placement once: layer, materials, contact lists.
    virtual void SetDefaultValues();
    // Puts a freely placed object down where the preview stands, if that spot is valid.
    virtual void OnPlaceItemDynamically();
    virtual void ResetDynamicItemColliders(bool _isPlacedRight, bool _enableChildColliders);
    virtual void UpdateItemVisibility(bool _canBePlaced);
    // The preview's look where it stands: the fitting material where it fits, else as above.
    void ShowPreviewLook(bool fits);
    // Moves the preview to the best placement-ray hit.
    virtual void RepositionObject(const std::vector<PlacementRayHitData>& hits);

    // ---- the rest ----
    // Carry pick-up: into the carry anchor's pose.
    void SetObjectToCam();
    // Free placement starts: the object becomes a trigger preview on layer 2.
    void OnStartItemPlacement();
    void OnEndPlacement();
    // One 45° step (±1) during free placement.
    void UpdateItemRotation(int _direction);
    void UpdatePreviewObjectRotation();
    // Interpolates into the transform's world pose.
    void OnItemRightPlaced(engine::Transform* target);
    // The throw of a freely placed object, two frames from now.
    void StartThrowRoutine(bool _enableChildColliders);
    // Half the price as XP, once per record.
    void RewardXps(int);
    void UpdateItemSavingPosition();
    void SetIndexes(int _roomIndex, int _indicaterIndex);
    void SetOutSideRoomIndex(int _indicaterIndex);
    // The record holds a pose to come back to (placed, or its pose recorded).
    bool HasSavedPose() const;
    // Re-created from the save: to the record's pose when it has one, else to `fallback`; at rest.
    void MoveToSavedPose(engine::Vector3 fallback);
    // Lets the object fall from `position` under gravity; the record follows it.
    void DropAt(engine::Vector3 position);
    // Identity, name and sale price from the catalogue entry.
    void TakeCatalogueEntry(const ItemData& item);
    // Attaches a fresh record for `item` to the ItemPickandPlace of `object`.
    static void SetSpawnedItemProp(const ItemData& item, engine::GameObject* object);
    // A fresh record of one unit of `item`, as an item or as a closed box.
    static std::shared_ptr<ItemSavingProps> NewRecord(const ItemData& item, bool inBox);

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

protected:
    // The interpolation towards the targets of the current state.
    void LerpStep();
    // Throw steps shared by both throws: force, scale, nothing carried, state.
    void LaunchThrow();
    // Colliders on this object (not its children).
    std::vector<engine::Collider*> OwnColliders() const;
    // Every collider of this object on, as a trigger or solid.
    void SetOwnColliders(bool trigger);
    void SetBody(bool kinematic, bool gravity);
    void SetChildBoxColliders(bool enabled);
    void SetChildColliders(bool enabled);
    // The record takes the object's world pose, which then counts as saved.
    void SaveRecordPose();
    // Its body while it is free in the world and moved by physics (not carried, placed, or
    // being placed), else null.
    engine::physics::Rigidbody* LooseBody() const;
    // Its Rigidbody, looked up once and kept while it lives: asked every frame by every item.
    engine::physics::Rigidbody* Body() const;

private:
    engine::Routine ThrowAfterTwoFrames(bool enableChildColliders);
    void FinishLerp();
    // The pose of a body asleep since it was last saved is already in the record.
    bool restingPoseSaved_ = false;
    mutable engine::Handle<engine::physics::Rigidbody> body_;
};
