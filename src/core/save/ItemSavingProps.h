#pragma once
// The saved state of one purchased item or box, and the list saved under "PurchasedItems".
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Math.h"

struct ItemSavingProps {
    int mainCatId = 0;
    int subCatId = 0;
    int itemId = 0;
    bool isInBox = false;
    int itemCount = 0;
    int placedAreaId = -1;
    int itemUniqueId = -1;
    bool isPlacedRight = false;
    bool positionSaved = false;
    bool isXpGiven = false;
    engine::Vector3 itemPosition{};
    engine::Quaternion itemRotation{};
    engine::Quaternion itemScale{0, 0, 0, 0};  // declared as a rotation; not used
    MOTEL_FIELDS(ItemSavingProps, FIELD(mainCatId), FIELD(subCatId), FIELD(itemId), FIELD(isInBox), FIELD(itemCount),
                 FIELD(placedAreaId), FIELD(itemUniqueId), FIELD(isPlacedRight), FIELD(positionSaved), FIELD(isXpGiven),
                 FIELD(itemPosition), FIELD(itemRotation), FIELD(itemScale))
};

struct PurchasedItemsData {
    std::vector<ItemSavingProps> savedItems;
    MOTEL_FIELDS(PurchasedItemsData, FIELD(savedItems))
};
