#pragma once
// The paint tool: an item the player picks up and carries like any other, that is never placed.
// While carried, the HUD's PAINT button sprays the wall or the floor under the crosshair.
#include "floor/ItemPickandPlace.h"
#include "platform/runtime/Math.h"
#include "services/InteractableObjects.h"

class PaintGun : public ItemPickandPlace, public InteractableObjects {
public:
    // The colours a sprayed wall and floor take.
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

    // Paints the surface tagged "Wall" or "Floor" under the crosshair and tells the tutorial
    // ("Paint_Wall", "Paint_Floor"); anything else gets a banner. True when something was painted.
    bool PaintTargetSurface();
    // The paint gun the player carries, or null.
    static PaintGun* Carried();
};
