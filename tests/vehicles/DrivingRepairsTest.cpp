// The truck's ways in and out of the hood view, the handbrake key, the camera's take-over at the
// end of its swing and hitching the job's trailer where the truck stands.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/vehicle/VehicleCamera.h"
#include "ui/UIController.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/Vehicle.h"
#include "vehicles/jobs/JobsManager.h"

using engine::vehicle::VehicleCamera;

class DrivingRepairsTest : public DrivingFixture {
protected:
    // A path that finds nothing reads as not active, so false means hidden or absent.
    bool Active(const char* path) {
        engine::GameObject* go = runtime->Find(path);
        return go && go->activeInHierarchy();
    }
    Vehicle& truck() { return *car->gameObject().GetComponent<Vehicle>(); }
    VehicleCamera& camera() { return *controller().drivingCamera.Get(); }
};

TEST_F(DrivingRepairsTest, GettingOutOfTheHoodViewLeavesTheTruckSeenFromOutsideAndTheNextStartBehindIt) {
    StartEngine();
    engine::ui::UiInput ui(*runtime);
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/VehicleControllerPanel/CameraButton").ok());
    Step();
    // Fatal on purpose: without the hood view reached here, the checks after getting out would
    // pass without proving anything.
    ASSERT_EQ(camera().cameraMode, VehicleCamera::CameraMode::FPS);
    EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard")) << "the fuel and the speed show in every view";
    EXPECT_FALSE(truck().vehicleOuterBody->activeSelf());
    EXPECT_FALSE(Active("Canvas/DrivingHUD/VehicleControllerPanel/MiniMap")) << "no minimap in the hood view";
    // The player gets out straight from the hood view, with no press of the camera button first,
    // so getting out itself has to swap the bodies back and return the camera to TPS.
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/GetOutButton").ok());
    Step();
    EXPECT_TRUE(truck().vehicleOuterBody->activeSelf());
    EXPECT_FALSE(truck().vehicleInnerBody->activeSelf());
    EXPECT_EQ(camera().cameraMode, VehicleCamera::CameraMode::TPS);
    // A second start shows that nothing of the hood view is carried over into the next drive.
    StartEngine();
    EXPECT_TRUE(Active("Canvas/DrivingHUD/Dashboard")) << "behind the truck the dashboard shows";
    EXPECT_TRUE(Active("Canvas/DrivingHUD/VehicleControllerPanel/MiniMap"));
}

TEST_F(DrivingRepairsTest, TheDrivingCameraTakesOverAtTheEndOfItsSwing) {
    engine::ui::UiInput ui(*runtime);
    // Clicked directly, because StartEngine would run 30 more steps before the camera could be
    // looked at in mid-swing.
    ASSERT_TRUE(ui.Click("Canvas/DrivingHUD/EngineStartButton").ok());
    Advance(0.25);
    EXPECT_FALSE(camera().enabled()) << "half way through the swing";
    // Now 0.75 s after the click, well past a swing whose half is at about 0.25 s.
    Advance(0.5);
    EXPECT_TRUE(camera().enabled());
}

TEST_F(DrivingRepairsTest, APressOfSpaceReleasesTheHandbrake) {
    StartEngine();
    // Sets the brake through the shared controls, then steps so that the controller reports it
    // before the key is tried.
    engine::vehicle::VehicleKit::instance->controls.handbrake = true;
    Step(3);
    ASSERT_TRUE(controller().CheckHandBrakeApllied());
    // Key down and key up arrive with no step between them, so a tap shorter than a frame must
    // still count as one press.
    engine::input::Input::InjectKey(engine::input::KeyCode::Space, true);
    engine::input::Input::InjectKey(engine::input::KeyCode::Space, false);
    Step(3);
    EXPECT_FALSE(engine::vehicle::VehicleKit::instance->controls.handbrake);
    EXPECT_FALSE(controller().CheckHandBrakeApllied());
}

TEST_F(DrivingRepairsTest, TheJobTrailerHitchesWhereTheTruckStands) {
    engine::LogCapture log;
    // With no job taken there is no trailer to hitch, and the call must only log that and return.
    controller().AttachedTrailerByAd();
    EXPECT_TRUE(log.Contains("jobTrailerRef or currentCarController is NULL!"));
    JobsManager::instance->OnGetaJobBtnPress();
    Step(3);
    // The trailer reference exists only once the job is accepted: the offer is opened first, given
    // a few steps, then confirmed.
    UIController::instance->OnGetJobBtnClicked();
    ASSERT_TRUE(controller().GetJobTrailerRef());
    controller().AttachedTrailerByAd();
    // The hitch has to reach three places: the car's physics link, the truck's own flag and the
    // job, which then has its end point.
    EXPECT_TRUE(car->attachedTrailer());
    EXPECT_TRUE(truck().isTrailerAttached);
    EXPECT_TRUE(JobsManager::instance->currentJobEndPoint) << "the job heard of its hitch";
}
