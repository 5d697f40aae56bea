#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TruckTrailer.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/TruckFuelTank.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleLoadoutStore.h"

// Every catalogue truck has a template of the same integer that the kit spawns and a person can
// drive: one collider tagged "Player" (the streaming triggers count it once), a hitch point that
// a trailer's trigger can meet, the game's parts, a fuel tank and a loadout key.
class TruckTemplatesTest : public DrivingFixture {};

TEST_F(TruckTemplatesTest, EveryCatalogueTruckSpawnsWholeAndDrives) {
    auto* kit = engine::vehicle::VehicleKit::instance;
    ASSERT_EQ(kit->vehicleTemplates.size(), 4u);
    for (int i = 0; i < static_cast<int>(kit->vehicleTemplates.size()); ++i) {
        SCOPED_TRACE(kit->vehicleTemplates[i]);
        ASSERT_TRUE(GameManager::instance->GetVehicle(i)) << "a catalogue entry for the template's integer";
        engine::vehicle::CarController* truck =
            kit->Spawn(i, {10, 0.3f, -420.0f - 40 * i}, engine::Quaternion::Euler(0, 180, 0), false, true, true);
        ASSERT_TRUE(truck);
        engine::GameObject& object = truck->gameObject();
        int tagged = 0;
        for (auto* collider : object.GetComponentsInChildren<engine::Collider>())
            if (collider->gameObject().CompareTag("Player")) ++tagged;
        EXPECT_EQ(tagged, 1);
        Vehicle* parts = object.GetComponent<Vehicle>();
        ASSERT_TRUE(parts);
        ASSERT_TRUE(parts->trailerAttchPoint);
        EXPECT_TRUE(parts->trailerAttchPoint->GetComponent<engine::vehicle::HitchPoint>());
        EXPECT_TRUE(parts->trailerAttchPoint->GetComponent<engine::Collider>());
        EXPECT_TRUE(parts->cameraStartPosition);
        EXPECT_TRUE(object.GetComponent<TruckFuelTank>());
        auto* store = object.GetComponent<VehicleLoadoutStore>();
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->saveFileName.empty());
        EXPECT_GT(truck->fuelTankCapacity, 0);

        truck->throttleInput = 1;
        Advance(3);
        EXPECT_GT(truck->speed(), 10);
        EXPECT_NEAR(truck->transform().position().x, 10, 1) << "straight down the road";
        engine::Destroy(&object);
        Step();
    }
}
