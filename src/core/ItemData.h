#pragma once
// The item catalogue: everything that can be ordered, delivered, placed and sold, grouped by
// category and sub-category. Items are data assets (one JSON file each under
// assets/DataLoad/ItemData/<category>/).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

// Saved and compared as int.
enum class CategoryName {
    Furniture = 0,
    Accessories = 1,
    Paint = 2,
    Products = 3,
    Racks = 4,
    Pool = 5,
    Laundary = 6,
    Gym = 7,
    Cafe = 8
};
inline constexpr int kCategoryCount = 9;
// The enum's name ("Laundary"); "" for a value out of range.
const char* CategoryNameText(CategoryName category);

enum class ItemQuality { Basic = 0, Average = 1, Premium = 2 };

struct ItemData {
    CategoryName mainCatID = CategoryName::Furniture;
    int subCatID = 0;
    int itemID = 0;
    std::string itemName;
    std::string subCatName;
    ItemQuality itemQuality = ItemQuality::Basic;
    int unlockLevel = 0;
    // The purchase price; the sell price and some XP rewards derive from it.
    int itemPrice = 0;
    float itemSellingPrice = 0;
    float unitItemPurPrice = 0;
    // Unit count, copied into the saved count of a spawned item or box.
    int itemquantity = 1;
    bool oneTimePurchaseItem = false;
    bool isSpawnOnSelection = false;
    bool isContestItem = false;
    // Asset paths.
    std::string itemSprite;
    std::string itemBoxTemplate;
    std::string itemTemplate;
    std::string singleItemTemplate;
    std::string PaintMaterial;
    MOTEL_FIELDS(ItemData, FIELD(mainCatID), FIELD(subCatID), FIELD(itemID), FIELD(itemName), FIELD(subCatName),
                 FIELD(itemQuality), FIELD(unlockLevel), FIELD(itemPrice), FIELD(itemSellingPrice),
                 FIELD(unitItemPurPrice), FIELD(itemquantity), FIELD(oneTimePurchaseItem), FIELD(isSpawnOnSelection),
                 FIELD(isContestItem), FIELD(itemSprite), FIELD(itemBoxTemplate), FIELD(itemTemplate),
                 FIELD(singleItemTemplate), FIELD(PaintMaterial))

    // The item's tile in the store panel, once the panel has been built (not authored).
    engine::Handle<engine::GameObject> uiItemObject;
};

struct ItemSubCategories {
    std::vector<std::shared_ptr<ItemData>> items;  // in load order
    int subCatId = 0;
    int reqLevel = 0;
};

struct ItemCategories {
    std::map<int, ItemSubCategories> subCategories;

    // The first item of that sub-category with that id; null when either is absent.
    std::shared_ptr<ItemData> GetItem(int _subCatId, int _itemId) const;
    bool IsSubCategoryAvailable(int _catId) const { return subCategories.contains(_catId); }
};

// The store panel's layout (scene values): one entry per category, one per sub-category at
// the position of its id.
struct SubCategoryUIData {
    std::string subName;
    int reqLevel = 0;
    std::string subSprite;
    bool mustHave = false;
    MOTEL_FIELDS(SubCategoryUIData, FIELD(subName), FIELD(reqLevel), FIELD(subSprite), FIELD(mustHave))
};

struct CategoryUIData {
    CategoryName catName = CategoryName::Furniture;
    std::string catSprite;
    std::vector<SubCategoryUIData> subCategoriesUIData;
    MOTEL_FIELDS(CategoryUIData, FIELD(catName), FIELD(catSprite), FIELD(subCategoriesUIData))
};
