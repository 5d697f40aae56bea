/*
 * Keeps the product catalogue and takes a purchase from request to saved grant. Awake loads the
 * catalogue, InitializeStore hands it to the Purchaser, and the answer fills in prices and
 * reapplies owned rewards. A request passes PurchaseRefusal, then goes either to a rewarded video
 * or to the store; both successes meet in OnProccessPurchase, which grants through the installed
 * host. Store purchases are confirmed only after the host reports them written. The host must be
 * installed before rewards can be granted, and catalogue positions matter because entry 1 serves
 * as the video cash offer.
 */
#include "services/purchases/StoreManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "services/FirebaseManager.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/Purchaser.h"

using engine::Log;

StoreManager* StoreManager::instance = nullptr;

namespace {
// The button kind a product is shown with: its template's file name.
std::string ButtonKind(const InAppProduct& product) { return std::filesystem::path(product.iapBtnRef).stem().string(); }
}  // namespace

void StoreManager::Awake() {
    // When registration returns false this object is not the one in use, so it neither looks up a
    // purchaser nor loads a catalogue.
    if (!RegisterSingleInstance(this, instance, true)) return;
    purchaserScript = gameObject().GetComponent<IAPProject::Purchaser>();
    initializationStatus = PluginInitializationStatus::Loading;
    LoadCatalogue();
}

void StoreManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void StoreManager::LoadCatalogue() {
    // A catalogue already filled is left alone, which keeps its positions, store prices and the
    // adjusted video cash amount.
    if (!inAppProducts.empty() || productCatalogueFolder.empty()) return;
    for (auto& product : engine::resources::LoadAll<InAppProduct>(productCatalogueFolder)) {
        if (product->productID.empty()) {
            Log::Warning("Product catalogue: an entry without a product id is skipped");
            continue;
        }
        // Lookups by id stop at the first match, so a second entry with the same id could never be
        // found that way.
        if (IndexOf(product->productID) >= 0) {
            Log::Warning("Product catalogue: " + product->productID + " is listed twice; the first is kept");
            continue;
        }
        // Positions count the entries kept, not the files: if the second of three files has no id,
        // the third file's product lands at position 1, the place of the video cash offer.
        inAppProducts.push_back(*product);
    }
}

void StoreManager::Event(const std::string& name) const {
    if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent(name);
}

void StoreManager::TellShopFailure(const std::string& message) const {
    if (host_) host_->ShowShopFailure(message);
}

