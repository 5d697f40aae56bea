/*
 * Spawns vehicles from template files through the kit and checks which one becomes the player's
 * and obeys the player's controls. The fixture gives the kit a list of two templates, and tests
 * pick from it by index. Spawn's three flags register the vehicle as the player's, make it
 * controllable and start its engine, in that order.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/vehicle/VehicleFixture.h"
#include "platform/vehicle/VehicleKit.h"

using engine::vehicle::CarController;
using engine::vehicle::VehicleKit;

class VehicleKitTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        runtime->SetAssetsRoot(MOTEL_ASSETS_DIR);
        Road();
        kit = runtime->CreateObject("Kit")->AddComponent<VehicleKit>();
        // Index 0 is a usable truck; index 1 exists but is refused as not being a vehicle, which
        // lets a test tell a bad template from a bad index.
        kit->vehicleTemplates = {"templates/trucks/PlayerTruck0.json", "templates/trucks/SmallVan.json"};
    }
    VehicleKit* kit = nullptr;
};

TEST_F(VehicleKitTest, SpawnsTemplatesByIndexWithTheFlagsAsked) {
    CarController* player = kit->Spawn(0, {0, 0.3f, 0}, {}, true, true, false);
    ASSERT_TRUE(player);
    EXPECT_EQ(kit->playerVehicle(), player);
    EXPECT_FALSE(player->engineRunning);
    CarController* other = kit->Spawn(0, {10, 0.3f, 0}, {}, false, false, true);
    ASSERT_TRUE(other);
    EXPECT_EQ(kit->playerVehicle(), player) << "an unregistered spawn leaves the player's vehicle";
    EXPECT_TRUE(other->engineRunning);
    EXPECT_FALSE(other->canControl);

    engine::LogCapture log;
    EXPECT_EQ(kit->Spawn(2, {}, {}, true, true, false), nullptr);
    EXPECT_EQ(kit->Spawn(-1, {}, {}, true, true, false), nullptr);
    EXPECT_EQ(kit->Spawn(1, {}, {}, true, true, false), nullptr) << "a template that is not a vehicle";
    // Three spawns fail but only 2 and -1 are out of range; index 1 is found and fails for another
    // reason, so the count is two.
    EXPECT_EQ(log.Count("No vehicle template at index"), 2);
    EXPECT_EQ(kit->playerVehicle(), player);
    kit->DeRegisterPlayerVehicle();
    EXPECT_EQ(kit->playerVehicle(), nullptr);
}

TEST_F(VehicleKitTest, OnlyTheRegisteredControllableVehicleTakesThePlayersControls) {
    CarController* player = kit->Spawn(0, {0, 0.3f, 0}, {}, true, true, true);
    CarController* parked = kit->Spawn(0, {10, 0.3f, 0}, {}, false, true, true);
    kit->controls.gas = 1;
    backend->Steps(150);
    EXPECT_GT(player->speed(), 15);
    EXPECT_LT(std::abs(parked->speed()), 1);
    player->canControl = false;
    kit->controls = {};
    kit->controls.gas = 1;
    // The throttle still holds what the earlier driving wrote, so it is cleared first; with gas at
    // 1, any later write from the controls would show as a nonzero value.
    player->throttleInput = 0;
    backend->Steps(100);
    EXPECT_EQ(player->throttleInput, 0) << "a vehicle that cannot be controlled ignores the hands";
}
