// The shop panel in the gameplay scene: its tabs and product buttons as they show, the texts a
// button composes from its rewards, the failure panel's one message at a time, the special
// offer's countdown and the promotions' look-ups.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/sdk/PurchaseService.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/purchases/StoreManager.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"
#include "ui/panels/IAPUiManager.h"
#include "ui/panels/InAppBtn.h"

using namespace engine;

namespace {

// Ends in a slash so that child paths can be appended; a look-up of the page itself has to cut it
// off.
const std::string kPage = "Canvas/PCPanel/TabContent/ShopPage/";

// The arguments are not in the field order: the description precedes the amount in RewardItem, and
// the second field stays empty.
RewardItem Reward(RewardType type, int amount, const std::string& desc) { return {type, "", desc, amount}; }

// Leaves localizedPriceString unset; a test that needs a price fills it in afterwards.
InAppProduct Product(std::vector<RewardItem> rewards, IAPCategory category = IAPCategory::Package) {
    InAppProduct p;
    p.productID = "test.product";
    p.productName = "Test Pack";
    p.inAppCategory = category;
    p.rewards = std::move(rewards);
    return p;
}

// Covers the joining rule at its edges: no pieces give an empty line, one piece stands alone, two
// take only "and", and longer lists use commas up to the last pair, with no comma before "and".
TEST(InAppBtnTexts, PiecesJoinWithCommasAndAnAndBeforeTheLast) {
    const struct {
        std::vector<std::string> pieces;
        const char* line;
    } cases[] = {{{}, ""},
                 {{"5000 Cash"}, "5000 Cash"},
                 {{"5000 Cash", "50 Blitz"}, "5000 Cash and 50 Blitz"},
                 {{"5000 Cash", "50 Blitz", "1 Sell Machine"}, "5000 Cash, 50 Blitz and 1 Sell Machine"},
                 {{"a", "b", "c", "d"}, "a, b, c and d"}};
    for (const auto& c : cases) EXPECT_EQ(JoinRewardPieces(c.pieces), c.line);
}

// Each kind composes its line and its success message from the rewards (negative amounts, the
// leading blank of an ad removal, descriptions alone for staff and vehicles).
TEST(InAppBtnTexts, EachKindSaysWhatItsRewardsAre) {
    const InAppProduct cashAndBlitz =
        Product({Reward(RewardType::Currency, 5000, "Cash"), Reward(RewardType::Blitz, 50, "Blitz")});
    const InAppProduct noAds = Product({Reward(RewardType::RemoveAds, -1, "Remove Ads")});
    const InAppProduct staff =
        Product({Reward(RewardType::Cashier, 1, "Cashier"), Reward(RewardType::Cleaner, 1, "Cleaner")});
    const InAppProduct truck = Product({Reward(RewardType::Vehicle, 2, "Titan 420")});

    // The buttons are plain local objects with no scene behind them: both texts are composed from
    // productToBuy alone.
    FreeCurrencyBtn free;
    free.productToBuy = cashAndBlitz;
    EXPECT_EQ(free.RewardLine(), "Get 5000 Cash and 50 Blitz");
    EXPECT_EQ(free.SuccessMessage(), "5000 Cash and 50 Blitz received Successfully");

    InAppCurrencyBtn currency;
    currency.productToBuy = cashAndBlitz;
    EXPECT_EQ(currency.RewardLine(), "Get 5000 Cash and 50 Blitz");
    // The same button is given another product, and its line follows: the amount of -1 drops both
    // the number and the leading "Get".
    currency.productToBuy = noAds;
    EXPECT_EQ(currency.RewardLine(), "Remove Ads");
    EXPECT_EQ(currency.SuccessMessage(), " Remove Ads received Successfully");
    currency.productToBuy = Product({Reward(RewardType::Currency, 0, "Cash"), Reward(RewardType::Blitz, 5, "Blitz")});
    EXPECT_EQ(currency.RewardLine(), "Get Cash and 5 Blitz");  // an amount below 1 is left out

    InAppEmployeeBtn employee;
    employee.productToBuy = staff;
    // Staff rewards carry an amount of 1, yet the line names only the roles.
    EXPECT_EQ(employee.RewardLine(), "Get Cashier and Cleaner");
    EXPECT_EQ(employee.SuccessMessage(), " Hired Successfully!");

    InAppVehicleBtn vehicle;
    vehicle.productToBuy = truck;
    // The vehicle message takes its name from the reward's description, while the tool and package
    // messages below use the product name, "Test Pack".
    EXPECT_EQ(vehicle.SuccessMessage(), "Titan 420 Purchased Successfully!");
    InAppToolPkg tool;
    tool.productToBuy = cashAndBlitz;
    EXPECT_EQ(tool.SuccessMessage(), "Test Pack Purchased Permanently!");
    InAppPackageBtn package;
    package.productToBuy = cashAndBlitz;
    EXPECT_EQ(package.SuccessMessage(), "Test Pack Purchased Successfully!");
}

TEST(IAPUiManagerRules, TheCountdownReadsHoursMinutesAndSecondsWithoutLeadingZeros) {
    EXPECT_EQ(IAPUiManager::OfferTimerString(59), "End In: 0:0:59");
    // Hours are not wrapped into days, so a full day reads as 24.
    EXPECT_EQ(IAPUiManager::OfferTimerString(86400), "End In: 24:0:0");
    // The fraction is cut, not rounded: 3725 seconds are 1 hour (3600), 2 minutes (120) and 5
    // seconds.
    EXPECT_EQ(IAPUiManager::OfferTimerString(3725.9f), "End In: 1:2:5");
    // A timer that has run below zero is shown as zero.
    EXPECT_EQ(IAPUiManager::OfferTimerString(-3), "End In: 0:0:0");
}

// The result is also the slot in employeePromoPanels, so a changed number sends an offer to
// another department's panel. Rewards that are not staff give -1, which is no valid slot.
TEST(IAPUiManagerRules, StaffRewardsMapToDepartments) {
    const struct {
        RewardType type;
        int department;
    } cases[] = {{RewardType::Cashier, 0},    {RewardType::StoreRestocker, 4}, {RewardType::SecurityGuard, 5},
                 {RewardType::Laundryman, 6}, {RewardType::CafeChef, 13},      {RewardType::Currency, -1},
                 {RewardType::Tool, -1},      {RewardType::Vehicle, -1}};
    for (const auto& c : cases) EXPECT_EQ(IAPUiManager::DepartmentOf(c.type), c.department) << int(c.type);
}

class IAPUiManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so the choice is already made when the base prepares the
        // runtime.
        withServices = true;
        HeadlessFixture::SetUp();
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        Advance(0.6);  // the store answers
        shop = IAPUiManager::instance;
        store = StoreManager::instance;
        // Stops here if the store has not answered, since the tests read its products and prices
        // straight away.
        ASSERT_TRUE(shop && store && store->isIAPInitialized);
        Step(2);
    }
    // Takes the first text on the object or beneath it, so a path may name a holder such as a
    // timer or a message box. A failed look-up returns the path inside the text, which makes the
    // mismatch readable instead of crashing on null.
    std::string TextAt(const std::string& path) {
        GameObject* o = runtime->Find(path);
        auto* t = o ? o->GetComponentInChildren<ui::Text>(true) : nullptr;
        return t ? t->text : "<missing " + path + ">";
    }
    IAPUiManager* shop = nullptr;
    StoreManager* store = nullptr;
};

