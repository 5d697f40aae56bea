#pragma once
// The paint tool: an item the player picks up and carries like any other, that is never placed.
// While carried, the HUD's PAINT button sprays the wall or the floor under the crosshair.
#include "core/ItemData.h"
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Math.h"
#include "services/InteractableObjects.h"

class PaintGun : public ItemPickandPlace, public InteractableObjects {
public:
    // The colours a sprayed wall and floor take before any paint of theirs was opened.
    engine::Color wallPaintColor{0.93f, 0.55f, 0.3f, 1};
    engine::Color floorPaintColor{0.55f, 0.38f, 0.22f, 1};

    // The item fields, as an item's template gives them.
    MOTEL_FIELDS(PaintGun, FIELD(mainCat), FIELD(SubCatId), FIELD(itemId), FIELD(itemName), FIELD(indicator),
                 FIELD(pickedPosition), FIELD(pickedAngle), FIELD(camChildScale), FIELD(throwForceMul),
                 FIELD(normalScale), FIELD(itemPickSound), FIELD(itemThrowSound), FIELD(canPlaceDynamically),
                 FIELD(objectRelatedTo), FIELD(rotationAxis), FIELD(initialplayerDistance), FIELD(validTags),
                 FIELD(placableTags), FIELD(ignoredTags), FIELD(saveInitialParent), FIELD(itemSellPrice), FIELD(areaId),
                 FIELD(wallPaintColor), FIELD(floorPaintColor))

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;
    void PlaceItem() override {}
    void PlaceItems() {}

    // The paint the gun sprays: the material of the wall and of the floor paint opened last
    // (empty: the colours above).
    std::string wallPaintMaterial;
    std::string floorPaintMaterial;
    // An opened wall paint (sub-category 0) or floor paint (1) is what the gun sprays from then
    // on; another item, or one without a material, changes nothing.
    void TakePaint(const ItemData& paint);
    // Every paint gun of the scene takes it.
    static void LoadPaint(const ItemData& paint);

    // Paints the surface tagged "Wall" or "Floor" under the crosshair and tells the tutorial
    // ("Paint_Wall", "Paint_Floor"); anything else gets a banner. True when something was painted.
    bool PaintTargetSurface();
    // The paint gun the player carries, or null.
    static PaintGun* Carried();
};
