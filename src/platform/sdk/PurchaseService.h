#pragma once
// The in-app purchase service's stand-in. No money moves: prices come from a local catalogue
// (the setting "purchaseCatalogue", "settings/store_products.json" under the assets, or the data
// dir's "store_products.json" in its place), a purchase asks "Confirm purchase: name, price" with
// Buy and Cancel, and what was bought is kept in a ledger in the data dir ("purchase-ledger.json"):
// owned non-consumables, and transactions the game left pending, delivered again at the next
// initialisation. Settings script it:
//   "purchaseInitSeconds"  delay of the initialisation answer (0.5)
//   "purchaseInit"         "ok", or a failure reason: "PurchasingUnavailable",
//                          "NoProductsAvailable", "AppNotKnown"
//   "purchaseFailure"      "" (Buy succeeds), or the reason Buy fails with: "PaymentDeclined",
//                          "ProductUnavailable", "SignatureInvalid", "Unknown", ...
//   "purchaseStore"        the receipt's store name ("GooglePlay")
//   "restoreOutcome"       "ok" or "fail"
// Every answer reaches the caller through SdkServices, a frame or more after the call.
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/Overlay.h"

namespace engine::sdk {

class SdkServices;

enum class ProductKind { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct ProductDefinition {
    std::string id;
    ProductKind kind = ProductKind::Consumable;
};

// What the store says of a product, in the store's currency.
struct ProductMetadata {
    double localizedPrice = 0;
    std::string localizedPriceString;
    std::string isoCurrencyCode;
    std::string localizedTitle;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // Set while the product is owned (a non-consumable) or its transaction is under way.
    bool hasReceipt = false;
    std::string transactionID;
    // The unified receipt: {"Store", "TransactionID", "Payload"}; for "GooglePlay" the payload
    // is JSON text holding the purchase data ("json") and its "signature".
    std::string receipt;
};

enum class InitializationFailureReason { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

class PurchaseService;

// The game's side of the service, called on the main thread.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(PurchaseService& controller) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    // Complete ends the transaction; Pending keeps it (and its receipt) until ConfirmPendingPurchase.
    virtual PurchaseProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class PurchaseService {
public:
    explicit PurchaseService(SdkServices& services) : services_(services) {}

    // Registers the products and answers the listener later. The listener must outlive the
    // service's answers or call Detach first.
    void Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products);
    bool initialized() const { return initialized_; }
    // The product registered under `id`, or null.
    const Product* WithId(const std::string& id) const;
    const std::vector<Product>& all() const { return products_; }
    // Opens the confirmation; the outcome comes through the listener.
    void InitiatePurchase(const std::string& id);
    // Ends a transaction the game answered Pending.
    void ConfirmPendingPurchase(const std::string& id);
    // Delivers owned non-consumables again through ProcessPurchase, then `done`.
    void RestoreTransactions(std::function<void(bool success, const std::string& error)> done);
    // The listener is going away; later answers are dropped.
    void Detach(StoreListener* listener);

    bool ConfirmShowing() const { return confirm_.IsOpen(); }
    // Ids owned and transactions pending in the ledger (tests, the restore).
    std::vector<std::string> OwnedIds() const;
    std::vector<std::string> PendingIds() const;

private:
    struct Transaction {
        std::string transactionId;
        std::string productId;
        std::string receipt;
    };
    struct CatalogueEntry {
        std::string title;
        double price = 0;
        std::string currency;
    };
    void LoadLedger();
    void WriteLedger() const;
    std::vector<CatalogueEntry> LoadCatalogue(const std::vector<ProductDefinition>& products);
    Product* Find(const std::string& id);
    void Answer(bool buy);
    void Deliver(const Transaction& transaction);
    void Fail(const std::string& id, PurchaseFailureReason reason);
    Transaction MakeTransaction(const std::string& productId);

    SdkServices& services_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<Product> products_;
    std::vector<std::string> owned_;
    std::vector<Transaction> pending_;
    Overlay confirm_;
    std::string confirming_;
    long long nextTransaction_ = 1;
};

// "$0.99", "0,99 €", "£0.99": a price as the store's locale writes it.
std::string FormatPrice(double price, const std::string& currency);

}  // namespace engine::sdk