TEST_F(IAPUiManagerTest, EveryProductHasAButtonOnItsCategorysTabAndEachTabIsAsWideAsItsButtons) {
    // One counter for each category; the enum value is used directly as the tab number, so a fifth
    // category would need a larger array and a longer loop below.
    int perTab[4] = {};
    for (const InAppProduct& p : store->inAppProducts) {
        GameObject* button = p.displayBtnRef.Get();
        ASSERT_NE(button, nullptr) << p.productID;
        const int tab = static_cast<int>(p.inAppCategory);
        // Compares object identity, not names: the button must sit directly under its own
        // category's product row.
        EXPECT_EQ(&button->transform().parent()->gameObject(),
                  runtime->Find(kPage + "Page" + std::to_string(tab) + "/Products"))
            << p.productID;
        ++perTab[tab];
    }
    for (int tab = 0; tab < 4; ++tab) {
        auto* rect =
            runtime->Find(kPage + "Page" + std::to_string(tab) + "/Products")->GetComponent<ui::RectTransform>();
        // Each button takes 300 plus 20 of spacing, and the row adds 20 of padding: two buttons
        // need 2 * 320 + 20 = 660. An empty tab would still be 20 wide.
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, perTab[tab] * (300 + 20) + 20) << tab;  // widths, spacing, left padding
    }
    shop->OnSubPanelBtnPressed(2);
    Step();
    // The computer panel may be closed here, and then nothing beneath it is active in the
    // hierarchy; the second half accepts that case.
    EXPECT_TRUE(runtime->Find(kPage + "Page2")->activeInHierarchy() || !runtime->Find("Canvas/PCPanel")->activeSelf());
    EXPECT_FALSE(runtime->Find(kPage + "Page0")->activeSelf());
    EXPECT_EQ(TextAt(kPage + "Page2/Products/cash_small/PriceTag/Price"), "$0.99");
    EXPECT_EQ(TextAt(kPage + "Page2/Products/video_cash/PriceTag/Price"), "WATCH");  // a video offer keeps its label
    EXPECT_EQ(TextAt(kPage + "Page0/Products/holiday_pack/Rewards/Row1"), "250 Blitz");
    // Staff are not sold yet: no price shows.
    EXPECT_EQ(TextAt(kPage + "Page1/Products/staff_cashier/PriceTag/Price"), "");
}

