#include <gtest/gtest.h>

#include <string>

#include "core/CoreSceneTest.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UiInput.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleKit.h"
#include "vehicles/GarageManager.h"
#include "vehicles/OrbitCameraController.h"

using namespace engine;

namespace {

// The menu of a new player (no truck), past the first-run language panel.
class GarageTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        StartMenu();
        garage = GarageManager::instance;
        ASSERT_NE(garage, nullptr);
        ASSERT_EQ(garage->_spawnedVehicles.size(), 4u);
    }
    int ShownCopies() const {
        int shown = 0;
        for (auto& copy : garage->_spawnedVehicles) shown += copy && copy->gameObject().activeSelf();
        return shown;
    }
    std::string Read(const std::string& path) const {
        return ui::UiInput(*runtime).ReadText("MenuCanvas/VehicleSelectionPanel/" + path).value_or("<none>");
    }
    bool Shown(const std::string& path) const {
        GameObject* go = runtime->Find("MenuCanvas/VehicleSelectionPanel/" + path);
        return go && go->activeInHierarchy();
    }
    PlayerData& Player() const { return *PlayerDataManager::instance->playerData; }
    GarageManager* garage = nullptr;
};

TEST_F(GarageTest, OpeningShowsExactlyTheSelectedTruckAndPagingWrapsBothWays) {
    GameManager::instance->OnPurchaseTruck(2);
    GameManager::instance->UpdateCurrentSelectedVehicle(2);
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/MainMenuPanel/GarageButton").ok());
    EXPECT_EQ(ShownCopies(), 1);
    EXPECT_EQ(garage->currentTruckIndex, 2);
    EXPECT_EQ(Read("Details/VehicleName"), "Titan 420");
    EXPECT_EQ(Read("BuyButton"), "Selected");
    EXPECT_EQ(garage->mainCamera->target.Get(), &garage->_spawnedVehicles[2]->gameObject());
    EXPECT_TRUE(garage->mainCamera->isPlayerInGarage);
    // Forward past the last comes back to the first, backward past the first to the last.
    const int expected[] = {3, 0, 1};
    for (int want : expected) {
        garage->NextVehicle();
        EXPECT_EQ(garage->currentTruckIndex, want);
        EXPECT_EQ(ShownCopies(), 1);
    }
    garage->PreviousVehicle();  // 1 to 0
    garage->PreviousVehicle();  // 0 to the last
    EXPECT_EQ(garage->currentTruckIndex, 3);
    EXPECT_EQ(garage->mainCamera->target.Get(), &garage->_spawnedVehicles[3]->gameObject());
    // Out of range shows nothing new.
    garage->SpawnVehicle(4);
    garage->SpawnVehicle(-1);
    EXPECT_EQ(garage->currentTruckIndex, 3);
}

TEST_F(GarageTest, TheButtonFollowsTheTrucksStateAndARefusedPurchaseStaysInTheGarage) {
    struct Case {
        int truck;
        bool owned, selected;
        int cash;
        const char* label;
        bool canBuy;
    };
    // A player owning truck 0 (selected) and truck 1.
    GameManager::instance->OnPurchaseTruck(0);
    GameManager::instance->OnPurchaseTruck(1);
    GameManager::instance->UpdateCurrentSelectedVehicle(0);
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/MainMenuPanel/GarageButton").ok());
    const Case cases[] = {
        {0, true, true, 0, "Selected", false},
        {1, true, false, 0, "Select", false},
        {2, false, false, 54999, "Purchase", false},
        {2, false, false, 55000, "Purchase", true},
    };
    for (const Case& c : cases) {
        Player().playerCash = c.cash;
        garage->SpawnVehicle(c.truck);
        EXPECT_EQ(Read("BuyButton"), c.label) << c.truck;
        EXPECT_EQ(Shown("Details/Lock"), !c.owned) << c.truck;
        EXPECT_EQ(garage->CanvehiclePurchase(*GameManager::instance->GetVehicle(c.truck), c.truck), c.canBuy)
            << c.truck;
    }
    // Not enough cash: told so, nothing bought, still in the garage.
    Player().playerCash = 100;
    garage->SpawnVehicle(3);
    LogCapture log;
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/VehicleSelectionPanel/BuyButton").ok());
    EXPECT_EQ(ui::UiInput(*runtime).ReadText("MenuCanvas/ResponseBox/ResponseText").value_or(""), "Not Enough Cash");
    EXPECT_FALSE(GameManager::instance->OwnsTruck(3));
    EXPECT_EQ(Player().playerCash, 100);
    EXPECT_EQ(GameManager::instance->currentSelectedTruck, 0);
    EXPECT_TRUE(Shown(""));
    EXPECT_TRUE(log.Contains("Fail_To_Buy3"));
    Advance(2.5);
    EXPECT_FALSE(runtime->Find("MenuCanvas/ResponseBox")->activeInHierarchy());
}

TEST_F(GarageTest, APlayerWithoutATruckTakesTheFirstWhateverTheCashAndTheBuyIsWrittenAtOnce) {
    Player().playerCash = 0;
    garage->SpawnVehicle(1);  // 24000, but the first truck of a player who has none
    EXPECT_TRUE(garage->CanvehiclePurchase(*GameManager::instance->GetVehicle(1), 1));
    garage->OnPressBuyButton();
    EXPECT_TRUE(GameManager::instance->OwnsTruck(1));
    EXPECT_EQ(GameManager::instance->currentSelectedTruck, 1);
    EXPECT_EQ(Player().playerCash, 0);  // never below 0
    EXPECT_TRUE(SerializationManager::HasFile("_MvehiclesData"));
    EXPECT_TRUE(GameManager::instance->loadingScreenShown);
}

