/*
 * Checks the computer's store cart from filling it to the delivery it sends. Tiles and buttons are
 * pressed as a player would, while counts and cash are set directly to reach limits quickly. The
 * cart's sum depends on the active delivery truck, so the tests read the cart together with the
 * truck manager's delivery type and placed loads. An accepted order has to change cash, cart,
 * panel and deliveries together, and a refused one has to leave cash and deliveries alone.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "ui/PCPanelFixture.h"
#include "ui/StoreCart.h"

using namespace engine;

namespace {

const std::string kCart = kPages + "StorePage/StoreCart/";

class StoreCartTest : public PCPanelFixture {
protected:
    // A failed ASSERT in the base set-up returns only from that function, so the check is needed
    // before hud is used. The computer is then opened on tab 1, because the tests press buttons on
    // the store page.
    void SetUp() override {
        PCPanelFixture::SetUp();
        if (HasFatalFailure()) return;
        hud->OnPressPC();
        hud->OnPcTabPressed(1);
        cart = StoreCart::instance;
        ASSERT_NE(cart, nullptr);
    }
    static std::shared_ptr<ItemData> Item(CategoryName category, int sub, int id) {
        return GameManager::instance->GetItem(category, sub, id);
    }
    std::string Text(const std::string& path) {
        return engine::ui::UiInput(*runtime).ReadText(kCart + path).value_or("<none>");
    }
    static DeliveryTruckManager& Trucks() { return *DeliveryTruckManager::instance; }
    // Returned by reference so a test can set the balance as well as read it.
    static int& Cash() { return PlayerDataManager::instance->playerData->playerCash; }

    StoreCart* cart = nullptr;
};

TEST_F(StoreCartTest, LinesAddUpWithTheActiveTrucksChargesPerTrip) {
    auto washer = Item(CategoryName::Laundary, 0, 0);   // $1200
    auto lamp = Item(CategoryName::Accessories, 0, 0);  // $60
    ASSERT_TRUE(washer && lamp);
    // Tapping a tile puts one in; the same item again raises its line.
    ASSERT_TRUE(Press(washer->uiItemObject->transform().Path()));
    ASSERT_TRUE(Press(washer->uiItemObject->transform().Path()));
    cart->AddItem(lamp);
    ASSERT_EQ(cart->lines.size(), 2u);
    EXPECT_EQ(Text("Lines/Line0/Count"), "2");
    // The price column shows the line's total, 2 x $1200, not the price of one.
    EXPECT_EQ(Text("Lines/Line0/Price"), "$2400");
    EXPECT_EQ(Text("Lines/Line1/Name"), lamp->itemName);

    // The two washers stay in the cart, so boxes are 2 plus the lamps. With 3 lamps that is 5
    // boxes, which need 2 trips of 4; goods are 2400 + 180 = 2580, and two trips add 100 for
    // delivery and 40 for unloading. With 2 lamps the van is exactly full and still makes one
    // trip.
    struct Case {
        int lampCount;
        bool driverUnloads;
        int trips;
        int64_t sum;
    };
    // The van takes 4 boxes a trip at $50, and $20 more when its driver unloads.
    const Case cases[] = {{1, true, 1, 2460 + 50 + 20},
                          {2, false, 1, 2520 + 50},
                          {3, true, 2, 2580 + 100 + 40},
                          {7, false, 3, 2820 + 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lampCount) + " lamps");
        // Writing the count directly skips the buttons, so Refresh has to run before the labels
        // are read.
        cart->lines[1].count = c.lampCount;
        Trucks().SetDeliveryType(c.driverUnloads);
        cart->Refresh();
        EXPECT_EQ(cart->Trips(), c.trips);
        EXPECT_EQ(cart->Sum(), c.sum);
        EXPECT_EQ(Text("TotalValue"), "$" + std::to_string(c.sum));
        // This label holds the trip charge alone. The driver's unloading fee appears only in the
        // total: the first case shows $50 here although $70 is added.
        EXPECT_EQ(Text("DeliveryValue"), "$" + std::to_string(50 * c.trips));
    }
}

TEST_F(StoreCartTest, CountsGoUpToTheLimitAndDownToNothing) {
    cart->AddItem(Item(CategoryName::Laundary, 0, 0));
    cart->AddItem(Item(CategoryName::Accessories, 0, 0));
    cart->lines[0].count = StoreCart::kMaxLineCount;
    ASSERT_TRUE(Press(kCart + "Lines/Line0/UpButton"));
    EXPECT_EQ(cart->lines[0].count, StoreCart::kMaxLineCount);
    ASSERT_TRUE(Press(kCart + "Lines/Line1/DownButton"));
    ASSERT_EQ(cart->lines.size(), 1u) << "down from one removes the line";
    EXPECT_FALSE(Shown(kCart + "Lines/Line1"));
    // Remove takes the whole line in one press, even with the count at its limit.
    ASSERT_TRUE(Press(kCart + "Lines/Line0/RemoveButton"));
    EXPECT_TRUE(cart->lines.empty());
    EXPECT_TRUE(Shown(kCart + "Lines/EmptyText"));
    // With no boxes there is no trip, so no delivery charge is left in the total.
    EXPECT_EQ(Text("TotalValue"), "$0");
}

TEST_F(StoreCartTest, AnEmptyCartOrTooLittleCashIsRefusedAndNothingIsCharged) {
    ASSERT_TRUE(Press(kCart + "OrderButton"));
    EXPECT_EQ(hud->instructionShown, "Cart Is Empty!");
    EXPECT_TRUE(Trucks().truckData->placedDeliveries.empty());

    cart->AddItem(Item(CategoryName::Laundary, 0, 0));
    // One dollar short of the sum, delivery included; the order test below covers the other side
    // of this limit with exactly enough.
    Cash() = static_cast<int>(cart->Sum()) - 1;
    ASSERT_TRUE(Press(kCart + "OrderButton"));
    EXPECT_EQ(hud->instructionShown, "Not Enough Cash!");
    EXPECT_EQ(Cash(), cart->Sum() - 1);
    EXPECT_EQ(cart->lines.size(), 1u) << "the cart is kept for later";
    EXPECT_TRUE(Shown("Canvas/PCPanel"));
    EXPECT_TRUE(Trucks().truckData->placedDeliveries.empty());
}

TEST_F(StoreCartTest, AnOrderPaysTheSumSendsTheLinesInLoadsEmptiesTheCartAndClosesThePanel) {
    auto washer = Item(CategoryName::Laundary, 0, 0);
    auto lamp = Item(CategoryName::Accessories, 0, 0);
    cart->AddItem(washer);
    cart->AddItem(lamp);
    cart->lines[1].count = 4;  // five boxes: two trips of the van
    // Taken before the order, which empties the cart and with it the sum.
    const int64_t sum = cart->Sum();
    Cash() = static_cast<int>(sum);  // exactly enough
    ASSERT_TRUE(Press(kCart + "OrderButton"));
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(cart->lines.empty());
    EXPECT_FALSE(Shown("Canvas/PCPanel"));
    const auto& loads = Trucks().truckData->placedDeliveries;
    ASSERT_EQ(loads.size(), 2u);
    // Loads are filled in line order: the washer and three lamps fill the first trip, and the
    // fourth lamp travels alone in the second.
    ASSERT_EQ(loads[0].deliveryItems.size(), 4u);
    ASSERT_EQ(loads[1].deliveryItems.size(), 1u);
    EXPECT_EQ(loads[0].deliveryItems[0].itemId, washer->itemID);
    EXPECT_EQ(loads[0].deliveryItems[0].catId, static_cast<int>(CategoryName::Laundary));
    EXPECT_EQ(loads[1].deliveryItems[0].catId, static_cast<int>(CategoryName::Accessories));
    Step();
    EXPECT_TRUE(Shown("Canvas/DeliveryCountdown/Panel"));
}

}  // namespace
