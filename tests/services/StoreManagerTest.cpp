// The store manager over the local purchase service: the bundled catalogue, grants made through
// the host, the transaction completed only once the host has written the grant, and the faults
// a purchase must survive (unknown ids, bad indexes, overlapping starts, a restart mid-purchase).
#include <gtest/gtest.h>

#include "platform/runtime/App.h"
#include "platform/sdk/PurchaseService.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "services/FirebaseManager.h"
#include "services/purchases/Purchaser.h"
#include "services/purchases/StoreManager.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Prefix of the catalogue's product ids. Index adds it, so tests name products by the short part,
// while ids and event names that are compared whole need it written out.
const std::string kPkg = "com.drovane.motelsim.";

// What the game would do, written down; `durable` decides when the grant counts as written.
struct FakeHost : PurchaseHost {
    // Grants add up and are not just flagged, so a reward delivered twice shows as a doubled
    // amount or a count of 2.
    int cash = 0, blitz = 0, removeAds = 0, sellMachineGrants = 0;
    bool sellMachine = false;
    std::vector<int> vehicles;
    std::vector<std::string> shopFailures, shopSuccesses, menuResponses;
    // The two shown flags decide whether a message is recorded and what the Show calls return; by
    // default the shop is open and the menu is not.
    bool shopShown = true, menuShown = false, writeAtOnce = true;
    // Callbacks held back while writeAtOnce is false. No test calls them, which leaves the grant
    // unwritten, as if the process had died before the save.
    std::vector<std::function<void(bool)>> unwritten;
    void GrantCash(int a) override { cash += a; }
    void GrantBlitz(int a) override { blitz += a; }
    void GrantRemoveAds() override { ++removeAds; }
    void GrantSellMachine() override {
        ++sellMachineGrants;
        sellMachine = true;
    }
    bool OwnsSellMachine() const override { return sellMachine; }
    bool GrantVehicle(int v) override {
        vehicles.push_back(v);
        return true;
    }
    bool OwnsVehicle(int v) const override { return std::find(vehicles.begin(), vehicles.end(), v) != vehicles.end(); }
    void MakeDurable(std::function<void(bool)> written) override {
        if (writeAtOnce)
            written(true);
        else
            unwritten.push_back(std::move(written));
    }
    bool ShowShopFailure(const std::string& m) override {
        if (shopShown) shopFailures.push_back(m);
        return shopShown;
    }
    bool ShowShopSuccess(const InAppProduct& p) override {
        if (shopShown) shopSuccesses.push_back(p.productID);
        return shopShown;
    }
    bool ShowMenuResponse(const std::string& m) override {
        if (menuShown) menuResponses.push_back(m);
        return menuShown;
    }
    void ShowRVCashAmount(int) override {}
    void ShowPrices() override {}
};

class StoreManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
    }
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }
    // A fresh process: the managers, the host, and the store started.
    void Make(bool start = true) {
        // Order matters: the components get a frame before they are wired together, and the host
        // is installed before the store starts, because a start can already deliver pending or
        // owned products to it.
        GameObject* o = runtime->CreateObject("Managers");
        analytics = o->AddComponent<FirebaseManager>();
        store = o->AddComponent<StoreManager>();
        o->AddComponent<IAPProject::Purchaser>();
        Step();
        store->purchaserScript = o->GetComponent<IAPProject::Purchaser>();
        // A new host for each process, with all its totals at zero, so what a test reads after
        // Restart was granted since that restart.
        host = std::make_shared<FakeHost>();
        store->InstallHost(host);
        analytics->InitializeFirebase();
        Step(2);
        if (start) {
            store->InitializeStore();
            // Starting the store takes time to finish; 0.6 s is enough for it to end, as a success
            // or as a failure.
            Advance(0.6);
        }
    }
    void Restart(bool start = true) {
        // The old component pointers belong to the runtime being replaced, so Make must set them
        // again before a test uses them. The purchase service's pending and owned products carry
        // over.
        NewRuntime();
        Make(start);
    }
    // Tests use the result as a subscript without a check, so the id must be one the catalogue
    // holds.
    int Index(const std::string& id) { return store->IndexOf(kPkg + id); }
    // Goes through the confirmation dialog as a player would: the request needs a frame to show
    // it, then the named button is clicked and three frames let the outcome reach the host. It
    // works only for products that are not refused beforehand, since a refusal shows no dialog.
    void Buy(const std::string& id, const char* answer = "BuyButton") {
        store->OnRequestPurchase(Index(id));
        Step();
        GameObject* b = runtime->Find(std::string("PurchaseDialog/Panel/Box/") + answer);
        ASSERT_TRUE(b) << id;
        b->GetComponent<ui::Button>()->Click();
        Step(3);
    }
    int Events(const std::string& name) {
        int n = 0;
        for (const auto& e : sdk().analytics().events()) n += e.name == name;
        return n;
    }
    FirebaseManager* analytics = nullptr;
    StoreManager* store = nullptr;
    std::shared_ptr<FakeHost> host;
};

