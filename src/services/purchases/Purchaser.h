#pragma once
// The store manager's companion: registers the catalogue with the platform's purchase service,
// buys, restores and completes transactions, and hands the service's answers to the store
// manager. Its receipts go to the attribution wrapper.
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/sdk/PurchaseService.h"
#include "services/purchases/InAppProduct.h"

namespace IAPProject {

class Purchaser : public engine::Component, public engine::sdk::StoreListener {
public:
    static Purchaser* purchaser;
    // Sample subscription ids, only ever named in a log line.
    static constexpr const char* kProductIDSubscription = "com.drovane.motelsim.subscription";
    static constexpr const char* kProductNameAppleSubscription = "com.drovane.motelsim.subscription.apple";

    std::string removeAdsId;
    MOTEL_FIELDS(Purchaser, FIELD(removeAdsId))

    // Registers every store-paid product (video products are not the store's) and starts.
    void InitializAllProducts(const std::vector<InAppProduct>& products);
    void InitializeProducts();
    bool IsInitialized() const { return m_StoreController != nullptr; }
    void OnPurchaseItem(const std::string& productID) { BuyProductID(productID); }
    void BuyProductID(const std::string& productID);
    void RestorePurchases();
    void OnRestore(bool success, const std::string& error);
    // Ends a transaction left pending until its grant was written.
    void OnCompletePurchase(const std::string& productID);
    bool IsProductPurchased(const std::string& productId) const;

    void OnInitialized(engine::sdk::PurchaseService& controller) override;
    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason, const std::string& message) override;
    engine::sdk::PurchaseProcessingResult ProcessPurchase(const engine::sdk::Product& product) override;
    void OnPurchaseFailed(const engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason) override;

    void Awake() override;
    void OnDestroy() override;

private:
    // The receipt's purchase data and signature to the attribution wrapper (Google Play only).
    static void ForwardReceipt(const engine::sdk::Product& product);
    engine::sdk::PurchaseService* m_StoreController = nullptr;
    std::vector<engine::sdk::ProductDefinition> iapBuilder;
};

}  // namespace IAPProject
