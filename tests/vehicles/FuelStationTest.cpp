// The fuel stations on the road and the driving HUD's fuel panels: a pump stopping the player's
// truck, the refill panel's steps and price, paying, the video refills, the low-fuel panel and the
// dashboard slide.
#include <gtest/gtest.h>

#include <cmath>

#include "core/PlayerDataManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIController.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/FuelPumpTrigger.h"
#include "vehicles/FuelStationManger.h"

class FuelStationTest : public DrivingFixture {
protected:
    UIController& hud() { return *UIController::instance; }
    FuelStationManger& station() { return *FuelStationManger::instance; }
    bool Active(const char* path) {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(const char* path) {
        engine::GameObject* go = runtime->Find(path);
        auto* text = go ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    int& cash() { return PlayerDataManager::instance->playerData->playerCash; }
    // The truck standing in pump 0's volume, as when it drove in.
    void ParkAtPump() {
        engine::GameObject* pump = runtime->Find("DrivingWorld/FuelStation/Pump0");
        ASSERT_TRUE(pump);
        engine::Vector3 at = pump->transform().position();
        // Only x and z come from the pump; the height is the truck's own. The five steps after it
        // give the physics time to report the overlap.
        car->transform().SetPositionAndRotation({at.x, 0.8f, at.z}, car->transform().rotation());
        Step(5);
    }
    // The tank and price are set before the panel opens, as it shows them from then on. Closing it
    // first makes the opening a fresh one, with the litres chosen in an earlier case back at 0.
    void OpenPanelWith(float tank, float capacity, float price) {
        car->fuelTankCapacity = capacity;
        car->fuelTank = tank;
        station().fuelPrice = price;
        hud().EnableFuelRefillPanel(false);
        hud().EnableFuelRefillPanel(true);
    }
};

TEST_F(FuelStationTest, TheStationIsSetUpFromTheSceneWithItsPriceOnTheBoards) {
    Advance(0.5);
    ASSERT_EQ(station().fuelStations.size(), 2u);
    // The index and stationID must agree, because the HUD remembers the station in use by number
    // alone.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(station().Pump(i)->stationID, i);
    EXPECT_EQ(station().Pump(-1), nullptr);
    EXPECT_EQ(station().Pump(2), nullptr);
    EXPECT_EQ(TextOf("DrivingWorld/FuelStation/Board0/Price"), "$1.25 / L");
}

TEST_F(FuelStationTest, APumpStopsTheTruckBelowNinetyPercentOnly) {
    // The limit itself counts as full enough: 53.4 of 60 is 89% and opens the panel, 54 of 60 is
    // exactly 90% and does not. A capacity of 0 gives no usable ratio and is treated as empty.
    struct Case {
        float tank, capacity;
        bool panel;
    } cases[] = {{53.4f, 60, true}, {54, 60, false}, {60, 60, false}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tank) + " of " + std::to_string(c.capacity));
        hud().EnableFuelRefillPanel(false);
        // Moves the truck off the pump and steps, so that the next ParkAtPump is a new entry into
        // the volume. A truck left standing inside would not enter again.
        car->transform().SetPositionAndRotation({10, 0.8f, -100}, car->transform().rotation());
        Step(5);
        car->fuelTankCapacity = c.capacity;
        car->fuelTank = c.tank;
        // Consumption is off so that the tank is still at the case's value when the pump looks at
        // it; 54 must not slip under 90% on the way.
        car->useFuelConsumption = false;
        ParkAtPump();
        EXPECT_EQ(Active("Canvas/DrivingHUD/FuelRefillPanel"), c.panel);
        // -1 stands for no station in use; pump 0 is a valid station, so 0 cannot mean none.
        EXPECT_EQ(hud().currentFuelStationInUse, c.panel ? 0 : -1);
        if (c.panel) {
            EXPECT_EQ(station().GetCurrentVehicleAtFuelStation(), car);
            EXPECT_LT(std::abs(car->speed()), 1) << "the pump stops the truck";
            // A tank of no size shows an empty gauge.
            if (c.capacity == 0) {
                EXPECT_EQ(hud().fuelRefillSliderImage->fillAmount, 0);
            }
        }
        // Clears what an opened panel left behind, otherwise the next case's -1 could not be told
        // from a station kept from this one.
        hud().currentFuelStationInUse = -1;
        station().SetCurrentVehicleAtFuelStation(nullptr);
    }
}