TEST_F(StoreManagerTest, TheBundledCatalogueIsPricedByTheStoreAndItsVideoCashSitsAtPositionOne) {
    Make();
    ASSERT_GE(store->inAppProducts.size(), 10u);
    EXPECT_EQ(store->initializationStatus, PluginInitializationStatus::Loaded);
    EXPECT_EQ(store->inAppProducts[Index("cash_small")].localizedPriceString, "$0.99");
    EXPECT_EQ(store->inAppProducts[1].purchaseMethod, PurchaseType::RewardedVideo);
    EXPECT_EQ(store->GetCashRVAmount(), 40);
    // Staff products are not sold while no worker can be hired: no price to show.
    EXPECT_EQ(store->inAppProducts[Index("staff_cashier")].localizedPriceString, "");
    EXPECT_EQ(store->PurchaseRefusal(store->inAppProducts[Index("staff_cashier")]), "Coming Soon!");
    for (const InAppProduct& p : store->inAppProducts) {
        EXPECT_FALSE(p.rewards.empty()) << p.productID;
        // rfind with position 0 can match only at the start, so this checks that the id begins
        // with the prefix.
        EXPECT_EQ(p.productID.rfind(kPkg, 0), 0u) << p.productID;
    }
}

TEST_F(StoreManagerTest, ACashPackIsGrantedAndItsTransactionEndsOnlyOnceTheGrantIsWritten) {
    Make();
    // The host takes the cash but never reports it written, so the player sees success while the
    // transaction stays pending.
    host->writeAtOnce = false;
    Buy("cash_small");
    EXPECT_EQ(host->cash, 5000);
    EXPECT_EQ(host->shopSuccesses, std::vector<std::string>{kPkg + "cash_small"});
    EXPECT_EQ(Events("IAPBtn_" + std::to_string(Index("cash_small"))), 1);
    EXPECT_EQ(Events("IAPSuc_" + kPkg + "cash_small"), 1);
    EXPECT_EQ(sdk().purchases().PendingIds(), std::vector<std::string>{kPkg + "cash_small"});

    // Killed before the save was written: the grant was lost with the process, and the store
    // delivers the purchase again at the next start.
    Restart();
    Step(3);
    // The new host began at 0, so these 5000 come from the second delivery. This host writes at
    // once, which ends the transaction and leaves nothing for the next restart.
    EXPECT_EQ(host->cash, 5000);
    EXPECT_TRUE(sdk().purchases().PendingIds().empty());
    Restart();
    Step(3);
    EXPECT_EQ(host->cash, 0);  // delivered once, not on every start
}

TEST_F(StoreManagerTest, RewardsOfEachKindAreGrantedThroughTheHost) {
    Make();
    Buy("blitz_small");
    EXPECT_EQ(host->blitz, 100);
    Buy("remove_ads");
    EXPECT_EQ(host->removeAds, 1);
    Buy("sell_machine");
    EXPECT_TRUE(host->sellMachine);
    Buy("truck_titan");
    EXPECT_EQ(host->vehicles, std::vector<int>{2});
    Buy("holiday_pack");
    EXPECT_EQ(host->cash, 25000);
    // 100 from blitz_small plus 250 from the pack. Cash was still 0 before the pack, so the 25000
    // above is all its own.
    EXPECT_EQ(host->blitz, 350);
    EXPECT_EQ(host->sellMachineGrants, 2);  // idempotent on the host's side
    EXPECT_TRUE(host->shopFailures.empty());
}

