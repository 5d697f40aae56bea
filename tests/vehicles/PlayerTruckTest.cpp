/*
 * Drives the player's truck through the running game and checks both what the player sees and what
 * the save record keeps. The inherited fixture supplies the truck, the vehicle controller and the
 * helpers that start the engine, drive and let time pass. A test sets a level, a position or an
 * input, lets the game run, then reads the result from the truck, the HUD objects, the captured
 * log or the stored record. Several checks come in pairs, where the first rules out a result left
 * over from an earlier step, so the order of statements inside a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/GameManager.h"
#include "core/SoundController.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleCamera.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/TruckFuelTank.h"
#include "vehicles/Vehicle.h"

using engine::vehicle::VehicleCamera;

class PlayerTruckTest : public DrivingFixture {
protected:
    // Looks the component up on each call and dereferences it unchecked, so the truck must carry a
    // TruckFuelTank.
    TruckFuelTank& tank() { return *car->gameObject().GetComponent<TruckFuelTank>(); }
    // A path that finds nothing reads as false, just like a hidden object, and an object under an
    // inactive parent is false too. An EXPECT_FALSE therefore means something only because the
    // same path is expected true elsewhere in these tests.
    bool Active(const char* path) {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
};

TEST_F(PlayerTruckTest, ANewGameSpawnsTheFirstTruckAtTheCitySpawnPointWithATemplateTankInTheRecord) {
    EXPECT_EQ(GameManager::instance->currentSelectedTruck, 0);
    EXPECT_EQ(regions().currentRegionId, 1);
    engine::Vector3 at = car->transform().position();
    EXPECT_NEAR(at.x, 10, 0.1f);
    EXPECT_NEAR(at.z, -50, 0.1f);
    EXPECT_FALSE(car->engineRunning);
    VehiclesData* entry = controller().GetVehicleDataByIndex(0);
    // The lookup hands back a pointer; stopping here keeps the lines below from dereferencing
    // null.
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->vehicleName, "Hauler 100");
    EXPECT_FLOAT_EQ(entry->vehicleRemainingFuel, car->fuelTankCapacity);
    // Parked, the truck stays where it is.
    Advance(3);
    EXPECT_NEAR(car->transform().position().z, -50, 0.2f);
}

TEST_F(PlayerTruckTest, EngineStartTakesThePlayerToTheWheelAndGetOutBringsThemBack) {
    EXPECT_FALSE(Active("Canvas/DrivingHUD/VehicleControllerPanel"));
    StartEngine();
    EXPECT_TRUE(car->engineRunning);
    EXPECT_FALSE(Active("Player"));
    EXPECT_FALSE(Active("Canvas/TouchControls"));
    EXPECT_TRUE(Active("Canvas/DrivingHUD/VehicleControllerPanel"));
    EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard"));
    EXPECT_FALSE(Active("Canvas/DrivingHUD/EngineStartButton"));
    EXPECT_EQ(engine::vehicle::VehicleKit::instance->playerVehicle(), car);
    // The pivot came to rest and the driving camera took over.
    VehicleCamera* camera = controller().drivingCamera.Get();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->enabled());
    EXPECT_LT(camera->pivot()->localPosition.Magnitude(), 1e-4f);

    Drive(1, 0, 4);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/GetOutButton")) << "no getting out while moving";
    // The truck has to be stopped before the click, since the button stays hidden while it moves.
    controller().StopVehicle();
    Step(5);
    // Without std::abs any negative speed would pass, however fast the truck rolled.
    EXPECT_LT(std::abs(car->speed()), 1);

    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/GetOutButton").ok());
    Step();
    EXPECT_TRUE(Active("Player"));
    EXPECT_TRUE(Active("Canvas/TouchControls"));
    EXPECT_TRUE(Active("Canvas/DrivingHUD/EngineStartButton"));
    EXPECT_FALSE(Active("Canvas/DrivingHUD/VehicleControllerPanel"));
    EXPECT_FALSE(camera->enabled());
    EXPECT_FALSE(car->engineRunning);
}

TEST_F(PlayerTruckTest, ATruckThatRanDryFarFromTheMotelStillLetsThePlayerOut) {
    StartEngine();
    // Moves the truck from z -50 to z -500, facing down the road.
    car->transform().SetPositionAndRotation({10, 0.3f, -500}, engine::Quaternion::Euler(0, 180, 0));
    // The button is hidden on a moving truck as well, so leftover speed could make the next check
    // pass for the wrong reason.
    car->body()->velocity = {};
    Step(20);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/GetOutButton")) << "far from the motel with fuel: drive back";
    // The truck stays far from the motel, so the button's return comes from the empty tank and not
    // from the place.
    car->fuelTank = 0;
    Drive(1, 0, 2);
    EXPECT_LT(std::abs(car->speed()), 1) << "no power without fuel";
    EXPECT_TRUE(Active("Canvas/DrivingHUD/GetOutButton"));
    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/GetOutButton").ok());
    Step();
    EXPECT_TRUE(Active("Player"));
    EXPECT_TRUE(Active("Canvas/DrivingHUD/EngineStartButton"));
}

TEST_F(PlayerTruckTest, FuelBurnsWithEngineSpeedAndNotWithTheEngineOff) {
    float before = car->fuelTank;
    Advance(2);
    EXPECT_FLOAT_EQ(car->fuelTank, before) << "engine off";
    car->StartEngine(true);
    Advance(1);
    // Sampled again after a second of running, so that starting up is not part of the measured
    // burn.
    before = car->fuelTank;
    float rpm = car->engineRPM();
    Advance(10);  // idling
    // The burn is rpm / 10000 times the consumption rate, per second. At 1000 rpm and a rate of
    // 0.5, ten seconds use 0.1 * 0.5 * 10 = 0.5. The rpm is read once and taken as steady while
    // idling, hence the five percent margin.
    float expected = rpm / 10000 * car->fuelConsumptionRate * 10;
    EXPECT_NEAR(before - car->fuelTank, expected, expected * 0.05f);
}

TEST_F(PlayerTruckTest, AnEmptyTankCutsThePowerAndFuelAddedToARunningEngineGivesItBack) {
    StartEngine();
    // A trace of fuel is left so that the running engine burns the last of it itself. The exact
    // zero below shows that the level stops there and does not go negative.
    car->fuelTank = 0.01f;
    Step(10);
    EXPECT_EQ(car->fuelTank, 0);
    EXPECT_EQ(car->fuelInput, 0);
    Drive(1, 0, 3);
    EXPECT_LT(std::abs(car->speed()), 1) << "no power on an empty tank";

    controller().OnSpecificLiterFuelAdd(20);
    // Read with no step after the refill, so the refill call itself must restore fuelInput; the
    // engine is not started again.
    EXPECT_EQ(car->fuelInput, 1);
    Drive(1, 0, 3);
    EXPECT_GT(car->speed(), 10);
}

TEST_F(PlayerTruckTest, ARefillOverCapacityIsCutBackAndNeverStoredAboveIt) {
    // With a capacity of 100 the tank goes from 95 to 115, the record gets 100, and the live level
    // is back at 100 after the steps.
    car->fuelTank = car->fuelTankCapacity - 5;
    tank().AddFuelInTak(20);
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity + 15);
    // Saved before any step has trimmed the live level, which proves that the record is limited on
    // its own account.
    controller().SaveCurrentVehicleStatus();
    EXPECT_FLOAT_EQ(controller().GetVehicleDataByIndex(0)->vehicleRemainingFuel, car->fuelTankCapacity);
    Step(2);
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);
    tank().AddFuelInTak(5);  // full: nothing goes in
    EXPECT_FLOAT_EQ(car->fuelTank, car->fuelTankCapacity);
    EXPECT_TRUE(controller().IsVehicleFuelTankFull());
}

TEST_F(PlayerTruckTest, FuelIsLowIsLoggedOncePerCrossing) {
    engine::LogCapture log;
    car->StartEngine(true);
    // The warning line is a tenth of the capacity. Starting 0.05 above it lets ten seconds of
    // idling carry the level across: for a capacity of 300, from 30.05 to below 30.
    car->fuelTank = car->fuelTankCapacity * 0.1f + 0.05f;
    Advance(10);
    EXPECT_LT(car->fuelTank, car->fuelTankCapacity * 0.1f);
    // The level stays under the line for the rest of the run, so a warning repeated on each update
    // would count more than one.
    EXPECT_EQ(log.Count("Fuel is low"), 1);
    controller().OnRefillFuel();
    car->fuelTank = car->fuelTankCapacity * 0.1f + 0.05f;
    Advance(10);
    // The capture spans the whole test, so 2 means one message for each of the two falls.
    EXPECT_EQ(log.Count("Fuel is low"), 2);
}

TEST_F(PlayerTruckTest, TheSavePassStoresTheLiveLevel) {
    StartEngine();
    Drive(1, 0, 10);
    float live = car->fuelTank;
    // At least one unit must have burned, or a record still holding the full starting level could
    // pass as the live one.
    ASSERT_LT(live, car->fuelTankCapacity - 1);
    controller().SaveVehicleUsedData(false);
    // Fetched from the save store and not from the controller's own copy, so the level must really
    // have been handed over.
    auto stored = PlayServicesManager::instance->FetchData<VehicleSaveableData>("_vehicleSaveableData");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->vehiclesData.size(), 1u);
    EXPECT_NEAR(stored->vehiclesData[0].vehicleRemainingFuel, live, 0.01f);
}

TEST_F(PlayerTruckTest, TheTankComesBackFromTheFirstRecordFoundClampedToItsCapacity) {
    const float capacity = car->fuelTankCapacity;
    // Takes the entries by value, so each call copies them out of the const case table and leaves
    // the table intact.
    auto record = [](std::vector<VehiclesData> entries) {
        auto r = std::make_shared<VehicleSaveableData>();
        r->vehiclesData = std::move(entries);
        return r;
    };
    // Where the record is put before the game starts: in the game data, in a file of its own, or
    // in such a file with unreadable content.
    enum class Source { SaveFile, OlderFile, DamagedOlderFile };
    struct Case {
        const char* what;
        Source source;
        std::vector<VehiclesData> entries;
        // A negative value can serve as the marker because a loaded level is never below zero: the
        // stored -5 comes back as 0.
        float expected;  // < 0: the template's tank
        // Loading adds an entry for the driven truck if it has none, so the record holding only
        // "Other" grows from 1 to 2.
        size_t entriesAfter;
    };
    const Case cases[] = {
        {"the save file's record", Source::SaveFile, {{"Hauler100", 0, 33}}, 33, 1},
        {"an older single-record file", Source::OlderFile, {{"Hauler100", 0, 21}}, 21, 1},
        {"a level above the tank's capacity", Source::SaveFile, {{"Hauler100", 0, 999}}, capacity, 1},
        {"a negative level", Source::SaveFile, {{"Hauler100", 0, -5}}, 0, 1},
        {"only another truck's entry, which is kept", Source::SaveFile, {{"Other", 2, 5}}, -1, 2},
        {"a damaged older file", Source::DamagedOlderFile, {}, -1, 1},
    };
    const std::string olderFile = SerializationManager::GetFilePath("_vehicleSaveableData");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both places are emptied for each case; otherwise a record from the case before could be
        // found first.
        PlayServicesManager::instance->ClearDictionary();
        std::filesystem::remove(olderFile);
        if (c.source == Source::SaveFile)
            PlayServicesManager::instance->AddFileInGameData("_vehicleSaveableData", record(c.entries));
        if (c.source == Source::OlderFile) {
            ASSERT_TRUE(SerializationManager::Save(*record(c.entries), "_vehicleSaveableData"));
        }
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the game starts and reads it.
        if (c.source == Source::DamagedOlderFile) std::ofstream(olderFile, std::ios::binary) << "not a record";
        StartGameplay();
        float templateTank = car->fuelTankCapacity;  // the templates come with a full tank
        EXPECT_FLOAT_EQ(car->fuelTank, c.expected < 0 ? templateTank : c.expected);
        VehiclesData* entry = controller().GetVehicleDataByIndex(0);
        ASSERT_TRUE(entry) << "the driven truck always has an entry";
        EXPECT_EQ(controller().vehicleSaveableData->vehiclesData.size(), c.entriesAfter);
    }
    // Keeps the last case's damaged file from being picked up by a later test.
    std::filesystem::remove(olderFile);
}

TEST_F(PlayerTruckTest, CameraButtonSwitchesToTheHoodAndBack) {
    StartEngine();
    Vehicle* v = car->gameObject().GetComponent<Vehicle>();
    VehicleCamera* camera = controller().drivingCamera.Get();
    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/CameraButton").ok());
    Step();
    EXPECT_EQ(camera->cameraMode, VehicleCamera::CameraMode::FPS);
    // Just one of the two bodies is shown at a time, so each switch has to change both.
    EXPECT_TRUE(v->vehicleInnerBody->activeSelf());
    EXPECT_FALSE(v->vehicleOuterBody->activeSelf());
    // What a driver needs stays in the hood view: the fuel and speed, and GET OUT by the motel.
    EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard"));
    EXPECT_TRUE(Active("Canvas/DrivingHUD/GetOutButton"));
    EXPECT_FLOAT_EQ(camera->viewCamera()->farClipPlane, 700);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/CameraButton").ok());
    Step();
    EXPECT_EQ(camera->cameraMode, VehicleCamera::CameraMode::TPS);
    EXPECT_TRUE(v->vehicleOuterBody->activeSelf());
    EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard"));
    EXPECT_FLOAT_EQ(camera->TPSDistance, v->tpsCameraDistance);

    // A truck without a hood camera keeps the third-person view.
    car->hasHoodCamera = false;
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/CameraButton").ok());
    EXPECT_EQ(camera->cameraMode, VehicleCamera::CameraMode::TPS);
}

TEST_F(PlayerTruckTest, TheExtraButtonsPanelClosesItselfAfterFiveSeconds) {
    StartEngine();
    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/MoreButton").ok());
    EXPECT_TRUE(Active("Canvas/DrivingHUD/VehicleControllerPanel/AdditionalButtons"));
    // The two waits bracket the limit: still open at 4.5 seconds, closed by 5.5.
    Advance(4.5);
    EXPECT_TRUE(Active("Canvas/DrivingHUD/VehicleControllerPanel/AdditionalButtons"));
    Advance(1);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/VehicleControllerPanel/AdditionalButtons"));
}

TEST_F(PlayerTruckTest, HeldGasAndKeysDriveTheTruck) {
    StartEngine();
    using engine::input::Input;
    Input::InjectKey(engine::input::KeyCode::W, true);
    Advance(3);
    // An injected key stays down until it is released, and a held W would drive the truck off
    // again after the stop below.
    Input::InjectKey(engine::input::KeyCode::W, false);
    EXPECT_GT(car->speed(), 10) << "W";
    // Brings the speed down between the two inputs, so that the gas button cannot pass on speed
    // gained with W.
    controller().StopVehicle();
    Step(3);
    // A finger held on the on-screen gas button.
    auto* gas = runtime->Find("Canvas/DrivingHUD/VehicleControllerPanel/GasButton");
    engine::Vector2 at = gas->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
    // The touch goes to the button's centre on screen, and the same id 3 must end it, or the
    // finger would stay down.
    Input::InjectTouch(3, engine::input::TouchPhase::Began, at);
    Advance(3);
    Input::InjectTouch(3, engine::input::TouchPhase::Ended, at);
    Step();
    EXPECT_GT(car->speed(), 10) << "gas button";
}

TEST_F(PlayerTruckTest, BackingOntoTheParkedTrailerHitchesItOnceAndTheDetachButtonLetsItGo) {
    auto* parked = runtime->Find("DrivingWorld/TrailerBay/ParkedTrailer");
    ASSERT_TRUE(parked);
    ASSERT_NEAR(parked->transform().position().z, -80, 0.5f);
    StartEngine();
    // Facing -z, the truck has its rear towards the trailer, whose origin is 10.5 units behind the
    // truck's at z -80.
    car->transform().SetPositionAndRotation({24, 0.3f, -90.5f}, engine::Quaternion::Euler(0, 180, 0));
    car->body()->velocity = {};
    Step(20);
    engine::LogCapture log;
    Drive(-0.6f, 0, 3);  // backwards onto the kingpin
    Vehicle* v = car->gameObject().GetComponent<Vehicle>();
    ASSERT_TRUE(car->attachedTrailer());
    EXPECT_TRUE(v->isTrailerAttached);
    EXPECT_EQ(log.Count("Camera set for trailer view."), 1) << "one hitch, one hook run";
    EXPECT_EQ(log.Count("Job is null, cannot set end point."), 0) << "not a job's trailer: the jobs are not told";
    EXPECT_FLOAT_EQ(controller().drivingCamera->TPSDistance, 24);
    EXPECT_TRUE(Active("Canvas/DrivingHUD/DetachTrailerButton"));

    Drive(1, 0, 4);
    // The trailer started near z -80, so passing -85 takes real towing and not just a nudge from
    // the hitching.
    EXPECT_LT(parked->transform().position().z, -85) << "the trailer comes along";
    auto* trailerBody = parked->GetComponent<engine::physics::Rigidbody>();
    // The trailer must be rolling first, or the zero speed after the stop would prove nothing.
    ASSERT_GT(trailerBody->velocity.Magnitude(), 1);
    controller().StopVehicle();  // as a fuel pump or a job board stops the truck
    // Exact zero with no step in between: StopVehicle must clear the trailer's velocity itself and
    // not leave it to braking.
    EXPECT_EQ(trailerBody->velocity.Magnitude(), 0) << "left rolling, the trailer would shove the truck on";

    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/DetachTrailerButton").ok());
    Step();
    EXPECT_FALSE(car->attachedTrailer());
    EXPECT_FALSE(v->isTrailerAttached);
    EXPECT_FALSE(Active("Canvas/DrivingHUD/DetachTrailerButton"));
    EXPECT_FLOAT_EQ(controller().drivingCamera->TPSDistance, v->tpsCameraDistance);

    // The same trailer as the running job's: the next hitch tells the jobs.
    controller().SetJobTrailerRef(parked);
    // Towing has moved the trailer, so the hitching place is worked out from where it stands now,
    // with the same 10.5 units as the first time.
    engine::Vector3 kingpin = parked->transform().position() + parked->transform().forward() * 10.5f;
    car->transform().SetPositionAndRotation({kingpin.x, 0.3f, kingpin.z}, parked->transform().rotation());
    car->body()->velocity = {};
    Step(20);
    Drive(-0.6f, 0, 3);
    ASSERT_TRUE(car->attachedTrailer());
    // The first hitch left this count at 0 in the same capture, so the message belongs to the
    // second one. It serves as the sign that the jobs were told.
    EXPECT_EQ(log.Count("Job is null, cannot set end point."), 1);
}

TEST_F(PlayerTruckTest, TheHornKeyAndTheHornButtonSoundTheTrucksHorn) {
    StartEngine();
    engine::AudioSource* horn = SoundController::instance->hornSound.Get();
    ASSERT_TRUE(horn);
    // Compares pointers: the shared horn must be this truck's own audio source, not merely one
    // that sounds alike.
    EXPECT_EQ(horn, car->gameObject().GetComponent<Vehicle>()->hornAudioSource.Get());
    engine::input::Input::InjectKey(engine::input::KeyCode::H, true);
    Step(2);
    engine::input::Input::InjectKey(engine::input::KeyCode::H, false);
    EXPECT_TRUE(horn->isPlaying()) << "H";
    // Silences the horn started by the key, so that the last check can pass only through the
    // button.
    horn->Stop();
    engine::ui::UiInput ui(*runtime);
    // The horn button sits inside the extra panel, which has to be opened before the button can be
    // clicked.
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/MoreButton").ok());
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/AdditionalButtons/HornButton").ok());
    EXPECT_TRUE(horn->isPlaying()) << "HORN";
}
