#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <filesystem>

#include "core/GameController.h"
#include "core/PlayerDataManager.h"
#include "core/save/SerializationManager.h"
#include "floor/PlacedItem.h"
#include "floor/PlayerInteraction.h"
#include "floor/controls/Camerafollow.h"
#include "game/GamePurchaseHost.h"
#include "platform/desktop/RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleKit.h"
#include "support/GameplayStart.h"
#include "ui/tutorial/GameTutorialManager.h"
#include "ui/tutorial/TutorialShortcut.h"
#include "vehicles/VehicleController.h"

using namespace engine;

namespace {

// The business played through the window as a person would: keys, mouse drags and clicks go
// into SDL's queue and reach the game through the desktop backend. The window is 1280 x 720,
// one pixel per unit.
class DesktopPlayTest : public RenderFixture {
protected:
    static constexpr int kWidth = 1280, kHeight = 720;

    void SetUp() override {
        withServices = true;
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        assetsRoot = MOTEL_ASSETS_DIR;  // the game's own scenes
        Restart(kWidth, kHeight);
        if (IsSkipped()) return;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        // A new game starts the guided tutorial, whose overlay takes the clicks; these tests are
        // about the window's controls.
        if (GameTutorialManager::instance) {
            ASSERT_TRUE(FinishTutorialTaskByTask(*GameTutorialManager::instance));
        }
        // The holiday offer follows the tutorial's end; a player closes it.
        Advance(4.2);
        if (GameObject* offer = runtime->Find("Canvas/Shop/HolidayOffer"); offer && offer->activeSelf())
            offer->SetActive(false);
        character = runtime->Find("Player/Character");
        view = runtime->Find("Player/PlayerCamera")->GetComponent<Camerafollow>();
        ASSERT_TRUE(character && view);
    }

    // Window coordinates: from the top-left corner, y down.
    static void Button(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(at.x);
        e.button.y = static_cast<int>(at.y);
        Push(e);
    }
    static void Move(Vector2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = static_cast<int>(at.y);
        Push(e);
    }
    void Click(Vector2 at) {
        Button(true, at);
        Button(false, at);
        Step(3);
    }
    // The centre of a HUD widget in window coordinates.
    Vector2 CentreOf(const std::string& path) {
        auto* rect = runtime->Find(path)->GetComponent<ui::RectTransform>();
        ui::Rect r = rect->ScreenRect();
        return {r.x + r.width / 2, kHeight - (r.y + r.height / 2)};
    }
    // The mouse travel, in window pixels, that turns the view to look at `point`.
    Vector2 TravelToward(Vector3 point) {
        const float sensitivity =
            runtime->Find("Canvas/TouchControls/TouchPad")->GetComponent<input::TouchPad>()->sensitivity;
        Vector3 to = point - view->transform().position();
        Vector3 forward = view->transform().forward();
        float turn = engine::WrapDegrees(engine::YawDegrees(to) - engine::YawDegrees(forward));
        float pitch = -engine::ElevationDegrees(to);
        // Window y grows downwards: looking up is a move up.
        return {turn / sensitivity, (pitch - view->targetVerticalAngle()) / sensitivity};
    }
    // Drags the mouse over the look side until the crosshair points at `point`.
    void LookAt(Vector3 point) {
        const Vector2 travel = TravelToward(point);
        Button(true, LookSide());
        Step();
        Move(LookSide() + travel);
        Step();
        Button(false, LookSide() + travel);
        Step(3);
    }
    // The same with a locked mouse: one relative move.
    void LookAtLocked(Vector3 point) {
        const Vector2 travel = TravelToward(point);
        RelativeMove(static_cast<int>(std::lround(travel.x)), static_cast<int>(std::lround(travel.y)));
        Step(4);
    }
    static void RelativeMove(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    // Where the touch pad and the tap area lie, and no HUD widget.
    static Vector2 LookSide() { return {0.8f * kWidth, 0.45f * kHeight}; }
    Vector3 Centre(const GameObject& item) const { return item.transform().position() + Vector3{0, 0.45f, 0}; }
    GameObject* Carried() { return GameController::instance->currentPicketItem.Get(); }
    InteractableObjects* Targeted() { return PlayerInteraction::instance->currentInteractingObj(); }

    GameObject* character = nullptr;
    Camerafollow* view = nullptr;
};

TEST_F(DesktopPlayTest, KeysWalkTheMouseLooksPicksPlacesAndSellsAndLosingFocusSaves) {
    GameObject* chair = runtime->Find("BusinessFloor/Items/Wooden Chair");
    ASSERT_NE(chair, nullptr);
    auto* handle = chair->GetComponent<PlacedItem>();

    // W walks forward.
    const Vector3 start = character->transform().position();
    Key(SDLK_w, true);
    Advance(1.0);
    Key(SDLK_w, false);
    Step(2);
    EXPECT_GT(character->transform().position().z - start.z, 3);

    // A drag on the right of the window turns the view onto the chair; a click there picks it.
    LookAt(Centre(*chair));
    ASSERT_EQ(Targeted(), handle);
    Click(LookSide());
    ASSERT_EQ(Carried(), chair);

    // Its preview follows the view onto clear floor; the place button puts it down.
    LookAt(view->transform().position() + Vector3{-3, -0.9f, 3});
    Step(5);
    Click(CentreOf("Canvas/FPSModePanel/PlacementButtons/PlaceButton"));
    EXPECT_EQ(Carried(), nullptr);

    // The sell-tool button takes the tool out (the click is the button's, not an interact);
    // a click on the chair then sells it for 15 % of $120.
    const long long cashBefore = PlayerDataManager::instance->playerData->playerCash;
    GamePurchaseHost().GrantSellMachine();
    Step();
    Click(CentreOf("Canvas/FPSModePanel/SellToolButton"));
    ASSERT_NE(GameController::instance->currentPickedTool.Get(), nullptr);
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cashBefore);
    LookAt(Centre(*chair));
    ASSERT_EQ(Targeted(), handle);
    Click(LookSide());
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash - cashBefore, 18);
    EXPECT_FALSE(chair->activeSelf());

