/*
 * Turns attribution calls into text lines that Record sends to the log, to memory and to a file.
 * Awake reads the key before Start registers the instance and connects, and returning from a pause
 * connects again. Impressions and the session event write a connect line first, while purchases
 * write only their own lines. Two flags keep the subscription and the session event from repeating
 * on the same object.
 */
#include "services/TenjinManager.h"

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/sdk/SdkServices.h"

TenjinManager* TenjinManager::instance = nullptr;

void TenjinManager::Awake() {
    if (engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance())
        tenjinAndroidKey = sdk->settings().String("tenjinKey");
}

void TenjinManager::Start() {
    // A later copy goes, but still connects once with the registered wrapper's key.
    if (RegisterSingleInstance(this, instance, true)) tenjinKey = tenjinAndroidKey;
    TenjinConnect();
}

void TenjinManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// Only the registered instance reconnects on return to the app; a second copy answering too would
// double the connect line. Going into the pause does nothing.
void TenjinManager::OnApplicationPause(bool paused) {
    if (!paused && instance == this) TenjinConnect();
}

// Each line goes to all three places in call order. The list is not trimmed here, so it grows with
// every line for as long as the object lives.
void TenjinManager::Record(const std::string& line) {
    engine::Log::Info("Attribution: " + line);
    records.push_back(line);
    attributionFile_.Append(engine::App::PersistentDataPath() + "/attribution.log", line);
}

void TenjinManager::TenjinConnect() {
    engine::Log::Info("Connecting To tenjin");
    Record("connect");
}

void TenjinManager::SubscibeApplovinImpressions() {
    // The second network reports its start once per process; so is the subscription.
    if (subscribed_) return;
    subscribed_ = true;
    TenjinConnect();
    Record("subscribe second-network impressions");
}

// Leaves two lines per impression: "connect", then the JSON exactly as it was passed in.
void TenjinManager::ApplovinImpressionJson(const std::string& json) {
    TenjinConnect();
    Record("second-network impression " + json);
}

void TenjinManager::AdmobImpressionJson(const std::string& json) {
    TenjinConnect();
    Record("first-network impression " + json);
}

// std::to_string prints a double with six decimals, so a price of 4.99 with both proofs reads "x1
// at 4.990000 with receipt and signature".
void TenjinManager::OnAndroidPurcahaseTransaction(const std::string& productId, const std::string& currencyCode,
                                                  int quantity, double unitPrice, const std::string& receipt,
                                                  const std::string& signature) {
    // The receipt and its signature are the store's proof; only their presence is recorded.
    Record("transaction " + productId + " " + currencyCode + " x" + std::to_string(quantity) + " at " +
           std::to_string(unitPrice) + (receipt.empty() ? " without receipt" : " with receipt") +
           (signature.empty() ? "" : " and signature"));
}

void TenjinManager::CallSessionEvent() {
    // The registered wrapper lives for the whole process, so its flag makes this once per process.
    if (isSessionEventFired) return;
    TenjinConnect();
    Record("event Session");
    Record("conversion value 1 low");
    // Set on the registered wrapper itself; a later call returns before it connects, so it adds no
    // line at all.
    isSessionEventFired = true;
}

void TenjinManager::OnIOSPurcahseTransaction(const std::string& productId, const std::string& currencyCode,
                                             int quantity, double unitPrice, const std::string& transactionId,
                                             const std::string& receipt) {
    Record("transaction " + productId + " " + currencyCode + " x" + std::to_string(quantity) + " at " +
           std::to_string(unitPrice) + " id " + transactionId +
           (receipt.empty() ? " without receipt" : " with receipt"));
    // Both values follow every purchase, in this order and whatever the price or quantity.
    Record("conversion value 6 high");
    Record("conversion value 7 high");
}

MOTEL_REGISTER_COMPONENT(TenjinManager);
