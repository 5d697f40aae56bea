#pragma once
// The paint tool: an item the player picks up and carries like any other, that is never placed.
#include "floor/InteractableObjects.h"
#include "floor/ItemPickandPlace.h"

class PaintGun : public ItemPickandPlace, public InteractableObjects {
public:
    // The item fields, as an item's template gives them.
    MOTEL_FIELDS(PaintGun, FIELD(mainCat), FIELD(SubCatId), FIELD(itemId), FIELD(itemName), FIELD(indicator),
                 FIELD(pickedPosition), FIELD(pickedAngle), FIELD(camChildScale), FIELD(throwForceMul),
                 FIELD(normalScale), FIELD(itemPickSound), FIELD(itemThrowSound), FIELD(canPlaceDynamically),
                 FIELD(objectRelatedTo), FIELD(rotationAxis), FIELD(initialplayerDistance), FIELD(validTags),
                 FIELD(placableTags), FIELD(ignoredTags), FIELD(saveInitialParent), FIELD(itemSellPrice),
                 FIELD(areaId))

    void OnHoverItems() override;
    void OnInteract() override;
    void TurnOffOutline() override;
    void PlaceItem() override {}
};