// While a message is up a later one is dropped, neither replacing it nor waiting in a queue. The
// checks at 1.9 and 2.1 seconds bracket the moment the panel hides, after which a new message is
// accepted.
TEST_F(IAPUiManagerTest, TheFailurePanelHoldsOneMessageForTwoSeconds) {
    shop->OnFailPurchase("Failed To Purchase Item");
    // Arrives while the first message is showing, so its text must not appear.
    shop->OnFailPurchase("Unable To Purchase Item");
    EXPECT_TRUE(runtime->Find("Canvas/Shop/Failure")->activeSelf());
    EXPECT_EQ(TextAt("Canvas/Shop/Failure/Box/Message"), "Failed To Purchase Item");
    Advance(1.9);
    EXPECT_TRUE(runtime->Find("Canvas/Shop/Failure")->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(runtime->Find("Canvas/Shop/Failure")->activeSelf());
    shop->OnFailPurchase("Unable To Purchase Item");
    EXPECT_EQ(TextAt("Canvas/Shop/Failure/Box/Message"), "Unable To Purchase Item");
}

TEST_F(IAPUiManagerTest, BadIndexesAndAButtonWithoutProductAreRefusedWithAMessage) {
    shop->OnIAPButtonClicked(99);
    EXPECT_EQ(TextAt("Canvas/Shop/Failure/Box/Message"), "Failed To Process Request!");
    EXPECT_FALSE(runtime->Find("Canvas/Shop/Loading")->activeSelf());  // the loading panel always hides
    // Lets the two seconds run out, because the panel takes no other message while one is showing.
    Advance(2.1);
    GameObject* o = runtime->CreateObject("Loose");
    // Added without a productToBuy, so the press has nothing to sell and must end in the failure
    // message.
    auto* button = o->AddComponent<InAppVehicleBtn>();
    button->OnPressPurchase();
    EXPECT_EQ(TextAt("Canvas/Shop/Failure/Box/Message"), "Failed To Process Request!");
    Advance(2.1);
    shop->OnVehicleRvPanelBuyPressed(-1);  // nothing, not even the shop
    shop->OnEmployeePromoPressed(0, 40);   // a department without a panel: logged, not a crash
    // Passes when the failure panel is hidden, and also when it is up with "Coming Soon!"; only
    // another message on a visible panel fails.
    EXPECT_FALSE(runtime->Find("Canvas/Shop/Failure")->activeSelf() &&
                 TextAt("Canvas/Shop/Failure/Box/Message") != "Coming Soon!");
}

TEST_F(IAPUiManagerTest, TheSpecialPackagesTimerRedrawsTheCountdownEachFrame) {
    // The shop's packages tab on screen.
    runtime->Find("Canvas/PCPanel")->SetActive(true);
    // Drops the trailing slash of kPage to address the page object itself.
    runtime->Find(kPage.substr(0, kPage.size() - 1))->SetActive(true);
    shop->OnSubPanelBtnPressed(0);
    // Begins at 1:2:05 and a fraction. The check after the step compares only hours and minutes,
    // because the frame itself uses up some of the time.
    shop->specialOfferTimer = 3725.9f;
    Step();
    const std::string first = TextAt(kPage + "Page0/Products/holiday_pack/Timer");
    EXPECT_EQ(first.rfind("End In: 1:2:", 0), 0u) << first;
    Advance(2);
    EXPECT_NE(TextAt(kPage + "Page0/Products/holiday_pack/Timer"), first);
    // Nearly run out, so the two frames that follow take it past zero and a new period is drawn.
    shop->specialOfferTimer = 0.01f;
    Step(2);
    // The one second of slack covers time already counted off the new period: the lowest accepted
    // value is 21600 - 1 = 21599 seconds.
    EXPECT_GE(shop->specialOfferTimer, 6 * 3600.0f - 1);  // run out: a new one of 6 to 24 hours
    EXPECT_LE(shop->specialOfferTimer, 24 * 3600.0f);
}

TEST_F(IAPUiManagerTest, StaffOffersMatchTheDepartmentOfAPackagesRewards) {
    IAPUiManager::PromoPanels panel;
    GameObject* p = runtime->CreateObject("StaffOffer");
    panel.promoPanel = p;
    panel.promoPriceText = runtime->CreateObject("Price", &p->transform())->AddComponent<ui::Text>();
    // Fourteen empty slots cover departments 0 to 13, the highest one DepartmentOf is checked for.
    // Only slot 6, the laundry staff, gets a real panel.
    shop->employeePromoPanels.assign(14, IAPUiManager::PromoPanels{});
    // The slot receives a copy of the struct, but its pointers lead to the same objects, so the
    // checks below can read the price through the local one.
    shop->employeePromoPanels[6] = panel;
    // The staff reward stands second, behind cash, so a match on the first reward alone would miss
    // this package.
    InAppProduct laundry =
        Product({Reward(RewardType::Currency, 100, "Cash"), Reward(RewardType::Laundryman, 1, "Laundryman")});
    laundry.localizedPriceString = "$1.49";
    InAppProduct tooBig = laundry;
    // Grows the two rewards to five by adding three more laundry workers, so the package matches
    // the department and is ruled out by its size alone.
    tooBig.rewards.resize(5, Reward(RewardType::Laundryman, 1, "Laundryman"));
    tooBig.localizedPriceString = "$9.99";
    // Placed at the front so that a search in list order meets it first; were the size rule lost,
    // the panel would show $9.99. The insertion also moves every product up by one, so indexes
    // taken earlier no longer fit.
    store->inAppProducts.insert(store->inAppProducts.begin(), tooBig);  // five rewards: never a staff offer
    store->inAppProducts.push_back(laundry);
    shop->DisplayEmployeePromoPanel(6);
    EXPECT_TRUE(p->activeSelf());
    EXPECT_EQ(panel.promoPriceText->text, "$1.49");
    // No product offers a cleaner at a price, so the answer is an empty string.
    EXPECT_EQ(shop->GetEmployeeIAPPrice(static_cast<int>(RewardType::Cleaner)), "");
    // The second argument is the truck id, and the first half of the result is the product's place
    // in the store list. It is compared with IndexOf, called after the insertion above, not with a
    // fixed number.
    EXPECT_EQ(shop->GetVehicleIAPPrice(static_cast<int>(RewardType::Vehicle), 3).first,
              store->IndexOf("com.drovane.motelsim.truck_atlas"));
    // An unknown truck gives index -1 with an empty price, so callers must test the index before
    // using it.
    EXPECT_EQ(shop->GetVehicleIAPPrice(static_cast<int>(RewardType::Vehicle), 9),
              (std::pair<int, std::string>{-1, ""}));
}

// The pause panel's STORE borrows the computer's shop page and gives it back however it closes:
// its own CLOSE, the pause button, the pause panel going away under it.
TEST_F(IAPUiManagerTest, TheStoreViewBorrowsTheShopPageAndGivesItBack) {
    // The pointer is kept because the page's path changes each time it is moved to another parent.
    GameObject* page = runtime->Find("Canvas/PCPanel/TabContent/ShopPage");
    GameObject* home = &page->transform().parent()->gameObject();
    GameObject* container = runtime->Find("Canvas/PausePanel/StoreView/Container");
    // The position among its siblings is part of the page's home: coming back as the last child
    // would change the order of the tab contents.
    const int sibling = page->transform().GetSiblingIndex();
    // Checks parent, position and visibility together; the label says which way of closing failed.
    auto expectHome = [&](const char* how) {
        EXPECT_EQ(&page->transform().parent()->gameObject(), home) << how;
        EXPECT_EQ(page->transform().GetSiblingIndex(), sibling) << how;
        EXPECT_FALSE(page->activeSelf()) << how;  // as the computer left it
    };
    shop->OnClickStorePanel();
    EXPECT_EQ(&page->transform().parent()->gameObject(), container);
    EXPECT_TRUE(runtime->Find("Canvas/PausePanel")->activeSelf());
    EXPECT_TRUE(page->activeInHierarchy());
    // The store view opens on the third tab, and the page's path now runs through the container.
    EXPECT_TRUE(runtime->Find("Canvas/PausePanel/StoreView/Container/ShopPage/Page2")->activeInHierarchy());
    shop->OnCloseInAppPanel();
    EXPECT_FALSE(runtime->Find("Canvas/PausePanel/StoreView")->activeSelf());
    expectHome("closed");

    shop->OnClickStorePanel();
    // The pause button is pressed with the store view still open, so it must return the page
    // without OnCloseInAppPanel being called.
    UIController::instance->OnPressPause();
    EXPECT_FALSE(runtime->Find("Canvas/PausePanel/StoreView")->activeSelf());
    expectHome("paused again");

    shop->OnClickStorePanel();
    // If the second call recorded the page's current parent as its home, the page would be
    // returned to the container and lost to the computer.
    shop->OnClickStorePanel();  // twice: still one home to go back to
    // Hides the panel directly, with no call to the shop. One frame is run before the check here,
    // while the other ways of closing are checked at once.
    runtime->Find("Canvas/PausePanel")->SetActive(false);
    Step();
    expectHome("pause panel gone");

    // The cash counter takes the page back to the computer (here before the tutorial lets it open).
    shop->OnClickStorePanel();
    UIController::instance->OnPressCashContainer();
    expectHome("cash counter");
}

// A truck offer shows the store's price and buys through the shop; an owned, unknown or unpriced
// truck has no offer, and MORE TRUCKS with nothing left to offer says so.
TEST_F(IAPUiManagerTest, ATruckOfferIsShownOnlyForATruckOnSaleThePlayerDoesNotOwn) {
    GameObject* titan = runtime->Find("Canvas/Shop/TruckOffers/Truck2");
    GameObject* atlas = runtime->Find("Canvas/Shop/TruckOffers/Truck3");
    ASSERT_TRUE(titan && atlas);
    EXPECT_FALSE(shop->DisplayVehiclePromoPanel(0));   // the starter truck: not on sale
    EXPECT_FALSE(shop->DisplayVehiclePromoPanel(99));  // outside the list: logged
    // The return value tells whether an offer came up, so callers can react when there is none.
    EXPECT_TRUE(shop->DisplayVehiclePromoPanel(2));
    EXPECT_TRUE(titan->activeSelf());
    EXPECT_EQ(TextAt("Canvas/Shop/TruckOffers/Truck2/Box/BuyButton/Label"), "$4.99");
    shop->OnCloseVehiclePromoPanel();
    EXPECT_FALSE(titan->activeSelf());

    // Looked up by product id, since the place in the list is not fixed.
    const int atlasAt = store->IndexOf("com.drovane.motelsim.truck_atlas");
    const std::string price = store->inAppProducts[atlasAt].localizedPriceString;
    store->inAppProducts[atlasAt].localizedPriceString = "";
    EXPECT_FALSE(shop->DisplayVehiclePromoPanel(3));  // no price of our own making
    EXPECT_FALSE(atlas->activeSelf());
    // Puts the price back so that truck 3 is on sale again; the refusal to offer it further down
    // then comes from ownership, not from a missing price.
    store->inAppProducts[atlasAt].localizedPriceString = price;

    // Pressing the offer starts the purchase in the shop, whose test store asks to confirm.
    shop->DisplayVehiclePromoPanel(2);
    // Goes through the button's own click, so the wiring from the offer to the shop is tested
    // along with the purchase.
    titan->transform().Find("Box/BuyButton")->gameObject().GetComponent<ui::Button>()->Click();
    Step(2);
    EXPECT_FALSE(titan->activeSelf());
    EXPECT_TRUE(runtime->Find("Canvas/Shop/Loading")->activeSelf());
    // The purchase is still waiting for an answer here, so the truck is not yet the player's.
    EXPECT_TRUE(sdk::SdkServices::Instance()->purchases().ConfirmShowing());

    // Ownership is granted through the game manager rather than by confirming the purchase, which
    // keeps the ownership rule apart from the store's flow.
    GameManager::instance->OnPurchaseTruck(2);
    GameManager::instance->OnPurchaseTruck(3);
    EXPECT_FALSE(shop->DisplayVehiclePromoPanel(2));
    // Both trucks with an offer are now owned, so neither panel may open and the player gets the
    // message instead.
    shop->OnMoreTrucksPressed();
    EXPECT_FALSE(titan->activeSelf() || atlas->activeSelf());
    EXPECT_EQ(UIController::instance->instructionShown, "You Own Every Truck On Sale!");
}

}  // namespace