TEST_F(FuelStationTest, OnlyThePlayersTruckOpensThePanel) {
    engine::GameObject* box = runtime->CreateObject("Loose");
    box->AddComponent("BoxCollider");
    box->AddComponent("Rigidbody");
    // The player's tank is low as well, so a full tank cannot be the reason the panel stays shut.
    car->fuelTank = 10;
    engine::GameObject* pump = runtime->Find("DrivingWorld/FuelStation/Pump0");
    box->transform().SetPositionAndRotation(pump->transform().position(), {});
    Step(5);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/FuelRefillPanel"));
}

TEST_F(FuelStationTest, ThePanelStepsInFiveLitresUpToTheFreeRoomAndShowsTheRealPrice) {
    // Each press asks for 5 litres but is cut to the whole litres that still fit. From 40 of 100,
    // 12 presses give 60 litres, and 60 x 3.7 is $222; a 13th adds nothing. From 97.5 the room is
    // 2.5, so the first press gives 2 and later ones give 0.
    struct Case {
        float tank, capacity, price;
        int presses, litres;
        const char* pay;
    } cases[] = {
        {40, 100, 3.7f, 0, 0, "$0"},     {40, 100, 3.7f, 1, 5, "$18"},     // 18.5: the cents are dropped
        {40, 100, 3.7f, 12, 60, "$222"}, {40, 100, 3.7f, 13, 60, "$222"},  // full: no more
        {97.5f, 100, 1, 1, 2, "$2"},     {97.5f, 100, 1, 3, 2, "$2"},      // the free 2.5, whole litres
        {100, 100, 1, 1, 0, "$0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tank) + " L, " + std::to_string(c.presses) + " presses");
        OpenPanelWith(c.tank, c.capacity, c.price);
        for (int i = 0; i < c.presses; ++i) hud().OnFillButtonClicked();
        EXPECT_EQ(hud().fuelAdded, c.litres);
        EXPECT_EQ(TextOf("Canvas/DrivingHUD/FuelRefillPanel/PaymentText"), c.pay);
        // The gauge previews the tank after the refill, before anything is paid: 40 + 5 of 100
        // shows 0.45.
        EXPECT_NEAR(hud().fuelRefillSliderImage->fillAmount, (c.tank + c.litres) / c.capacity, 1e-4);
        // With no litres chosen there is nothing to pay for, so the button stays off.
        EXPECT_EQ(hud().fuelPayButton->interactable, c.litres > 0);
    }
    OpenPanelWith(40, 100, 3.7f);
    // The price per litre keeps its cents, unlike the amount to pay.
    EXPECT_EQ(TextOf("Canvas/DrivingHUD/FuelRefillPanel/PerLiterText"), "$3.70 / L");
}

TEST_F(FuelStationTest, PayingChargesWhatThePanelShowsAndIsRefusedWhenTheCashIsShort) {
    // The charge is the same whole number the panel shows: 5 litres at 1.5 is 7.5, shown and
    // charged as 7, so 1000 becomes 993. Having exactly the price is enough, as 222 for $222
    // shows, while 221 is refused.
    struct Case {
        int cash;
        float price;
        int presses;
        bool paid;
        int cashAfter;
        const char* banner;
    } cases[] = {
        {222, 3.7f, 12, true, 0, "$222 pay for refueling"},
        {1000, 1.5f, 1, true, 993, "$7 pay for refueling"},
        {221, 3.7f, 12, false, 221, "Not Enough Cash"},  // below what would really be charged
        {10, 3, 12, false, 10, "Not Enough Cash"},
        {100, 1, 0, false, 100, "Add Fuel First"},  // nothing chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cash) + " cash, " + std::to_string(c.presses) + " presses");
        OpenPanelWith(40, 100, c.price);
        // The truck has not driven up here, so the station and the vehicle it would have
        // registered are set by hand. Paying needs to know which truck gets the fuel.
        hud().SetCurrentFuelStation(0);
        station().SetCurrentVehicleAtFuelStation(car);
        cash() = c.cash;
        for (int i = 0; i < c.presses; ++i) hud().OnFillButtonClicked();
        hud().OnPaylFuelBtnClicked();
        EXPECT_EQ(cash(), c.cashAfter);
        EXPECT_EQ(hud().instructionShown, c.banner);
        // A refusal leaves the panel open and the tank at 40, so the player can change the choice;
        // only a payment closes it.
        EXPECT_EQ(Active("Canvas/DrivingHUD/FuelRefillPanel"), !c.paid);
        EXPECT_FLOAT_EQ(car->fuelTank, c.paid ? 40 + 5 * c.presses : 40);
        // Payment also ends the visit: station and vehicle are forgotten, and the new fuel level
        // goes into truck 0's data record as well as the running car.
        if (c.paid) {
            EXPECT_EQ(hud().currentFuelStationInUse, -1);
            EXPECT_EQ(station().GetCurrentVehicleAtFuelStation(), nullptr);
            EXPECT_FLOAT_EQ(controller().GetVehicleDataByIndex(0)->vehicleRemainingFuel, car->fuelTank);
        }
    }
}

TEST_F(FuelStationTest, VideoFuelIsFreeAndTheLowFuelVideoFillsTheTruckBeingDriven) {
    cash() = 500;
    OpenPanelWith(40, 100, 2);
    // Four presses choose 20 litres, worth $40 at this price. The video gives the same 20, from 40
    // to 60, and leaves the cash alone.
    for (int i = 0; i < 4; ++i) hud().OnFillButtonClicked();
    hud().onSuccessFreeFillFuelAd("");
    EXPECT_EQ(cash(), 500);
    EXPECT_FLOAT_EQ(car->fuelTank, 60);
    EXPECT_EQ(hud().instructionShown, "Fuel Tank Refilled");
    EXPECT_FALSE(Active("Canvas/DrivingHUD/FuelRefillPanel"));

    // Away from any pump: the 5 litres go to the player's own truck, for nothing.
    station().SetCurrentVehicleAtFuelStation(nullptr);
    hud().onSuccessFuelAd("");
    EXPECT_FLOAT_EQ(car->fuelTank, 65);
    EXPECT_EQ(cash(), 500);

    // No video to show: the panel says so and nothing is added.
    hud().OnClickFillFuelAdButton();
    // The answer about the video is read a few steps after the click, not straight away.
    Step(3);
    EXPECT_EQ(hud().instructionShown, "Ad not completed, Fuel not Refilled");
    EXPECT_FLOAT_EQ(car->fuelTank, 65);

    // Amounts of nothing are ignored.
    station().AddFuelInVehicle(0);
    station().AddFuelInVehicle(-5);
    EXPECT_FLOAT_EQ(car->fuelTank, 65);
    EXPECT_EQ(cash(), 500);
}

TEST_F(FuelStationTest, TheLowFuelPanelShowsBelowTenPercentAndGoesWithARefill) {
    StartEngine();
    // 9% of whatever the capacity is, just under the limit of a tenth.
    car->fuelTank = car->fuelTankCapacity * 0.09f;
    Step(5);
    EXPECT_TRUE(Active("Canvas/DrivingHUD/LowFuelPanel"));
    // One step after the refill is enough for the panel to go; the player has nothing to close.
    controller().OnRefillFuel();
    Step(1);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/LowFuelPanel"));
}

TEST_F(FuelStationTest, TheDashboardSlidesDownAndBackAtAnyFrameRate) {
    StartEngine();
    // Both rates run in one scene. The slide back at the end of a pass returns the dashboard to 0,
    // where the second pass needs it to start.
    for (float fps : {30.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        backend->frameTime = 1 / fps;
        auto* rect = hud().dashboardRef->GetComponent<engine::ui::RectTransform>();
        hud().ToggleDashboard();
        // 0.3 s is about 9 frames at 30 fps and 36 at 120. A slide that moved a fixed amount per
        // frame would be four times as far along at the higher rate and could not be relied on to
        // fall inside the same bounds.
        Advance(0.3);
        EXPECT_TRUE(hud().isMoving);
        EXPECT_LT(rect->anchoredPosition.y, -30);
        EXPECT_GT(rect->anchoredPosition.y, -100);
        Advance(2);
        EXPECT_FALSE(hud().isMoving);
        // Compared exactly: the slide has to land on its end position, not stop near it or run
        // past. The full and the small dashboard have changed places by then.
        EXPECT_EQ(rect->anchoredPosition.y, -100);
        EXPECT_FALSE(Active("Canvas/DrivingHUD/Dashboard"));
        EXPECT_TRUE(Active("Canvas/DrivingHUD/MiniDashboard"));
        hud().ToggleDashboard();
        Advance(2);
        EXPECT_EQ(rect->anchoredPosition.y, 0);
        EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard"));
        EXPECT_FALSE(Active("Canvas/DrivingHUD/MiniDashboard"));
    }
}
