/*
 * Runs a scripted store: Initialize builds the product list from the catalogue and the ledger,
 * InitiatePurchase opens a dialog, and Answer turns a click into a failure or a pending
 * transaction. Deliver hands that transaction to the listener, and ConfirmPendingPurchase ends it,
 * either at once or when the game calls it later. The products hold what the game sees, while
 * owned_ and pending_ mirror the ledger file, which is rewritten after each change to them.
 * Listener calls go through services_.Post, so they look up listener_ when they run, not when they
 * were queued.
 */
#include "platform/sdk/PurchaseService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

namespace {
const char* const kConfirmTemplate = "templates/PurchaseDialog.json";
const char* const kLedgerFile = "purchase-ledger.json";
const char* const kCatalogueOverride = "store_products.json";

std::string LedgerPath() { return App::PersistentDataPath() + "/" + kLedgerFile; }

// A string member, or the fallback when it is missing or not a string (never a throw).
std::string Text(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Any name not matched here, misspelt ones included, becomes PurchasingUnavailable.
InitializationFailureReason InitReason(const std::string& name) {
    if (name == "NoProductsAvailable") return InitializationFailureReason::NoProductsAvailable;
    if (name == "AppNotKnown") return InitializationFailureReason::AppNotKnown;
    return InitializationFailureReason::PurchasingUnavailable;
}

// Matches through ReasonName, so the spellings live in one place. A new reason must also join this
// array, or its name will come back as Unknown.
PurchaseFailureReason FailureReason(const std::string& name) {
    static const PurchaseFailureReason all[] = {
        PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
        PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
        PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
        PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown};
    for (PurchaseFailureReason r : all)
        if (name == ReasonName(r)) return r;
    return PurchaseFailureReason::Unknown;
}
}  // namespace

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators; leaving the switch without a default lets
    // compilers warn when a new one is not handled.
    return "PurchasingUnavailable";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// A negative, infinite or NaN price is written as zero. Examples: 0.99 gives "$0.99" for USD or an
// empty currency and "0,99 €" for EUR; 1.5 in CHF takes the last line and gives "1.50 CHF".
std::string FormatPrice(double price, const std::string& currency) {
    if (!std::isfinite(price) || price < 0) price = 0;
    char amount[32];
    if (currency == "JPY") {
        // Rounded first because "%.0f" alone usually sends halves to the even number: 120.5
        // becomes ¥121 here, not ¥120.
        std::snprintf(amount, sizeof amount, "%.0f", std::round(price));
        return std::string("¥") + amount;
    }
    std::snprintf(amount, sizeof amount, "%.2f", price);
    if (currency == "USD" || currency.empty()) return std::string("$") + amount;
    if (currency == "GBP") return std::string("£") + amount;
    if (currency == "EUR") {
        std::string text = amount;
        std::replace(text.begin(), text.end(), '.', ',');
        return text + " €";
    }
    return std::string(amount) + " " + currency;
}

// Returns exactly one entry per product, in the same order, since Initialize pairs the two lists
// by index. A damaged or missing file still gives a full list, with nothing for sale.
std::vector<PurchaseService::CatalogueEntry> PurchaseService::LoadCatalogue(
    const std::vector<ProductDefinition>& products) {
    // The data dir's file replaces the configured catalogue completely; the two are never merged.
    std::string path = App::PersistentDataPath() + "/" + kCatalogueOverride;
    if (!files::Exists(path))
        path = services_.runtime().AssetsRoot() + "/" +
               services_.settings().String("purchaseCatalogue", "settings/store_products.json");
    nlohmann::json file = nlohmann::json::object();
    if (auto text = files::ReadText(path)) {
        // With exceptions off, bad JSON yields a discarded value, which fails the is_object test
        // below like any other non-object.
        file = nlohmann::json::parse(*text, nullptr, false);
        if (!file.is_object()) {
            Log::Warning("Store catalogue " + path + " is damaged; no product has a price");
            file = nlohmann::json::object();
        }
    } else {
        Log::Warning("Store catalogue " + path + " is missing; no product has a price");
    }
    const std::string currency = Text(file, "currency", "USD");
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& listed = file.contains("products") && file["products"].is_object() ? file["products"] : none;
    std::vector<CatalogueEntry> out;
    for (const ProductDefinition& d : products) {
        CatalogueEntry e;
        // Minus one marks a product that cannot be bought. Zero is a valid price, so an entry with
        // "price": 0 is for sale, while an unlisted product or one priced "0.99" as a string keeps
        // the -1.
        e.price = -1;
        auto it = listed.find(d.id);
        if (it != listed.end() && it->is_object()) {
            const auto& p = *it;
            e.title = Text(p, "title", d.id);
            if (p.contains("price") && p["price"].is_number() && p["price"].get<double>() >= 0)
                e.price = p["price"].get<double>();
            else
                Log::Warning("Store catalogue: " + d.id + " has no usable price; it cannot be bought");
            // A product's own currency wins over the file's, which itself falls back to USD.
            e.currency = Text(p, "currency", currency);
        }
        out.push_back(e);
    }
    return out;
}

void PurchaseService::Initialize(StoreListener* listener, const std::vector<ProductDefinition>& products) {
    if (initializing_) {
        Log::Warning("Purchase service (test): already initialising; the second start is ignored");
        return;
    }
    listener_ = listener;
    initializing_ = true;
    const std::string outcome = services_.settings().String("purchaseInit", "ok");
    const float delay = static_cast<float>(services_.settings().Number("purchaseInitSeconds", 0.5));
    services_.Post(delay, [this, outcome, products] {
        // Cleared before any listener call, so the listener can start a new initialisation from
        // inside its failure callback.
        initializing_ = false;
        if (outcome != "ok") {
            if (listener_) listener_->OnInitializeFailed(InitReason(outcome), "initialisation refused (test)");
            return;
        }
        // The ledger must be read before the products are built, because the loop below checks
        // each id against owned_.
        LoadLedger();
        products_.clear();
        std::vector<CatalogueEntry> entries = LoadCatalogue(products);
        for (size_t i = 0; i < products.size(); ++i) {
            Product p;
            p.definition = products[i];
            p.availableToPurchase = entries[i].price >= 0;
            p.metadata.localizedTitle = entries[i].title;
            p.metadata.isoCurrencyCode = entries[i].currency;
            if (p.availableToPurchase) {
                p.metadata.localizedPrice = entries[i].price;
                p.metadata.localizedPriceString = FormatPrice(entries[i].price, entries[i].currency);
            }
            if (std::find(owned_.begin(), owned_.end(), p.definition.id) != owned_.end()) {
                // The ledger stores only the ids of owned products, so each initialisation makes
                // them a new transaction id and receipt.
                Transaction t = MakeTransaction(p.definition.id);
                p.hasReceipt = true;
                p.transactionID = t.transactionId;
                p.receipt = t.receipt;
            }
            products_.push_back(p);
        }
        // True only when the game registered no products. Ones the catalogue lacks are still
        // listed, as unavailable, and do not lead here.
        if (products_.empty()) {
            if (listener_) listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
            return;
        }
        // Set before OnInitialized, so the listener can already start a purchase from that
        // callback.
        initialized_ = true;
        Log::Info("Purchase service (test) initialised with " + std::to_string(products_.size()) + " products");
        if (listener_) listener_->OnInitialized(*this);
        // Transactions the game did not finish last time come again, as a store sends them.
        for (const Transaction& t : pending_) {
            // Copied because confirming a delivery erases the entry from pending_ before or while
            // later deliveries run. Posting them also keeps each one after OnInitialized.
            Transaction again = t;
            services_.Post(0, [this, again] { Deliver(again); });
        }
    });
}

const Product* PurchaseService::WithId(const std::string& id) const {
    for (const Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

Product* PurchaseService::Find(const std::string& id) {
    for (Product& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

// An id that was never registered still gets an answer: a blank product carrying just that id. The
// product is copied now, as products_ may be rebuilt before the post runs.
void PurchaseService::Fail(const std::string& id, PurchaseFailureReason reason) {
    Product failed;
    if (const Product* known = WithId(id)) failed = *known;
    failed.definition.id = id;
    services_.Post(0, [this, failed, reason] {
        if (listener_) listener_->OnPurchaseFailed(failed, reason);
    });
}

// The checks run from general to specific, and the first that fails decides the reason. Before
// initialisation every id gives PurchasingUnavailable, even an unknown one, for which product is
// null.
void PurchaseService::InitiatePurchase(const std::string& id) {
    const Product* product = WithId(id);
    if (!initialized_) return Fail(id, PurchaseFailureReason::PurchasingUnavailable);
    if (!product || !product->availableToPurchase) return Fail(id, PurchaseFailureReason::ProductUnavailable);
    // One dialog serves all products, so a second purchase is refused while it is open, whatever
    // its id.
    if (confirm_.IsOpen()) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    // Keeps at most one new transaction per product, which matters because ConfirmPendingPurchase
    // finds transactions by product id alone.
    for (const Transaction& t : pending_)
        if (t.productId == id) return Fail(id, PurchaseFailureReason::ExistingPurchasePending);
    // Consumables can be bought again once confirmed; anything else that holds a receipt counts as
    // already bought.
    if (product->definition.kind != ProductKind::Consumable && product->hasReceipt)
        return Fail(id, PurchaseFailureReason::DuplicateTransaction);
    if (!confirm_.Open(kConfirmTemplate)) return Fail(id, PurchaseFailureReason::Unknown);
    // Answer reads the id from here, since the button callbacks carry only yes or no.
    confirming_ = id;
    const std::string title = product->metadata.localizedTitle.empty() ? id : product->metadata.localizedTitle;
    confirm_.SetText("Panel/Box/Message", "Confirm purchase: " + title + ", " + product->metadata.localizedPriceString);
    confirm_.OnClick("Panel/Box/BuyButton", [this] { Answer(true); });
    confirm_.OnClick("Panel/Box/CancelButton", [this] { Answer(false); });
}

// Builds the transaction without recording it; the caller decides whether it enters pending_. At
// Now() 12.5 with the counter at 3 the id is "TEST.12500-3". The counter keeps ids apart when
// several are made at the same moment, as for a list of owned products.
PurchaseService::Transaction PurchaseService::MakeTransaction(const std::string& productId) {
    Transaction t;
    t.productId = productId;
    t.transactionId = "TEST." + std::to_string(static_cast<long long>(services_.Now() * 1000)) + "-" +
                      std::to_string(nextTransaction_++);
    const std::string store = services_.settings().String("purchaseStore", "GooglePlay");
    nlohmann::ordered_json receipt;
    receipt["Store"] = store;
    receipt["TransactionID"] = t.transactionId;
    if (store == "GooglePlay") {
        nlohmann::ordered_json data;
        data["orderId"] = t.transactionId;
        data["packageName"] = services_.settings().String("gamePackageId", "com.drovane.motelsim");
        data["productId"] = productId;
        data["purchaseState"] = 0;
        data["purchaseToken"] = "test-token-" + t.transactionId;
        nlohmann::ordered_json payload;
        // JSON text inside JSON text: data is dumped into payload, and payload is dumped into
        // receipt. A reader parses the receipt, then "Payload", then "json" to reach orderId.
        payload["json"] = data.dump();
        payload["signature"] = "TESTSIGNATURE";
        receipt["Payload"] = payload.dump();
    } else {
        receipt["Payload"] = "TESTRECEIPT";
    }
    t.receipt = receipt.dump();
    return t;
}

void PurchaseService::Answer(bool buy) {
    // The id is copied out and the dialog closed before any outcome is queued, so the listener can
    // begin another purchase from its callback without meeting ExistingPurchasePending for an open
    // dialog.
    const std::string id = confirming_;
    confirming_.clear();
    confirm_.Close();
    if (!buy) return Fail(id, PurchaseFailureReason::UserCancelled);
    const std::string failure = services_.settings().String("purchaseFailure", "");
    if (!failure.empty()) return Fail(id, FailureReason(failure));
    // Kept as pending before the game hears of it: a crash in between delivers it again.
    Transaction t = MakeTransaction(id);
    pending_.push_back(t);
    WriteLedger();
    Log::Info("Purchase service (test): " + id + " bought (no money moves)");
    services_.Post(0, [this, t] { Deliver(t); });
}

// Without a registered product or a listener nothing is delivered, and the transaction stays in
// pending_ and in the ledger for a later initialisation.
void PurchaseService::Deliver(const Transaction& transaction) {
    Product* product = Find(transaction.productId);
    if (!product || !listener_) return;
    product->hasReceipt = true;
    product->transactionID = transaction.transactionId;
    product->receipt = transaction.receipt;
    // The listener gets a copy because it may call ConfirmPendingPurchase from inside
    // ProcessPurchase, which clears a consumable's receipt while the listener may still be reading
    // it.
    const Product delivered = *product;
    if (listener_->ProcessPurchase(delivered) == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(transaction.productId);
}

// Does nothing for an id without a pending transaction, so a game that confirms inside
// ProcessPurchase and then also returns Complete causes no second change.
void PurchaseService::ConfirmPendingPurchase(const std::string& id) {
    Product* product = Find(id);
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Transaction& t) { return t.productId == id; });
    if (!product || it == pending_.end()) return;
    pending_.erase(it);
    // A consumable loses its receipt and can be bought again. Other kinds, subscriptions included,
    // keep theirs and enter owned_ once.
    if (product->definition.kind == ProductKind::Consumable) {
        product->hasReceipt = false;
        product->receipt.clear();
        product->transactionID.clear();
    } else if (std::find(owned_.begin(), owned_.end(), id) == owned_.end()) {
        owned_.push_back(id);
    }
    // Written after both lists have changed, so the file never shows the product as neither
    // pending nor owned.
    WriteLedger();
}

// The outcome and the transactions are fixed at the call; the listener hears of them 0.2 seconds
// later, and done comes last. On refusal the list is empty, so done(false, ...) is the sole
// answer.
void PurchaseService::RestoreTransactions(std::function<void(bool success, const std::string& error)> done) {
    const bool ok = initialized_ && services_.settings().String("restoreOutcome", "ok") == "ok";
    std::vector<Transaction> restored;
    if (ok)
        for (const std::string& id : owned_)
            if (WithId(id)) restored.push_back(MakeTransaction(id));
    services_.Post(0.2f, [this, ok, restored, done] {
        // These transactions never enter pending_, so there is nothing to confirm. Products are
        // looked up here again because an initialisation in between rebuilds the list.
        for (const Transaction& t : restored)
            if (Product* p = Find(t.productId)) {
                p->hasReceipt = true;
                p->transactionID = t.transactionId;
                p->receipt = t.receipt;
                // An owned product stays owned whatever the game answers.
                if (listener_) listener_->ProcessPurchase(*p);
            }
        if (done) done(ok, ok ? "" : "restore refused (test)");
    });
}

// Compares first, so an old listener going away cannot unhook the one that replaced it.
void PurchaseService::Detach(StoreListener* listener) {
    if (listener_ == listener) listener_ = nullptr;
}

std::vector<std::string> PurchaseService::OwnedIds() const { return owned_; }

std::vector<std::string> PurchaseService::PendingIds() const {
    std::vector<std::string> ids;
    for (const Transaction& t : pending_) ids.push_back(t.productId);
    return ids;
}

// The file is the only source: both lists are emptied first, and a missing file simply means
// nothing bought yet.
void PurchaseService::LoadLedger() {
    owned_.clear();
    pending_.clear();
    const std::string path = LedgerPath();
    if (!files::Exists(path)) return;
    auto text = files::ReadText(path);
    // An unreadable file becomes a null value and takes the same path as a damaged one, so it is
    // set aside before the next WriteLedger can replace it.
    nlohmann::json ledger = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!ledger.is_object()) {
        const std::string aside = files::KeepAside(path);
        Log::Warning("Purchase ledger is damaged; kept aside as " + aside + ", starting with none owned");
        return;
    }
    if (ledger.contains("owned") && ledger["owned"].is_array())
        for (const auto& id : ledger["owned"])
            if (id.is_string()) owned_.push_back(id.get<std::string>());
    // The product id is required, as deliveries and confirmations are matched by it; a missing
    // transaction id or receipt just becomes empty. The braces fill Transaction in its declared
    // order.
    if (ledger.contains("pending") && ledger["pending"].is_array())
        for (const auto& t : ledger["pending"])
            if (t.is_object() && t.contains("productId") && t["productId"].is_string())
                pending_.push_back(
                    {Text(t, "transactionId", ""), t["productId"].get<std::string>(), Text(t, "receipt", "")});
}

void PurchaseService::WriteLedger() const {
    nlohmann::ordered_json ledger;
    ledger["owned"] = owned_;
    // Made an array explicitly, so that no pending transactions are written as [] and not null.
    ledger["pending"] = nlohmann::ordered_json::array();
    for (const Transaction& t : pending_)
        ledger["pending"].push_back(
            {{"transactionId", t.transactionId}, {"productId", t.productId}, {"receipt", t.receipt}});
    // A failed write is only logged; the lists in memory keep the change, and the next successful
    // write saves it.
    if (!files::AtomicWrite(LedgerPath(), ledger.dump(2)))
        Log::Error("Purchase ledger could not be written to " + LedgerPath());
}

}  // namespace engine::sdk
