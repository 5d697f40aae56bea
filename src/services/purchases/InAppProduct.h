#pragma once
// The in-app catalogue: one record per product, authored as files under
// assets/DataLoad/ProductData and kept by the store manager for the whole process.
#include <string>
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"
#include "platform/sdk/PurchaseService.h"

enum class PurchaseType { InAppPurchase = 0, RewardedVideo = 1 };
// The shop tab a product's button goes to.
enum class IAPCategory { Package = 0, Employees = 1, SingleItem = 2, VehiclePackage = 3 };
enum class RewardType {
    Cashier = 0,
    Receptionist = 1,
    FuelAttendants = 2,
    Cleaner = 3,
    StoreRestocker = 4,
    Currency = 5,
    Blitz = 6,
    RemoveAds = 7,
    Vehicle = 8,
    Tool = 9,
    SecurityGuard = 10,
    Laundryman = 11,
    LaundryReceptionist = 12,
    GymReceptionist = 13,
    CarWasher = 14,
    CarWashOperator = 15,
    CafeCashier = 16,
    CafeWaiter = 17,
    CafeChef = 18
};

// Staff rewards hire a worker of a department (0-4 and 10-18).
inline bool IsStaffReward(RewardType type) {
    const int v = static_cast<int>(type);
    return (v >= 0 && v <= 4) || (v >= 10 && v <= 18);
}

struct RewardItem {
    RewardType rewardType = RewardType::Currency;
    std::string rewardImg;  // sprite path
    std::string rewardDesc;
    int amount = 0;
    MOTEL_FIELDS(RewardItem, FIELD(rewardType), FIELD(rewardImg), FIELD(rewardDesc), FIELD(amount))
};

struct InAppProduct {
    std::string productID;
    std::string productName;
    float price = 0;  // authored; the store's price is what shows
    double localizedPrice = 0;
    std::string localizedPriceString;
    engine::sdk::ProductKind type = engine::sdk::ProductKind::Consumable;
    PurchaseType purchaseMethod = PurchaseType::InAppPurchase;
    IAPCategory inAppCategory = IAPCategory::Package;
    std::string iapBtnRef;  // the button template made for it in the shop
    std::string icon;       // sprite path
    std::string bgImg;      // sprite path
    std::vector<RewardItem> rewards;
    MOTEL_FIELDS(InAppProduct, FIELD(productID), FIELD(productName), FIELD(price), FIELD(localizedPrice),
                 FIELD(localizedPriceString), FIELD(type), FIELD(purchaseMethod), FIELD(inAppCategory),
                 FIELD(iapBtnRef), FIELD(icon), FIELD(bgImg), FIELD(rewards))

    // The shop button made for it; gone with the gameplay scene.
    engine::Handle<engine::GameObject> displayBtnRef;

    bool HasReward(RewardType t) const {
        for (const RewardItem& r : rewards)
            if (r.rewardType == t) return true;
        return false;
    }
};
