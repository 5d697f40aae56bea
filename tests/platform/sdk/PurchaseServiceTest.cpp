// The local purchase service: prices from its catalogue, a confirmation a person answers, and
// a ledger that keeps what is owned and what the game left unfinished across a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/sdk/PurchaseService.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using namespace engine::sdk;

namespace {

// Start registers this one as a consumable and kNoAds as a non-consumable. The tests rely on the
// difference: a completed non-consumable stays in OwnedIds and cannot be bought twice.
const std::string kCash = "com.drovane.motelsim.cash_small";
const std::string kNoAds = "com.drovane.motelsim.remove_ads";

// Records what the service tells the game and answers as it is told to.
struct Listener : StoreListener {
    int initialized = 0;
    std::string initFailure;
    std::vector<std::string> processed;
    std::vector<std::string> receipts;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // Complete closes a purchase at once. With Pending the id stays in PendingIds and is delivered
    // again at the next start.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized(PurchaseService&) override { ++initialized; }
    // Both overloads write the same string, so a test passes whichever of them the service calls.
    // An empty initFailure means no failure was reported.
    void OnInitializeFailed(InitializationFailureReason r) override { initFailure = ReasonName(r); }
    void OnInitializeFailed(InitializationFailureReason r, const std::string&) override { initFailure = ReasonName(r); }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        // Id and receipt are pushed together, so the same index in both lists belongs to one
        // delivery.
        processed.push_back(p.definition.id);
        receipts.push_back(p.receipt);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        failures.push_back({p.definition.id, r});
    }
};

class PurchaseServiceTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp so that it can take effect there. store() dereferences
        // SdkServices::Instance() without a check, so the services must exist by the time a test
        // body runs.
        withServices = true;
        HeadlessFixture::SetUp();
    }
    // Looked up afresh on each call: tests replace the runtime midway with NewRuntime, and a kept
    // reference could still point into the earlier one.
    PurchaseService& store() { return SdkServices::Instance()->purchases(); }
    // The service gets a plain pointer to the listener, so the listener has to live as long as
    // calls may reach it. The 0.6 seconds outlast the start-up delay, so on return either
    // initialized or initFailure has been set.
    void Start(Listener& l) {
        store().Initialize(&l, {{kCash, ProductKind::Consumable}, {kNoAds, ProductKind::NonConsumable}});
        Advance(0.6);
    }
    // Presses a dialog button and runs two frames so that the outcome can reach the listener. The
    // dialog must already be showing. A failed ASSERT_TRUE leaves this helper but not the calling
    // test, which goes on to its own checks.
    void Click(const std::string& button) {
        GameObject* b = runtime->Find("PurchaseDialog/Panel/Box/" + button);
        ASSERT_TRUE(b && b->activeInHierarchy()) << button;
        b->GetComponent<ui::Button>()->Click();
        Step(2);
    }
};

TEST_F(PurchaseServiceTest, InitialisesAfterHalfASecondWithFormattedPricesFromTheCatalogue) {
    Listener l;
    // Calls Initialize directly instead of Start, to look at the service halfway: nothing has
    // arrived at 0.3 seconds, and the answer is there at 0.6.
    store().Initialize(&l,
                       {{kCash, ProductKind::Consumable}, {"com.drovane.motelsim.unlisted", ProductKind::Consumable}});
    Advance(0.3);
    EXPECT_EQ(l.initialized, 0);
    Advance(0.3);
    ASSERT_EQ(l.initialized, 1);
    const Product* cash = store().WithId(kCash);
    ASSERT_NE(cash, nullptr);
    EXPECT_TRUE(cash->availableToPurchase);
    EXPECT_EQ(cash->metadata.localizedPriceString, "$0.99");
    EXPECT_DOUBLE_EQ(cash->metadata.localizedPrice, 0.99);
    EXPECT_EQ(cash->metadata.isoCurrencyCode, "USD");
    // Not in the price list: known, not for sale, no price to show.
    const Product* unlisted = store().WithId("com.drovane.motelsim.unlisted");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_FALSE(unlisted->availableToPurchase);
    EXPECT_EQ(unlisted->metadata.localizedPriceString, "");
}

