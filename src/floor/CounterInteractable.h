#pragma once
// The checkout counter: with empty hands, using it glides the player into the counter's view,
// where the player stands to serve customers.
#include "floor/ItemPickandPlace.h"
#include "services/InteractableObjects.h"

class CounterInteractable : public ItemPickandPlace, public InteractableObjects {
public:
    MOTEL_FIELDS(CounterInteractable, FIELD(mainCat), FIELD(SubCatId), FIELD(itemId), FIELD(itemName), FIELD(indicator),
                 FIELD(pickedPosition), FIELD(pickedAngle), FIELD(camChildScale), FIELD(throwForceMul),
                 FIELD(normalScale), FIELD(itemPickSound), FIELD(itemThrowSound), FIELD(canPlaceDynamically),
                 FIELD(objectRelatedTo), FIELD(rotationAxis), FIELD(initialplayerDistance), FIELD(validTags),
                 FIELD(placableTags), FIELD(ignoredTags), FIELD(saveInitialParent), FIELD(itemSellPrice), FIELD(areaId))

    void OnHoverItems() override;
    // Empty hands: the glide to the counter view; anything carried or held: "Drop Item".
    void OnInteract() override;
    void TurnOffOutline() override;
};
