// The minimap: its camera above the truck, heading up, and the job's route line on the
// navigation mesh, drawn only for the minimap camera, leading to the trailer, then the end marker.
#include <gtest/gtest.h>

#include "platform/render/LineRenderer.h"
#include "platform/scene/Camera.h"
#include "ui/UIController.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/MiniCameraFollower.h"
#include "vehicles/MinimapPathDrawer.h"
#include "vehicles/jobs/JobsManager.h"

class MinimapTest : public DrivingFixture {
protected:
    MinimapPathDrawer& drawer() { return *runtime->Find("MinimapPath")->GetComponent<MinimapPathDrawer>(); }
    // A reference to the renderer's own points, not a copy: after a Step it shows the newly drawn
    // route.
    std::vector<engine::Vector3>& line() { return drawer().line()->positions; }
    void StartFirstJob() {
        // Taking a job has two halves, opening the offer and accepting it, with steps between
        // them. The trailer that the route leads to is there once the job has started.
        JobsManager::instance->OnGetaJobBtnPress();
        Step(3);
        UIController::instance->OnGetJobBtnClicked();
        ASSERT_TRUE(JobsManager::instance->isJobStarted);
    }
};

TEST_F(MinimapTest, TheRouteLeadsFromTheTruckToTheTrailerThenToTheEndAndGoesWithTheJob) {
    Step(2);
    EXPECT_TRUE(line().empty()) << "no job, no route";
    StartFirstJob();
    Step(2);
    ASSERT_GE(line().size(), 2u);
    engine::Vector3 trailer = JobsManager::instance->cargoTrailerRef->transform().position();
    // The tolerance of 3 leaves room for a path that ends on the mesh beside the trailer and not
    // at its exact position.
    EXPECT_NEAR((line().back() - trailer).Magnitude(), 0, 3) << "to the trailer first";
    // The mesh height of 0.1 plus a lift of 0.02 gives 0.12, which keeps the line from lying in
    // the same plane as the ground.
    EXPECT_NEAR(line().front().y, 0.1f + 0.02f, 0.3f) << "on the mesh, raised a little";

    // Hitched: the end marker.
    JobsManager::instance->OnTrailerAttached();
    // The job is told of the hitch directly, without moving the truck, so the change of target is
    // the only thing that alters the route.
    Step(2);
    ASSERT_GE(line().size(), 2u);
    EXPECT_NEAR(line().back().z, -790, 3);

    // Somewhere no path reaches: the old line is not left leading there.
    engine::GameObject* nowhere = runtime->CreateObject("Nowhere");
    nowhere->transform().SetPositionAndRotation({500, 0, 500}, {});
    // Swaps the target under a running job, while the line to the end marker is still drawn. A
    // failed path search has to clear those points.
    JobsManager::instance->routeDestination = nowhere;
    Step(2);
    EXPECT_TRUE(line().empty());

    UIController::instance->OnAbandonJobBtnClicked();
    Step(2);
    EXPECT_TRUE(line().empty());
}

TEST_F(MinimapTest, OnlyTheMinimapCameraDrawsTheRouteAndItFollowsTheTruckHeadingUp) {
    auto* minimap = runtime->Find("MiniMapCamera")->GetComponent<engine::Camera>();
    auto* walking = runtime->Find("Player/PlayerCamera")->GetComponent<engine::Camera>();
    auto* driving = runtime->Find("DrivingCamera/Rig/Pivot/ViewCamera")->GetComponent<engine::Camera>();
    EXPECT_TRUE(minimap->SeesLayer(MinimapPathDrawer::kMinimapPathLayer));
    EXPECT_FALSE(walking->SeesLayer(MinimapPathDrawer::kMinimapPathLayer));
    EXPECT_FALSE(driving->SeesLayer(MinimapPathDrawer::kMinimapPathLayer));
    // Shows that the driving camera leaves out the route's layer in particular and still draws the
    // default one.
    EXPECT_TRUE(driving->SeesLayer(0));
    Step(2);
    // The masks help only if the route's object really is on that layer, so this is checked after
    // the drawer has run.
    EXPECT_EQ(runtime->Find("MinimapPath")->layer, MinimapPathDrawer::kMinimapPathLayer);

    auto* follower = runtime->Find("MiniMapCamera")->GetComponent<MiniCameraFollower>();
    // The start-up must have given the follower this very truck, or the checks below would measure
    // against the wrong object.
    ASSERT_EQ(follower->player.Get(), &car->gameObject());
    car->transform().SetPositionAndRotation({10, 0.5f, -120}, engine::Quaternion::Euler(0, 90, 0));
    Step(1);
    engine::Vector3 at = follower->transform().position();
    EXPECT_NEAR(at.x, 10, 0.5f);
    EXPECT_NEAR(at.z, -120, 0.5f);
    // The height is measured from the truck, not from the ground, so the camera keeps its distance
    // wherever the truck stands.
    EXPECT_NEAR(at.y - car->transform().position().y, follower->cameraHeight, 0.5f);
    engine::Vector3 angles = follower->transform().rotation().EulerAngles();
    // A pitch of 90 degrees looks straight down.
    EXPECT_NEAR(angles.x, 90, 1);
}

TEST_F(MinimapTest, TheStationsFanTurnsSteadilyAndItsBoardsFaceTheTruck) {
    engine::GameObject* fan = runtime->Find("DrivingWorld/FuelStation/Fan");
    ASSERT_TRUE(fan);
    float before = fan->transform().rotation().EulerAngles().y;
    Advance(0.5);
    float turned = fan->transform().rotation().EulerAngles().y - before;
    // Angles start again at 360: a turn from 350 to 35 reads as -315, and adding 360 gives the
    // true 45.
    if (turned < 0) turned += 360;
    EXPECT_NEAR(turned, 45, 3) << "90 degrees a second";

    engine::GameObject* board = runtime->Find("DrivingWorld/FuelStation/Board0");
    // Only x differs, by 30, and z is the board's own, so the direction to the truck has no
    // sideways part.
    car->transform().SetPositionAndRotation(
        {board->transform().position().x - 30, 0.5f, board->transform().position().z}, car->transform().rotation());
    Step(2);
    // The truck due west (-x) of the board: the board looks that way.
    engine::Vector3 facing = board->transform().forward();
    // Below -0.9 allows about 25 degrees off due west. The zero y after it means the board turns
    // about the vertical and does not tip towards the truck.
    EXPECT_LT(facing.x, -0.9f);
    EXPECT_NEAR(facing.y, 0, 1e-3);
}