TEST_F(PurchaseServiceTest, PricesAreWrittenAsTheirCurrencyDoes) {
    // The currency decides symbol, side, separator and decimals: 2.5 EUR becomes "2,50 €" with a
    // comma and the sign behind, 120 JPY has no decimals, and CHF is written as its code after the
    // number. A negative price is shown as zero, so -3 USD gives "$0.00".
    const struct {
        double price;
        const char* currency;
        const char* shown;
    } cases[] = {{0.99, "USD", "$0.99"}, {2.5, "EUR", "2,50 €"}, {4.99, "GBP", "£4.99"},
                 {120, "JPY", "¥120"},   {1, "CHF", "1.00 CHF"}, {-3, "USD", "$0.00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatPrice(c.price, c.currency), c.shown) << c.currency;
}

TEST_F(PurchaseServiceTest, InitialisationFailsWithTheScriptedReason) {
    // Stored before Start so that it is in place when the service initialises. The text matches
    // what ReasonName gives back for that reason.
    SdkServices::Instance()->settings().Set("purchaseInit", std::string("AppNotKnown"));
    Listener l;
    Start(l);
    EXPECT_EQ(l.initialized, 0);
    EXPECT_EQ(l.initFailure, "AppNotKnown");
    EXPECT_FALSE(store().initialized());
}

TEST_F(PurchaseServiceTest, TheConfirmationNamesTheProductAndItsPriceAndCancelIsTheUsersChoice) {
    Listener l;
    Start(l);
    store().InitiatePurchase(kCash);
    Step();
    GameObject* message = runtime->Find("PurchaseDialog/Panel/Box/Message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetComponent<ui::Text>()->text, "Confirm purchase: Pile of Cash, $0.99");
    EXPECT_TRUE(store().ConfirmShowing());
    Click("CancelButton");
    EXPECT_FALSE(store().ConfirmShowing());
    ASSERT_EQ(l.failures.size(), 1u);
    EXPECT_EQ(l.failures[0].second, PurchaseFailureReason::UserCancelled);
    // A cancelled purchase goes through OnPurchaseFailed alone: ProcessPurchase is not called and
    // nothing is left pending for a later start to deliver.
    EXPECT_TRUE(l.processed.empty());
    EXPECT_TRUE(store().PendingIds().empty());
}

TEST_F(PurchaseServiceTest, RefusalsComeAsFailuresOnALaterFrame) {
    const struct {
        const char* why;
        std::string id;
        const char* failure;  // the scripted Buy outcome
        PurchaseFailureReason reason;
    } cases[] = {
        {"unknown product", "com.drovane.motelsim.nothing", "", PurchaseFailureReason::ProductUnavailable},
        {"payment declined", kCash, "PaymentDeclined", PurchaseFailureReason::PaymentDeclined},
        {"unnamed reason", kCash, "Strange", PurchaseFailureReason::Unknown},
    };
    for (const auto& c : cases) {
        // A new runtime per case keeps a dialog or an earlier failure from leaking into the next.
        // The scripted outcome is also set every time, with an empty text for the unknown product.
        NewRuntime();
        SdkServices::Instance()->settings().Set("purchaseFailure", std::string(c.failure));
        Listener l;
        Start(l);
        store().InitiatePurchase(c.id);
        EXPECT_TRUE(l.failures.empty()) << c.why;  // never inside the call
        // A scripted payment failure takes effect once Buy is pressed, while a refusal that opens
        // no dialog has nothing to click.
        if (store().ConfirmShowing()) Click("BuyButton");
        Step(2);
        ASSERT_EQ(l.failures.size(), 1u) << c.why;
        EXPECT_EQ(l.failures[0].second, c.reason) << c.why;
        EXPECT_TRUE(l.processed.empty()) << c.why;
    }
}

TEST_F(PurchaseServiceTest, BuyDeliversAGooglePlayReceiptAndAPendingAnswerSurvivesARestart) {
    Listener l;
    l.answer = PurchaseProcessingResult::Pending;
    Start(l);
    store().InitiatePurchase(kCash);
    Step();
    Click("BuyButton");
    ASSERT_EQ(l.processed, std::vector<std::string>{kCash});
    // The receipt is JSON inside strings inside JSON: Payload is a string to parse again, and its
    // "json" field is one more. Hence three parses before productId can be read.
    auto receipt = nlohmann::json::parse(l.receipts[0]);
    EXPECT_EQ(receipt["Store"], "GooglePlay");
    auto payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_EQ(nlohmann::json::parse(payload["json"].get<std::string>())["productId"], kCash);
    EXPECT_FALSE(payload["signature"].get<std::string>().empty());
    EXPECT_EQ(store().PendingIds(), std::vector<std::string>{kCash});
    // A second purchase of it waits for the first to finish.
    store().InitiatePurchase(kCash);
    Step(2);
    ASSERT_EQ(l.failures.size(), 1u);
    EXPECT_EQ(l.failures[0].second, PurchaseFailureReason::ExistingPurchasePending);

    // The process ends before the game confirms: the next start delivers it again.
    NewRuntime();
    Listener again;
    Start(again);
    Step(2);
    EXPECT_EQ(again.processed, std::vector<std::string>{kCash});
    EXPECT_TRUE(store().PendingIds().empty());  // answered Complete this time
    // The second listener kept the default answer, Complete, which closes the redelivered
    // purchase. This third start proves it by receiving nothing.
    NewRuntime();
    Listener third;
    Start(third);
    Step(2);
    EXPECT_TRUE(third.processed.empty());
}

TEST_F(PurchaseServiceTest, OwnedNonConsumablesAreKeptAcrossARestartAndRestoredOnRequest) {
    Listener l;
    Start(l);
    store().InitiatePurchase(kNoAds);
    Step();
    Click("BuyButton");
    EXPECT_EQ(store().OwnedIds(), std::vector<std::string>{kNoAds});
    // Buying an owned product again reports DuplicateTransaction, unlike an unfinished purchase,
    // which reports ExistingPurchasePending.
    store().InitiatePurchase(kNoAds);
    Step(2);
    ASSERT_EQ(l.failures.size(), 1u);
    EXPECT_EQ(l.failures[0].second, PurchaseFailureReason::DuplicateTransaction);

    NewRuntime();
    Listener next;
    Start(next);
    ASSERT_NE(store().WithId(kNoAds), nullptr);
    // hasReceipt separates owned from merely registered: kNoAds was bought before the restart,
    // kCash was not.
    EXPECT_TRUE(store().WithId(kNoAds)->hasReceipt);
    EXPECT_FALSE(store().WithId(kCash)->hasReceipt);
    EXPECT_TRUE(next.processed.empty());  // owned, not pending: nothing delivered by itself
    bool restored = false;
    // The callback writes to a local by reference, so the test waits for the answer before it
    // ends. Restored products come through ProcessPurchase, the same path as a new purchase.
    store().RestoreTransactions([&](bool ok, const std::string&) { restored = ok; });
    Advance(0.3);
    EXPECT_TRUE(restored);
    EXPECT_EQ(next.processed, std::vector<std::string>{kNoAds});
}

TEST_F(PurchaseServiceTest, ADamagedLedgerIsKeptAsideAndNothingIsOwned) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Start. The runtime already exists here, so the test depends on the ledger being read no
    // earlier than Initialize.
    std::ofstream(dataDir + "/purchase-ledger.json") << "{ not json";
    Listener l;
    Start(l);
    EXPECT_EQ(l.initialized, 1);
    EXPECT_TRUE(store().OwnedIds().empty());
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
        keptAside = keptAside || entry.path().filename().string().starts_with("purchase-ledger.json.damaged");
    EXPECT_TRUE(keptAside);
}

}  // namespace
