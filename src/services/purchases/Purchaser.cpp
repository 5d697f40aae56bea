/*
 * Carries requests from the store manager to the platform's purchase service and the service's
 * answers back. The catalogue is filtered into product definitions and registered; a successful
 * start stores the controller pointer that buying, completing and restoring depend on. A purchase
 * goes from BuyProductID to the service, returns in ProcessPurchase, is granted by the store
 * manager and ends in OnCompletePurchase once the grant is saved. Failed purchases and restores
 * become a message handed to StoreManager.
 */
#include "services/purchases/Purchaser.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/sdk/SdkServices.h"
#include "services/TenjinManager.h"
#include "services/purchases/StoreManager.h"

using engine::Log;
namespace sdk = engine::sdk;

namespace IAPProject {

Purchaser* Purchaser::purchaser = nullptr;

namespace {
// Looked up on each call and null when the SDK services do not exist, so both callers test the
// result before using it.
sdk::PurchaseService* Service() {
    sdk::SdkServices* services = sdk::SdkServices::Instance();
    return services ? &services->purchases() : nullptr;
}

// Used for the restore log line; a platform outside the four cases leaves the switch and becomes
// "Unknown".
std::string PlatformName(engine::RuntimePlatform p) {
    switch (p) {
        case engine::RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case engine::RuntimePlatform::Android: return "Android";
        case engine::RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case engine::RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    }
    return "Unknown";
}

// Sends a player-facing message to the shop by way of the store manager; without a store manager
// the message is dropped.
void TellStore(const std::string& message) {
    if (StoreManager::instance) StoreManager::instance->OnPurchaseFailed(message);
}
}  // namespace

void Purchaser::Awake() { RegisterSingleInstance(this, purchaser, true); }

void Purchaser::OnDestroy() {
    // Initialize gave the service this object as its listener, so it is detached before the
    // component goes away.
    if (sdk::PurchaseService* service = Service()) service->Detach(this);
    UnregisterSingleInstance(this, purchaser);
}

void Purchaser::InitializAllProducts(const std::vector<InAppProduct>& products) {
    // Rebuilt from scratch, so a retry after a failed start does not register the same products
    // twice.
    iapBuilder.clear();
    if (IsInitialized()) return;
    for (const InAppProduct& p : products) {
        if (p.purchaseMethod != PurchaseType::InAppPurchase) continue;
        // Staff products wait for a worker model; the store does not sell them yet.
        bool staff = false;
        // One staff reward excludes the whole product: a pack of Currency and Cleaner is not
        // registered, while one of Currency and RemoveAds is.
        for (const RewardItem& r : p.rewards) staff = staff || IsStaffReward(r.rewardType);
        if (!staff) iapBuilder.push_back({p.productID, p.type});
    }
    InitializeProducts();
}

void Purchaser::InitializeProducts() {
    if (IsInitialized()) return;
    sdk::PurchaseService* service = Service();
    if (!service) {
        Log::Warning("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable (no purchase service)");
        // This failure is reported inside the caller's own call, before InitializAllProducts
        // returns; StoreManager::InitializeStore has to be ready for that.
        if (StoreManager::instance) StoreManager::instance->OnInitializationFailed();
        return;
    }
    service->Initialize(this, iapBuilder);
}

void Purchaser::OnInitialized(sdk::PurchaseService& controller) {
    Log::Info("OnInitialized: PASS");
    // Set before the store manager is told, so IsInitialized already holds while it reacts. This
    // is the one place the pointer is assigned, and nothing clears it again.
    m_StoreController = &controller;
    for (const sdk::Product& p : controller.all())
        if (p.hasReceipt) Log::Info("******User owns: " + p.definition.id);
    if (StoreManager::instance) StoreManager::instance->OnInitializationComplete(controller);
}

void Purchaser::OnInitializeFailed(sdk::InitializationFailureReason reason) {
    Log::Warning(std::string("OnInitializeFailed InitializationFailureReason:") + sdk::ReasonName(reason));
    if (StoreManager::instance) StoreManager::instance->OnInitializationFailed();
}

void Purchaser::OnInitializeFailed(sdk::InitializationFailureReason, const std::string& message) {
    Log::Warning("OnInitializeFailed InitializationFailureReason:" + message);
    if (StoreManager::instance) StoreManager::instance->OnInitializationFailed();
}

void Purchaser::BuyProductID(const std::string& productID) {
    if (!IsInitialized()) {
        TellStore("Failed To Purchase Item");
        Log::Info("BuyProductID FAIL. Not initialized.");
        return;
    }
    // The id may be unknown to the service even when the catalogue lists it, for example a staff
    // product that was filtered out at registration, hence the null test.
    const sdk::Product* product = m_StoreController->WithId(productID);
    if (product && product->availableToPurchase) {
        Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        m_StoreController->InitiatePurchase(productID);
    } else {
        Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
        TellStore("Failed To Purchase Item");
    }
}

// Runs when the service delivers a paid product. The grant is requested before the receipt is
// forwarded, and the answer is Pending in every case, so a product the store manager could not
// grant stays open too.
sdk::PurchaseProcessingResult Purchaser::ProcessPurchase(const sdk::Product& product) {
    const std::string& id = product.definition.id;
    if (StoreManager::instance) StoreManager::instance->OnSuccessPurchase(id);
    ForwardReceipt(product);
    if (id == kProductIDSubscription || id == kProductNameAppleSubscription) Log::Info("Subscription restored: " + id);
    // Completed by OnCompletePurchase once the grant is on disk.
    return sdk::PurchaseProcessingResult::Pending;
}

void Purchaser::ForwardReceipt(const sdk::Product& product) {
    // With exceptions turned off, malformed text parses to a discarded value, which the is_object
    // test rejects along with other non-object JSON.
    nlohmann::json receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    if (!receipt.is_object()) return;
    auto store = receipt.find("Store");
    auto payload = receipt.find("Payload");
    if (store == receipt.end() || !store->is_string() || *store != "GooglePlay") return;
    if (payload == receipt.end() || !payload->is_string()) return;
    // The payload is a string that itself holds JSON, so it needs a second parse. Its "json"
    // member is then passed on as the original text rather than parsed and rebuilt, because the
    // signature belongs to that exact text.
    nlohmann::json data = nlohmann::json::parse(payload->get<std::string>(), nullptr, false);
    if (!data.is_object()) return;
    auto json = data.find("json");
    auto signature = data.find("signature");
    if (json == data.end() || !json->is_string() || signature == data.end() || !signature->is_string()) {
        Log::Warning("Receipt of " + product.definition.id + " lacks its purchase data or signature");
        return;
    }
    if (TenjinManager::instance)
        TenjinManager::instance->OnAndroidPurcahaseTransaction(product.definition.id, product.metadata.isoCurrencyCode,
                                                               1, product.metadata.localizedPrice,
                                                               json->get<std::string>(), signature->get<std::string>());
}

// The reason goes to the log; the player sees one fixed message whatever it was.
void Purchaser::OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) {
    Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.id +
              "', PurchaseFailureReason: " + sdk::ReasonName(reason));
    TellStore("Failed To Purchase Item");
}