TEST_F(StoreManagerTest, TheSharedCheckRefusesWhatIsOwnedOrCannotBeSold) {
    Make();
    // Ownership is set directly on the host, without a purchase: the check asks the host what is
    // owned. Vehicle 3 is truck_atlas, so truck_titan, vehicle 2, stays on sale.
    host->sellMachine = true;
    host->vehicles = {3};
    const struct {
        const char* id;
        const char* refusal;
    } cases[] = {
        {"sell_machine", "Sell Machine Already Purchased!"},
        {"holiday_pack", ""},  // one owned of three rewards is not more than half
        {"truck_atlas", "Can Not Purchase More Vehicles Of This Type!"},
        {"truck_titan", ""},
        {"staff_cleaner", "Coming Soon!"},
        {"cash_small", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(store->PurchaseRefusal(store->inAppProducts[Index(c.id)]), c.refusal) << c.id;
    // A copy, so changing its reward leaves the store's catalogue as it was. With the sell machine
    // owned, the Tool reward makes 2 of 3, above the half of 1.5, where 1 of 3 was below it.
    InAppProduct deal = store->inAppProducts[Index("holiday_pack")];
    deal.rewards[0].rewardType = RewardType::Tool;  // two owned of three: refused
    EXPECT_EQ(store->PurchaseRefusal(deal), "Already Purchased More Than Half Items Of this Deal!");

    host->shopFailures.clear();
    store->OnRequestPurchase(Index("sell_machine"));
    Step(2);
    EXPECT_EQ(host->shopFailures, std::vector<std::string>{"Sell Machine Already Purchased!"});
    EXPECT_FALSE(sdk().purchases().ConfirmShowing());
    // The refusal comes before the button event as well as before the dialog, so a refused tap is
    // not counted as a purchase attempt.
    EXPECT_EQ(Events("IAPBtn_" + std::to_string(Index("sell_machine"))), 0);
}

TEST_F(StoreManagerTest, FailuresReachTheShopWithTheirMessages) {
    Make(false);
    // The index is valid but the store has not been started, which gives a different message from
    // the two indexes outside the catalogue.
    store->OnRequestPurchase(Index("cash_small"));
    store->OnRequestPurchase(-1);
    store->OnRequestPurchase(99);
    EXPECT_EQ(host->shopFailures, (std::vector<std::string>{"Unable To Purchase Item", "Failed To Process Request!",
                                                            "Failed To Process Request!"}));
    host->shopFailures.clear();
    store->InitializeStore();
    Advance(0.6);
    // Cancelling in the dialog reaches the shop as a failed purchase, and nothing is granted.
    Buy("cash_small", "CancelButton");
    EXPECT_EQ(host->shopFailures, std::vector<std::string>{"Failed To Purchase Item"});
    EXPECT_EQ(host->cash, 0);
}

TEST_F(StoreManagerTest, APurchasedIdOutsideTheCatalogueIsLeftPending) {
    Make();
    LogCapture log;
    // Calls the success handler directly with an id the store does not sell. No success event may
    // be logged, since nothing was granted.
    store->OnSuccessPurchase("com.elsewhere.product");
    EXPECT_TRUE(log.Contains("is not in the catalogue; its transaction is left pending"));
    EXPECT_EQ(host->shopFailures, std::vector<std::string>{"Failed To Purchase Item"});
    EXPECT_EQ(Events("IAPSuc_com.elsewhere.product"), 0);
}

TEST_F(StoreManagerTest, StartsDoNotOverlapAndAFailedStartMayBeRetried) {
    sdk().settings().Set("purchaseInit", std::string("PurchasingUnavailable"));
    Make(false);
    LogCapture log;
    store->InitializeStore();
    // No time passes between the two calls, so the second finds the first still running and is
    // turned away with a log line.
    store->InitializeStore();
    EXPECT_TRUE(log.Contains("IAP Initialization already under way"));
    Advance(0.6);
    EXPECT_EQ(store->initializationStatus, PluginInitializationStatus::Failed);
    EXPECT_TRUE(log.Contains("OnInitializeFailed InitializationFailureReason:"));
    // The setting is read again at each start, so the same store object recovers without a
    // restart.
    sdk().settings().Set("purchaseInit", std::string("ok"));
    store->InitializeStore();
    Advance(0.6);
    EXPECT_EQ(store->initializationStatus, PluginInitializationStatus::Loaded);
    EXPECT_TRUE(store->isIAPInitialized);
}

TEST_F(StoreManagerTest, OwnedProductsReapplyTheirLastingRewardsAtTheNextStartWithoutCurrencyOrEvents) {
    Make();
    Buy("remove_ads");
    Buy("sell_machine");
    Restart();
    // The purchase itself was counted on the old host, so this 1 is the reward applied again at
    // the start. A success event here would report one sale twice.
    EXPECT_EQ(host->removeAds, 1);
    EXPECT_TRUE(host->sellMachine);
    EXPECT_EQ(host->cash, 0);
    EXPECT_EQ(Events("IAPSuc_" + kPkg + "remove_ads"), 0);
}

TEST_F(StoreManagerTest, RestoreRunsOnlyOnTheApplePlatforms) {
    Make();
    Buy("remove_ads");
    host->shopFailures.clear();
    App::SetPlatform(RuntimePlatform::LinuxPlayer);
    LogCapture log;
    store->OnRequestRestore();
    EXPECT_TRUE(log.Contains("RestorePurchases FAIL. Not supported on this platform. Current = LinuxPlayer"));
    EXPECT_EQ(host->shopFailures, std::vector<std::string>{"Failed To Restore Item"});
    App::SetPlatform(RuntimePlatform::IPhonePlayer);
    store->OnRequestRestore();
    Advance(0.3);
    // One from the purchase and one from the restore. The failure count below stays at the 1 left
    // by the Linux attempt, so the restore added no message.
    EXPECT_EQ(host->removeAds, 2);
    EXPECT_EQ(host->shopFailures.size(), 1u);
    // The platform is set through a static call and not on this fixture, so it is put back before
    // the test ends.
    App::SetPlatform(RuntimePlatform::LinuxPlayer);
}

TEST_F(StoreManagerTest, TheVideoCashAmountChangesOnlyARewardedVideoCashEntryAtPositionOne) {
    Make();
    store->OnUpdateRVCashPrice(900);
    store->OnIncrementRVCashPrice();
    // 900 rises to 1000, which is also the ceiling: the next increment leaves it there. From 5 the
    // step is just 1, giving 6.
    EXPECT_EQ(store->GetCashRVAmount(), 1000);
    store->OnIncrementRVCashPrice();
    EXPECT_EQ(store->GetCashRVAmount(), 1000);
    store->OnUpdateRVCashPrice(5);
    store->OnIncrementRVCashPrice();
    EXPECT_EQ(store->GetCashRVAmount(), 6);
    store->inAppProducts[1].purchaseMethod = PurchaseType::InAppPurchase;
    // The entry still holds 6, so 40 is the fallback for when position one is not a rewarded
    // video. The update to 70 is ignored for the same reason.
    EXPECT_EQ(store->GetCashRVAmount(), 40);
    store->OnUpdateRVCashPrice(70);
    EXPECT_EQ(store->inAppProducts[1].rewards[0].amount, 6);
    // With one product left there is no position one at all, and the amount must fall back to 40
    // again without reading past the end.
    store->inAppProducts.resize(1);
    EXPECT_EQ(store->GetCashRVAmount(), 40);
}

TEST_F(StoreManagerTest, AVideoProductIsNeverTheStoresAndIsGrantedOnlyByTheVideo) {
    Make();
    EXPECT_EQ(sdk().purchases().WithId(store->inAppProducts[1].productID), nullptr);
    store->OnRequestPurchase(1);  // no ad manager here: the video is not available
    EXPECT_EQ(host->shopFailures, std::vector<std::string>{"Ad Not Available!"});
    EXPECT_EQ(host->cash, 0);
    // Calls the video's success handler directly, as no ad can play here. Cash moves from 0 to the
    // entry's 40 only now, not at the request.
    store->OnRVSuccess("");
    EXPECT_EQ(host->cash, 40);
}

}  // namespace