TEST_F(GarageTest, AWatchedVideoUnlocksTheTruckItStartedOnAndIsWrittenAtOnce) {
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/MainMenuPanel/GarageButton").ok());
    garage->SpawnVehicle(1);
    EXPECT_TRUE(Shown("VideoUnlockButton"));
    garage->SpawnVehicle(2);  // paged on while the video plays: the unlock is still truck 1's
    garage->OnRVUnlockSuccess(1, "Reward Earned!");
    EXPECT_TRUE(GameManager::instance->OwnsTruck(1));
    EXPECT_FALSE(GameManager::instance->OwnsTruck(2));
    EXPECT_EQ(garage->StateOf(2), GarageManager::ButtonState::Purchase);
    auto saved = SerializationManager::LoadFile<PurchasedVehiclesData>("_MvehiclesData");
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->TruckDynamicData.size(), 1u);
    EXPECT_EQ(saved->TruckDynamicData[0].vehicleIndex, 1);
    EXPECT_EQ(saved->TruckDynamicData[0].rvWatchedCounter, 1);
    EXPECT_EQ(Player().playerCash, 10000);  // a video, not cash
    garage->SpawnVehicle(1);
    EXPECT_EQ(garage->StateOf(1), GarageManager::ButtonState::Select);
    EXPECT_FALSE(Shown("VideoUnlockButton"));
    EXPECT_FALSE(Shown("Details/Lock"));
    // A second report for a truck already owned adds no second entry.
    garage->OnRVUnlockSuccess(1, "");
    EXPECT_EQ(GameManager::instance->purchasVehicles->TruckDynamicData.size(), 1u);
}

// The same with physics, for a truck that drives.
class GarageDriveTest : public GarageTest {
protected:
    void SetUp() override {
        withServices = true;
        GarageTest::SetUp();
    }
};

TEST_F(GarageDriveTest, ATestDriveTakesTheControlsAndEndsWithTheTruckParkedOnThePoint) {
    auto* kit = vehicle::VehicleKit::instance;
    auto shown = [&](const char* path) { return runtime->Find(path)->activeInHierarchy(); };
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/MainMenuPanel/GarageButton").ok());
    garage->NextVehicle();
    vehicle::CarController* truck = garage->_spawnedVehicles[1].Get();
    const Vector3 point = runtime->Find("Showroom/ShowroomPoint")->transform().position();
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/VehicleSelectionPanel/TestDriveButton").ok());
    EXPECT_EQ(kit->playerVehicle(), truck);
    EXPECT_TRUE(truck->canControl);
    EXPECT_FALSE(shown("MenuCanvas/VehicleSelectionPanel"));
    EXPECT_TRUE(shown("MenuCanvas/TestDrivePanel"));
    EXPECT_EQ(runtime->ActiveSceneName(), "menu");  // a test drive never starts the game
    Advance(1.5);
    kit->controls.gas = 1;
    Advance(2);
    EXPECT_GT(Vector3::Distance(truck->transform().position(), point), 2.0f);
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/TestDrivePanel/EndButton").ok());
    EXPECT_EQ(kit->playerVehicle(), nullptr);
    EXPECT_EQ(kit->controls.gas, 0);
    EXPECT_FALSE(truck->engineRunning);
    EXPECT_LT(Vector3::Distance(truck->transform().position(), point), 1e-3f);
    EXPECT_TRUE(shown("MenuCanvas/VehicleSelectionPanel"));
    EXPECT_FALSE(shown("MenuCanvas/TestDrivePanel"));
    EXPECT_FALSE(GameManager::instance->OwnsTruck(1));
}

// The camera alone: the hands move the targets within their limits, the view eases towards them.
class OrbitCameraTest : public CoreSceneTest {};

TEST_F(OrbitCameraTest, HandsStayWithinTheLimitsAndTheViewEasesTowardsThem) {
    GameObject* truck = runtime->CreateObject("Truck");
    truck->transform().SetPosition({5, 0, 5});
    auto* camera = runtime->CreateObject("Camera")->AddComponent<OrbitCameraController>();
    Step();
    camera->SetCameraTarget(truck);
    // A press ends a drag; a held move begins one and turns (pitch the other way, within limits).
    camera->ApplyMouse(true, true, {1, 0}, 0);
    EXPECT_FLOAT_EQ(camera->targetRotationY, 5);
    camera->ApplyMouse(false, true, {0, 100}, 0);
    EXPECT_FLOAT_EQ(camera->targetRotationX, camera->minY);
    camera->ApplyMouse(false, true, {0, -100}, 0);
    EXPECT_FLOAT_EQ(camera->targetRotationX, camera->maxY);
    camera->ApplyMouse(false, false, {0, 0}, 10);  // the wheel brings it nearer, to the limit
    EXPECT_FLOAT_EQ(camera->targetDistance, camera->minDistance);
    camera->ApplyMouse(false, false, {0, 0}, -10);
    EXPECT_FLOAT_EQ(camera->targetDistance, camera->maxDistance);
    // Half the smoothing time covers half the way; the camera stands at that distance, facing in.
    const float before = camera->distance;
    camera->Smooth(camera->smoothTime / 2);
    EXPECT_NEAR(camera->distance, before + (camera->maxDistance - before) / 2, 1e-4);
    camera->Smooth(10);  // a long frame lands exactly, never past
    EXPECT_FLOAT_EQ(camera->distance, camera->maxDistance);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), truck->transform().position()), camera->maxDistance,
                1e-3);
}

}  // namespace