// Called from the store manager's save callback, possibly long after ProcessPurchase returned
// Pending. An id the service does not know is ignored.
void Purchaser::OnCompletePurchase(const std::string& productID) {
    if (!IsInitialized() || !m_StoreController->WithId(productID)) return;
    m_StoreController->ConfirmPendingPurchase(productID);
}

// Before the service has started the answer is false, which then means "not known yet" rather than
// "not bought".
bool Purchaser::IsProductPurchased(const std::string& productId) const {
    if (!IsInitialized()) return false;
    const sdk::Product* p = m_StoreController->WithId(productId);
    return p && p->hasReceipt;
}

void Purchaser::RestorePurchases() {
    if (!IsInitialized()) {
        Log::Info("RestorePurchases FAIL. Not initialized.");
        TellStore("Failed To Restore Item");
        return;
    }
    const engine::RuntimePlatform platform = engine::App::Platform();
    // Restoring is requested on Apple platforms; elsewhere the player gets a failure message.
    if (platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::OSXPlayer) {
        Log::Info("RestorePurchases started ...");
        m_StoreController->RestoreTransactions([](bool success, const std::string& error) {
            // The answer may come after this component is gone, so the callback goes through the
            // static pointer instead of capturing this.
            if (purchaser) purchaser->OnRestore(success, error);
        });
        return;
    }
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = " + PlatformName(platform));
    TellStore("Failed To Restore Item");
}

// Success is only logged; a failure also reaches the shop.
void Purchaser::OnRestore(bool success, const std::string& error) {
    Log::Info(std::string("RestorePurchases continuing: ") + (success ? "true" : "false") +
              (error.empty() ? "" : ". " + error));
    if (!success) TellStore("Failed To Restore Purchases");
}

}  // namespace IAPProject

using IAPProject::Purchaser;
MOTEL_REGISTER_COMPONENT(Purchaser);
