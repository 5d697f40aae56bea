#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Math.h"
#include "support/GameplayStart.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/jobs/JobsManager.h"

class CityStreamingTest : public DrivingFixture {
protected:
    bool Exists(const char* name) {
        engine::GameObject* go = runtime->Find(name);
        return go && !go->IsDestroyed();
    }
    void PlaceTruck(engine::Vector3 at, float yaw) {
        car->transform().SetPositionAndRotation(at, engine::Quaternion::Euler(0, yaw, 0));
        car->body()->velocity = {};
        car->body()->angularVelocity = {};
        Step(20);
    }
};

TEST_F(CityStreamingTest, DrivingTheRoadStreamsTheNextCityInAndThePreviousOneOutBothWays) {
    StartEngine();
    Drive(1, 0, 40);  // south, from Frankfurt's spawn to Nancy
    EXPECT_TRUE(Exists("Nancy"));
    EXPECT_FALSE(Exists("Frankfurt"));
    EXPECT_EQ(regions().currentRegionId, 2);
    EXPECT_EQ(PlayerDataManager::instance->playerData->currentCitySelectedId, 2) << "the next game starts here";

    PlaceTruck({10, 0.3f, -690}, 0);  // north, back towards Frankfurt
    Drive(1, 0, 30);
    ASSERT_GT(car->transform().position().z, -260);
    EXPECT_TRUE(Exists("Frankfurt"));
    EXPECT_FALSE(Exists("Nancy"));
    EXPECT_EQ(regions().currentRegionId, 1);
}

TEST_F(CityStreamingTest, OnlyThePlayerTaggedColliderCountsSoEachTriggerTogglesOnce) {
    engine::LogCapture log;
    StartEngine();
    PlaceTruck({10, 0.3f, -425}, 180);  // short of Nancy's spawn trigger
    Drive(1, 0, 6);
    ASSERT_LT(car->transform().position().z, -455) << "the whole truck is through";
    // Two solid colliders and the hitch trigger crossed it; one of them is tagged.
    EXPECT_EQ(log.Count("Collision with player detected."), 1);
    EXPECT_TRUE(Exists("Nancy"));
}

// The region table's rules, each with the state it starts from and what must hold after.
TEST_F(CityStreamingTest, RegionTableRules) {
    RegionManager& r = regions();
    ASSERT_TRUE(r.CheckRegionIsSpawned(1));
    ASSERT_EQ(r.currentRegionId, 1);

    r.SpawnRegion(1);  // already spawned: nothing, not even the current id
    EXPECT_EQ(r.currentRegionId, 1);
    r.SpawnRegion(7);  // no such region
    r.SpawnRegion(-3);
    EXPECT_EQ(r.currentRegionId, 1);
    r.SetCurrentCity(-1);
    EXPECT_EQ(r.currentRegionId, 1) << "a negative city is refused";

    r.SpawnRegion(2);
    EXPECT_EQ(r.currentRegionId, 2);
    r.DespawnRegion(1);  // the city left behind: the player is still in Nancy
    EXPECT_EQ(r.currentRegionId, 2);
    r.SpawnRegion(1);
    r.DespawnRegion(1);  // the current city goes: the one still there becomes current
    EXPECT_EQ(r.currentRegionId, 2);
    r.DespawnRegion(2);  // none left
    EXPECT_EQ(r.currentRegionId, 0);
    EXPECT_EQ(r.GetSelectedCityVehicleSpawnPoint(), nullptr);
    EXPECT_EQ(r.GetCurrentCityTrailerSpawnPoint(), nullptr);
}

TEST_F(CityStreamingTest, ACityWhoseInstanceWentWithTheSceneIsSpawnedAgain) {
    ASSERT_TRUE(regions().CheckRegionIsSpawned(1));
    // The persistent table outlives the gameplay scene; a new one must find the city gone.
    ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
    EXPECT_TRUE(Exists("Frankfurt"));
    EXPECT_TRUE(regions().CheckRegionIsSpawned(1));
}

TEST_F(CityStreamingTest, OneNavigationMeshRunsFromFrankfurtAlongTheRoadToNancyWhicheverCityIsStreamedIn) {
    auto* nav = engine::nav::Navigation::Instance();
    ASSERT_TRUE(nav && nav->HasMesh());
    engine::Vector3 frankfurt = regions().GetRegionById(1)->playerSpawnPoint->transform().position();
    engine::Vector3 nancy = regions().GetRegionById(2)->playerSpawnPoint->transform().position();
    auto route = [&] { return nav->CalculatePath(frankfurt, nancy); };
    engine::nav::NavMeshPath before = route();
    ASSERT_EQ(before.status, engine::nav::NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(before.Length(), std::abs(frankfurt.z - nancy.z), 5) << "straight down the road";
    EXPECT_FLOAT_EQ(JobsManager::instance->GetNavMeshPathDistance(frankfurt, nancy), before.Length());
    EXPECT_EQ(JobsManager::instance->GetNavMeshPathDistance(frankfurt, {500, 0, 500}), -1) << "far off the mesh";
    for (engine::Vector3 corner : before.corners) EXPECT_NEAR(corner.x, 10, 8) << "on the road, not across the fields";

    // Streaming Nancy in and Frankfurt out neither builds the mesh again nor cuts the route.
    StartEngine();
    Drive(1, 0, 40);
    ASSERT_FALSE(Exists("Frankfurt"));
    engine::nav::NavMeshPath after = route();
    EXPECT_EQ(after.status, engine::nav::NavMeshPathStatus::PathComplete);
    EXPECT_NEAR(after.Length(), before.Length(), 0.01);
}

TEST_F(CityStreamingTest, RailsKeepTheTruckOnTheRoadAndInTownAndATruckThatFellComesBack) {
    StartEngine();
    // Full lock at speed on the road between the cities: the rails hold it.
    PlaceTruck({10, 0.3f, -400}, 180);
    Drive(1, 0, 3);
    Drive(1, 1, 4);
    engine::Vector3 at = car->transform().position();
    EXPECT_GT(at.x, -2);
    EXPECT_LT(at.x, 22);
    EXPECT_GT(at.y, -1);

    // Backing out of Frankfurt to the north, towards the motel: its edge holds it.
    PlaceTruck({10, 0.3f, -50}, 180);
    Drive(-1, 0, 8);
    EXPECT_LT(car->transform().position().z, -40);
    EXPECT_GT(car->transform().position().y, -1);

    // Off every road (thrown past a rail): back at the spawn point of the city it is in.
    engine::LogCapture log;
    PlaceTruck({300, 5, -400}, 0);
    Advance(3);
    engine::Vector3 spawn = regions().GetSelectedCityVehicleSpawnPoint()->position();
    EXPECT_LT(engine::Vector3::Distance(car->transform().position(), spawn), 1.5f);
    EXPECT_EQ(log.Count("The truck fell out of the world"), 1);
}