    // The window loses focus: the game saves.
    const std::filesystem::path save = SerializationManager::FilePath("AllGameData");
    std::filesystem::remove(save);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Step(3);
    EXPECT_TRUE(std::filesystem::exists(save));
}

// The reach a player meets in the window: walked up with W from a few sides (the view turned
// by mouse drags, as a player turns it), a poster and an item answer from 2.5 m and not from 5.
TEST_F(DesktopPlayTest, WalkedUpToInTheWindowAPosterAndAnItemAnswerFromTwoAndAHalfMetres) {
    auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}; };
    const Vector3 room = flat(character->transform().position());
    for (const char* path : {"BusinessFloor/PromoBoards/OrliskBoard", "BusinessFloor/Items/Wooden Chair"}) {
        GameObject* target = runtime->Find(path);
        ASSERT_NE(target, nullptr) << path;
        Collider* solid = target->GetComponent<Collider>();
        ASSERT_NE(solid, nullptr);
        const Vector3 aim = solid->transform().TransformPoint(solid->center);
        for (float side : {-35.0f, 0.0f, 35.0f}) {
            SCOPED_TRACE(std::string(path) + " from " + std::to_string(side) + " degrees");
            const Vector3 out = Quaternion::AngleAxis(side, Vector3::Up()) * (room - flat(aim)).Normalized();
            character->GetComponent<physics::CharacterMotor>()->SetPositionAndRotation(flat(aim) + out * 6,
                                                                                       Quaternion::Identity());
            Step(60);
            LookAt(aim);
            EXPECT_NE(InteractableObjects::FindOn(*target), Targeted()) << "not from 6 m";
            // W until about 3 m across the floor (the walk coasts on a little after the key).
            Key(SDLK_w, true);
            for (int frame = 0;
                 frame < 300 && Vector3::Distance(flat(character->transform().position()), flat(aim)) > 2.9f; ++frame)
                Step();
            Key(SDLK_w, false);
            Step(30);
            const float distance = Vector3::Distance(flat(character->transform().position()), flat(aim));
            EXPECT_LT(distance, 3.0f);
            EXPECT_GT(distance, 2.4f);
            LookAt(aim);
            EXPECT_EQ(Targeted(), InteractableObjects::FindOn(*target)) << "at " << distance << " m";
        }
    }
}

