/*
 * Exercises the computer's delivery truck tab through the real panel: presses go in by object
 * path, and results are read back from labels, sprites and the truck manager's data. The tab shows
 * a truck in one of three ways, for sale, owned or active, and one button moves it from each state
 * to the next. Trucks are addressed by ids 0 to 2, which serve as list positions too. Truck data
 * and cash are shared singletons, so a test sets them before the press that depends on them.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Toggle.h"
#include "ui/PCPanelFixture.h"
#include "ui/panels/DeliveryTruckUIManager.h"

using namespace engine;

namespace {

const std::string kTab = kPages + "TrucksPage/";

class DeliveryTrucksTabTest : public PCPanelFixture {
protected:
    void SetUp() override {
        PCPanelFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function only, so without this check the
        // lines below would run on a half-built scene.
        if (HasFatalFailure()) return;
        tab = DeliveryTruckUIManager::instance;
        ASSERT_NE(tab, nullptr);
        // The tests use ids 0 to 2 directly, so any other number of trucks stops them here.
        ASSERT_EQ(Trucks().availabeDeliveryTruck.size(), 3u);
    }
    void OpenTab() {
        hud->OnPressPC();
        ASSERT_TRUE(Press("Canvas/PCPanel/Tabs/TrucksTab"));
    }
    std::string Text(const std::string& path) {
        return engine::ui::UiInput(*runtime).ReadText(kTab + path).value_or("<none>");
    }
    bool Highlighted(int id) {
        // The highlight is found by position, as the list button's third child; reordering the
        // button's children breaks this helper.
        return tab->vehiclePanelList.at(id)->transform().GetChild(2)->gameObject().activeSelf();
    }
    static DeliveryTruckManager& Trucks() { return *DeliveryTruckManager::instance; }
    // Returns a reference, so that tests can assign the player's cash as well as read it.
    static int& Cash() { return PlayerDataManager::instance->playerData->playerCash; }

    DeliveryTruckUIManager* tab = nullptr;
};

TEST_F(DeliveryTrucksTabTest, TheListIsBuiltOnceOverEvenWhenBuiltAgain) {
    // Runs the building routine a second time on a finished list; appending instead of rebuilding
    // would give six panels.
    hud->StartRoutine(tab->InitializeVehiclePanels());
    Step(3);
    ASSERT_EQ(tab->vehiclePanelList.size(), 3u);
    int shown = 0;
    // Counts active children only, so hidden objects under the list do not matter.
    for (Transform* button : runtime->Find(kTab + "List")->transform().children())
        shown += button->gameObject().activeSelf();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(tab->vehiclePanelList.at(1)->name, "Box Truck");
    EXPECT_EQ(
        engine::ui::UiInput(*runtime).ReadText(tab->vehiclePanelList.at(1)->transform().Path() + "/NameHolder/Name"),
        "BOX TRUCK");
}

TEST_F(DeliveryTrucksTabTest, EachTruckShowsItsDetailsAndItsButtonLook) {
    // Owned but not active, which yields all three looks at once: truck 1 for sale, truck 2 owned,
    // truck 0 active.
    Trucks().truckData->purchaseTruckIds.push_back({2});
    OpenTab();
    struct Case {
        int index;
        const char* error;  // logged instead of showing anything
        const char* name;
        const char* button;
        std::string sprite;
    };
    // Truck 0 comes last on purpose: the capacity and fee checks after the loop read whichever
    // truck was selected last.
    const Case cases[] = {
        {-1, "Invalid Inddex!", "", "", ""},
        {3, "Invalid Inddex!", "", "", ""},
        {1, nullptr, "BOX TRUCK", "$6000", tab->purchaseBtnSprite},
        {2, nullptr, "CARGO TRUCK", "Select", tab->selectBtnSprite},
        {0, nullptr, "SMALL VAN", "Selected", tab->selectedBtnSprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("truck " + std::to_string(c.index));
        const int before = tab->currentVehicleIndex;
        LogCapture log;
        tab->OnSelectVehicle(c.index);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
            // A refused index must leave the earlier selection in place.
            EXPECT_EQ(tab->currentVehicleIndex, before);
            continue;
        }
        EXPECT_EQ(Text("Detail/Name"), c.name);
        EXPECT_EQ(Text("Detail/PurchaseButton/Label"), c.button);
        EXPECT_EQ(tab->purchaseBtnImg->sprite, c.sprite);
        EXPECT_EQ(runtime->Find(kTab + "Detail/PurchaseButton/PriceMark")->activeSelf(),
                  c.sprite == tab->purchaseBtnSprite);
        // Checks the other two trucks as well, so a highlight left over from the previous
        // selection fails.
        for (int id = 0; id < 3; ++id) EXPECT_EQ(Highlighted(id), id == c.index) << id;
    }
    EXPECT_EQ(Text("Detail/CapacityValue"), "4 boxes");
    EXPECT_EQ(Text("Detail/DeliveryValue"), "$ 50.00");
    EXPECT_EQ(Text("Detail/UnloadingValue"), "$ 20.00");
}

TEST_F(DeliveryTrucksTabTest, OpeningTheTabShowsTheActiveTruckAndTheSavedSettingsWithoutABanner) {
    Trucks().truckData->purchaseTruckIds.push_back({2});
    // Set before the tab opens, because opening is what picks the shown truck and loads both
    // toggles.
    Trucks().SetActiveTruckData(2);
    Trucks().truckData->autoDeliveryUnloading = false;
    Trucks().truckData->saveDeliverySettings = true;
    OpenTab();
    EXPECT_EQ(tab->currentVehicleIndex, 2);
    EXPECT_EQ(Text("Detail/PurchaseButton/Label"), "Selected");
    EXPECT_FALSE(runtime->Find(kTab + "Detail/AutoUnloadToggle")->GetComponent<engine::ui::Toggle>()->isOn());
    EXPECT_TRUE(runtime->Find(kTab + "Detail/SaveSettingsToggle")->GetComponent<engine::ui::Toggle>()->isOn());
    // Loading the saved values into the toggles must not count as the player changing them; the
    // banner appears only after the press below.
    EXPECT_EQ(hud->instructionShown, "");
    ASSERT_TRUE(Press(kTab + "Detail/SaveSettingsToggle"));
    EXPECT_EQ(hud->instructionShown, "Save Delivery Settings Updated!");
    // The setting was saved as on, so one press turns it off.
    EXPECT_FALSE(Trucks().IsDeliverySettingsSaved());
}

TEST_F(DeliveryTrucksTabTest, BuyingNeedsTheCashThenASecondPressMakesTheTruckActiveForTheNextOrder) {
    OpenTab();
    ASSERT_TRUE(Press(kTab + "List/Box Truck"));
    // One short of the $6000 price: neither the cash nor the ownership may change.
    Cash() = 5999;
    ASSERT_TRUE(Press(kTab + "Detail/PurchaseButton"));
    EXPECT_EQ(Cash(), 5999);
    EXPECT_FALSE(Trucks().IsVehiclePurchased(1));
    EXPECT_EQ(hud->instructionShown, "Not Enough Cash!");

    // Exactly the price is enough, and leaves zero.
    Cash() = 6000;
    ASSERT_TRUE(Press(kTab + "Detail/PurchaseButton"));
    EXPECT_EQ(Cash(), 0);
    EXPECT_TRUE(Trucks().IsVehiclePurchased(1));
    EXPECT_EQ(Trucks().truckData->activeTruckId, 0) << "a bought truck is not made active";
    EXPECT_EQ(Text("Detail/PurchaseButton/Label"), "Select");
    EXPECT_EQ(hud->instructionShown, "Vehicle Purchased Successfully!");

    ASSERT_TRUE(Press(kTab + "Detail/PurchaseButton"));
    EXPECT_EQ(Trucks().truckData->activeTruckId, 1);
    EXPECT_EQ(Text("Detail/PurchaseButton/Label"), "Selected");
    EXPECT_EQ(Trucks().GetActiveTruckName(), "Box Truck");
    EXPECT_EQ(Trucks().GetPurchasedTruckNames(), (std::vector<std::string>{"Small Van", "Box Truck"}));
    // Holds although truck 2 is still not owned.
    EXPECT_TRUE(Trucks().IsMaxCapacityTruckSelected());
    ASSERT_TRUE(Press(kTab + "Detail/PurchaseButton"));  // the active truck: nothing more
    EXPECT_EQ(Cash(), 0);

    std::vector<BoxDataToSpawn> order{{GameManager::instance->GetItem(CategoryName::Laundary, 0, 0), 10}};
    Trucks().PlaceDelivery(order);
    // Ten boxes go out as two deliveries, the first holding eight. At the Small Van's four boxes a
    // load there would be three, so the split shows that the newly active truck is used.
    ASSERT_EQ(Trucks().truckData->placedDeliveries.size(), 2u);
    EXPECT_EQ(Trucks().truckData->placedDeliveries[0].deliveryItems.size(), 8u);
    EXPECT_EQ(Trucks().truckData->placedDeliveries[1].deliveryTruckId, 1);
}

}  // namespace