// A linear search that returns the first match; the comparison is exact and case-sensitive.
int StoreManager::IndexOf(const std::string& productId) const {
    for (size_t i = 0; i < inAppProducts.size(); ++i)
        if (inAppProducts[i].productID == productId) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the catalogue vector, so it must not be held across a change in the
// vector's size.
const InAppProduct* StoreManager::ProductAt(int index) const {
    if (index < 0 || index >= static_cast<int>(inAppProducts.size())) return nullptr;
    return &inAppProducts[index];
}

// ---------------- initialisation ----------------

void StoreManager::InitializeStore() {
    if (isIAPInitialized) return;
    if (initializing_) {
        Log::Info("IAP Initialization already under way");
        return;
    }
    // The companion is held by handle, so a purchaser that no longer exists shows up here as null.
    IAPProject::Purchaser* purchaser = purchaserScript.Get();
    if (!purchaser) {
        Log::Error("IAP Initialization: no purchaser beside the store manager");
        initializationStatus = PluginInitializationStatus::Failed;
        return;
    }
    Log::Info("IAP Initialization Started");
    // Must be set before the call below: with no purchase service, OnInitializationFailed runs
    // inside that call and clears the flag. Setting it afterwards would leave it true and block
    // later retries.
    initializing_ = true;
    initializationStatus = PluginInitializationStatus::Loading;
    purchaser->InitializAllProducts(inAppProducts);
}

void StoreManager::OnInitializationComplete(engine::sdk::PurchaseService& controller) {
    initializing_ = false;
    isIAPInitialized = true;
    // Read once before the loop, so each entry is checked against the same list of unfinished
    // transactions.
    const std::vector<std::string> pending = controller.PendingIds();
    for (InAppProduct& entry : inAppProducts) {
        if (entry.purchaseMethod != PurchaseType::InAppPurchase) continue;
        const engine::sdk::Product* known = controller.WithId(entry.productID);
        // Products the store does not know, such as staff products that were not registered, keep
        // their authored values.
        if (!known) continue;
        entry.localizedPrice = known->metadata.localizedPrice;
        // An empty price text marks a product the store knows but does not currently sell.
        entry.localizedPriceString = known->availableToPurchase ? known->metadata.localizedPriceString : "";
        const bool isPending = std::find(pending.begin(), pending.end(), entry.productID) != pending.end();
        // Lasting purchases are reapplied at each successful start. Consumables are left out
        // because they are meant to be granted once per purchase. A pending product is left to its
        // own delivery through OnSuccessPurchase, which grants its full rewards and completes the
        // transaction.
        if (known->hasReceipt && known->definition.kind != engine::sdk::ProductKind::Consumable && !isPending)
            ReapplyOwned(entry);
    }
    initializationStatus = PluginInitializationStatus::Loaded;
    if (host_) host_->ShowPrices();
}

void StoreManager::OnInitializationFailed() {
    // Clearing the flag is what lets a later InitializeStore try again.
    initializing_ = false;
    initializationStatus = PluginInitializationStatus::Failed;
}

void StoreManager::ReapplyOwned(const InAppProduct& product) {
    if (!host_) return;
    for (const RewardItem& r : product.rewards) {
        // The host call sets the player's flag, and the ad manager is told separately, in the same
        // order as in a fresh grant.
        if (r.rewardType == RewardType::RemoveAds) {
            host_->GrantRemoveAds();
            if (AdsMediationManager::instance) AdsMediationManager::instance->OnRemoveAds();
        } else if (r.rewardType == RewardType::Tool) {
            host_->GrantSellMachine();
        }
    }
}

// ---------------- purchase requests ----------------

std::string StoreManager::PurchaseRefusal(const InAppProduct& product) const {
    int tools = 0;
    int vehicles = 0;
    int ownedVehicles = 0;
    for (const RewardItem& r : product.rewards) {
        // A hire (the STAFF tab) keeps no worker anywhere: a staff product would sell nothing,
        // so it is shown but not sold.
        if (IsStaffReward(r.rewardType)) return "Coming Soon!";
        if (r.rewardType == RewardType::Tool) ++tools;
        if (r.rewardType == RewardType::Vehicle) {
            ++vehicles;
            // For a vehicle reward, amount holds the truck's index, not a quantity.
            if (host_ && host_->OwnsVehicle(r.amount)) ++ownedVehicles;
        }
    }
    const bool ownsTool = host_ && host_->OwnsSellMachine();
    if (tools > 0 && ownsTool) {
        // The template's folder and extension are ignored, so a path ending in
        // "InAppSpecialPkg.prefab" matches.
        if (ButtonKind(product) == "InAppSpecialPkg") {
            // Integer division sets the limit: with 3 rewards it is 1, so one tool still lets the
            // pack be sold and two refuse it. With a single reward the limit is 0, so a lone tool
            // is refused.
            if (tools > static_cast<int>(product.rewards.size()) / 2)
                return "Already Purchased More Than Half Items Of this Deal!";
        } else {
            return "Sell Machine Already Purchased!";
        }
    }
    // Refused only when every truck in the product is owned; a pack of two trucks with one owned
    // can still be bought. The first condition keeps products without trucks, where both counts
    // are 0, from being refused.
    if (vehicles > 0 && ownedVehicles == vehicles) return "Can Not Purchase More Vehicles Of This Type!";
    return "";
}

void StoreManager::OnRequestPurchase(int index) {
    const InAppProduct* product = ProductAt(index);
    if (!product) {
        Log::Error("Purchase requested for product " + std::to_string(index) + ", outside the catalogue of " +
                   std::to_string(inAppProducts.size()));
        TellShopFailure("Failed To Process Request!");
        return;
    }
    OnRequestPurchase(*product);
}

void StoreManager::OnRequestPurchase(const InAppProduct& product) {
    const std::string refusal = PurchaseRefusal(product);
    if (!refusal.empty()) {
        Log::Info("Purchase of " + product.productID + " refused: " + refusal);
        TellShopFailure(refusal);
        return;
    }
    if (product.purchaseMethod == PurchaseType::RewardedVideo) {
        // A copy taken at request time: if the cash amount changes while the video plays, the
        // player still receives the amount offered at the start.
        _adsProductInstance = product;
        if (AdsMediationManager::instance)
            AdsMediationManager::instance->ShowRewardedVideo(
                [](const std::string& m) {
                    // The ad's answer may arrive late, so it goes through the static pointer and
                    // is dropped if the store manager is gone.
                    if (StoreManager::instance) StoreManager::instance->OnRVSuccess(m);
                },
                [](const std::string& m) {
                    if (StoreManager::instance) StoreManager::instance->OnRVFailed(m);
                });
        else
            OnRVFailed("Ad Not Available!");
    } else if (!isIAPInitialized) {
        TellShopFailure("Unable To Purchase Item");
        // Returns early, so a request made before the store is ready sends no button event.
        return;
    } else if (IAPProject::Purchaser* purchaser = purchaserScript.Get()) {
        purchaser->OnPurchaseItem(product.productID);
    }
    const int position = IndexOf(product.productID);
    // The event carries the catalogue position, not the id; a product passed in from outside the
    // catalogue has none and sends nothing.
    if (position >= 0) Event("IAPBtn_" + std::to_string(position));
}

// ---------------- outcomes ----------------

void StoreManager::OnSuccessPurchase(const std::string& productId) {
    const int position = IndexOf(productId);
    // Returning here leaves the transaction open, since only the save callback at the end of this
    // method confirms it.
    if (position < 0) {
        Log::Error("Purchased product " + productId + " is not in the catalogue; its transaction is left pending");
        TellShopFailure("Failed To Purchase Item");
        return;
    }
    if (!host_) {
        Log::Error("Purchase of " + productId + " has nothing to grant it; its transaction is left pending");
        return;
    }
    // A copy, so the product stays the same through the host calls even if one of them changes the
    // catalogue.
    const InAppProduct product = inAppProducts[position];
    OnProccessPurchase(product);
    // The shop panel shows the result if there is one; otherwise the menu's box is tried.
    if (!host_->ShowShopSuccess(product)) host_->ShowMenuResponse("Purchase Successfull");
    // The save may finish later, so the callback holds a handle and checks it again instead of
    // keeping a raw pointer.
    engine::Handle<IAPProject::Purchaser> purchaser = purchaserScript;
    host_->MakeDurable([purchaser, productId](bool written) {
        if (!written) {
            Log::Warning("Purchase of " + productId + " is not saved yet; the store will deliver it again");
            return;
        }
        if (IAPProject::Purchaser* p = purchaser.Get()) p->OnCompletePurchase(productId);
    });
}

void StoreManager::OnPurchaseFailed(const std::string& message) { TellShopFailure(message); }

// Shared by store and video purchases. Rewards are applied in their listed order, and the success
// event is sent only when a host was there to grant them.
bool StoreManager::OnProccessPurchase(const InAppProduct& product) {
    if (!host_) {
        Log::Error("Rewards of " + product.productID + " not granted: nothing is installed to grant them");
        return false;
    }
    for (const RewardItem& r : product.rewards) {
        switch (r.rewardType) {
            case RewardType::Currency: host_->GrantCash(r.amount); break;
            case RewardType::Blitz: host_->GrantBlitz(r.amount); break;
            case RewardType::RemoveAds:
                host_->GrantRemoveAds();
                if (AdsMediationManager::instance) AdsMediationManager::instance->OnRemoveAds();
                break;
            case RewardType::Tool: host_->GrantSellMachine(); break;
            case RewardType::Vehicle:
                // An unknown truck is logged and skipped; the product's other rewards are still
                // granted.
                if (!host_->GrantVehicle(r.amount))
                    Log::Warning("Product " + product.productID + " names truck " + std::to_string(r.amount) +
                                 ", which the catalogue lacks");
                break;
            default: break;  // staff: nothing keeps a worker, and such products are not sold
        }
    }
    Event("IAPSuc_" + product.productID);
    return true;
}

void StoreManager::OnRVSuccess(const std::string&) {
    if (!_adsProductInstance) return;
    const InAppProduct product = *_adsProductInstance;
    // A true result also proves that host_ is set, which the next two calls rely on.
    if (!OnProccessPurchase(product)) return;
    host_->ShowShopSuccess(product);
    // A video has no store transaction to confirm, so the save result is not used.
    host_->MakeDurable([](bool) {});
}

void StoreManager::OnRVFailed(const std::string& reason) { TellShopFailure(reason); }

// ---------------- restore ----------------

void StoreManager::OnRequestRestore() {
    if (!isIAPInitialized) {
        // The menu's box is used only when the shop panel reports that it is not there.
        if (host_ && !host_->ShowShopFailure("Unable To Purchase Item")) host_->ShowMenuResponse("Unable To Restore!");
        return;
    }
    if (IAPProject::Purchaser* purchaser = purchaserScript.Get()) purchaser->RestorePurchases();
}

// ---------------- the rewarded-video cash offer ----------------

bool StoreManager::IsRVCashOffer() const {
    // The size is tested first because entry 1 is read next; the empty-rewards test likewise
    // guards rewards[0].
    if (inAppProducts.size() < 2) return false;
    const InAppProduct& entry = inAppProducts[1];
    return entry.purchaseMethod == PurchaseType::RewardedVideo && !entry.rewards.empty() &&
           entry.rewards[0].rewardType == RewardType::Currency;
}

int StoreManager::GetCashRVAmount() const {
    return IsRVCashOffer() ? inAppProducts[1].rewards[0].amount : kDefaultRVCash;
}

void StoreManager::OnUpdateRVCashPrice(int val) {
    if (!IsRVCashOffer()) {
        if (inAppProducts.size() >= 2)
            Log::Warning("Catalogue entry 1 is not a rewarded-video cash offer; the video cash amount stays");
        return;
    }
    // Stored in the catalogue entry itself, so GetCashRVAmount and the next video request both use
    // the new amount.
    inAppProducts[1].rewards[0].amount = val;
    if (host_) host_->ShowRVCashAmount(val);
}

void StoreManager::OnIncrementRVCashPrice() {
    if (!IsRVCashOffer()) return;
    int& amount = inAppProducts[1].rewards[0].amount;
    if (amount >= kMaxRVCash) return;
    // The raise is cut to whole units: 40 becomes 48, then 48 gains 9 (from 9.6) and becomes 57.
    // From 900 the sum is 1080, which the next line lowers to 1000.
    amount += static_cast<int>(amount * 0.2);
    if (amount > kMaxRVCash) amount = kMaxRVCash;
}

MOTEL_REGISTER_COMPONENT(StoreManager);