TEST_F(DesktopPlayTest, ALockedMouseLooksWithItsMovesAndClicksAtTheCrosshair) {
    GameObject* chair = runtime->Find("BusinessFloor/Items/Wooden Chair");
    ASSERT_NE(chair, nullptr);
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    right.type = SDL_MOUSEBUTTONUP;
    Push(right);
    Step(2);
    if (!SDL_GetRelativeMouseMode()) GTEST_SKIP() << "this video driver cannot lock the mouse";

    // Moves turn the view; the view stops when the mouse rests.
    auto yaw = [&] { return engine::YawDegrees(view->transform().forward()); };
    const float before = yaw();
    for (int i = 0; i < 5; ++i) {
        RelativeMove(20, 0);
        Step();
    }
    Step(3);
    const float turned = yaw();
    EXPECT_GT(turned - before, 1.0f);
    Step(5);
    EXPECT_FLOAT_EQ(yaw(), turned);

    // Walked up to the chair and aimed at it, a left click picks it: it taps at the crosshair.
    Key(SDLK_w, true);
    Advance(1.0);
    Key(SDLK_w, false);
    Step(2);
    LookAtLocked(Centre(*chair));
    ASSERT_EQ(Targeted(), chair->GetComponent<PlacedItem>());
    EXPECT_EQ(Carried(), nullptr) << "a flick of the view is no tap";
    Button(true, {0, 0});
    Button(false, {0, 0});
    Step(3);
    EXPECT_EQ(Carried(), chair);
}

TEST_F(DesktopPlayTest, StartEngineByMouseThenTheKeysDriveSteerSwitchTheViewAndTiltAndTheWheelTurnsByDrag) {
    auto* controller = VehicleController::instance;
    ASSERT_TRUE(controller && controller->currentCarController);
    vehicle::CarController& truck = *controller->currentCarController;
    Click(CentreOf("Canvas/DrivingHUD/EngineStartButton"));
    Advance(1);
    ASSERT_TRUE(controller->isDriving);

    // W drives on; A turns left; S brakes.
    Key(SDLK_w, true);
    Advance(3);
    EXPECT_GT(truck.speed(), 15);
    const float heading = engine::YawDegrees(truck.transform().forward());
    Key(SDLK_a, true);
    Advance(1);
    Key(SDLK_a, false);
    Key(SDLK_w, false);
    EXPECT_LT(engine::WrapDegrees(engine::YawDegrees(truck.transform().forward()) - heading), -5);
    const float rolling = truck.speed();
    Key(SDLK_s, true);
    Advance(1.5);
    Key(SDLK_s, false);
    Step(2);
    EXPECT_LT(truck.speed(), rolling / 2);

    // C goes to the hood and back.
    auto* camera = controller->drivingCamera.Get();
    Key(SDLK_c, true);
    Key(SDLK_c, false);
    Step(3);
    EXPECT_EQ(camera->cameraMode, vehicle::VehicleCamera::CameraMode::FPS);
    Key(SDLK_c, true);
    Key(SDLK_c, false);
    Step(3);
    EXPECT_EQ(camera->cameraMode, vehicle::VehicleCamera::CameraMode::TPS);

    // The on-screen wheel (the first game's layout) turns under a mouse drag round its rim.
    const std::string wheel = "Canvas/DrivingHUD/VehicleControllerPanel/SteeringWheel/Wheel";
    Vector2 centre = CentreOf(wheel);
    Button(true, centre + Vector2{0, -80});
    Step();
    Move(centre + Vector2{60, -60});
    Step();
    Move(centre + Vector2{80, 0});
    Step(2);
    EXPECT_GT(vehicle::VehicleKit::instance->controls.wheel, 0.3f);
    Button(false, centre + Vector2{80, 0});
    Step(2);

    // With TILT chosen, E held tilts the "phone" right and the truck steers right.
    Click(CentreOf("Canvas/FPSModePanel/PauseButton"));
    Click(CentreOf("Canvas/PausePanel/SettingsButton"));
    Click(CentreOf("Canvas/PausePanel/SettingPanel/DrivingControls/TiltButton"));
    Click(CentreOf("Canvas/PausePanel/CloseButton"));
    Key(SDLK_e, true);
    Advance(1);
    EXPECT_GT(truck.steerInput, 0.4f);
    Key(SDLK_e, false);
    Advance(1);
    EXPECT_NEAR(truck.steerInput, 0, 0.05f);
}

}  // namespace
