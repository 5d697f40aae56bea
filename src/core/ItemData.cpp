/*
 * Gives a category its text name and finds a catalogue item by its sub-category id and item id.
 */
#include "core/ItemData.h"

const char* CategoryNameText(CategoryName category) {
    switch (category) {
        case CategoryName::Furniture: return "Furniture";
        case CategoryName::Accessories: return "Accessories";
        case CategoryName::Paint: return "Paint";
        case CategoryName::Products: return "Products";
        case CategoryName::Racks: return "Racks";
        case CategoryName::Pool: return "Pool";
        case CategoryName::Laundary: return "Laundary";
        case CategoryName::Gym: return "Gym";
        case CategoryName::Cafe: return "Cafe";
    }
    // Reached only by an int cast to a value outside the enum, since every enumerator returns
    // above.
    return "";
}

std::shared_ptr<ItemData> ItemCategories::GetItem(int _subCatId, int _itemId) const {
    auto sub = subCategories.find(_subCatId);
    if (sub == subCategories.end()) return nullptr;
    // Linear scan in load order, so among duplicate ids the one loaded first wins.
    for (const auto& item : sub->second.items)
        if (item->itemID == _itemId) return item;
    return nullptr;
}
