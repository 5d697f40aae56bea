/*
 * Drives the first-person controls through injected touches and keys, and reads the results from
 * the character, its capsule and the view. Input takes effect when frames are stepped, so each
 * test injects, steps or advances, and only then checks. The tests cover looking and walking,
 * footsteps, crouching, jumping, the control switchboard, the tap that interacts, and the glide to
 * the counter. SetUp waits until the controls are switched on, as input given earlier would reach
 * controls that are still off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../FloorFixture.h"
#include "floor/controls/Camerafollow.h"
#include "floor/controls/Charactercontroller.h"
#include "floor/controls/Controllerinputmanager.h"
#include "floor/controls/Controlsmanager.h"
#include "floor/controls/EnvInteract.h"
#include "floor/controls/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/CapsuleCollider.h"

using namespace engine;
using input::Input;
using input::TouchPhase;

namespace {

// Degrees of turn for each pixel of drag. Tests divide an angle by it to get the length of a
// swipe.
constexpr float kLookSensitivity = 0.15f;  // the rig's touch pad

class FirstPersonControlsTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        Advance(0.3);  // the controls come on 0.2 s after start-up
    }
    float Yaw(Vector3 forward) const { return engine::YawDegrees(forward); }
};

TEST_F(FirstPersonControlsTest, TheLookPadTurnsTheViewAndTheJoystickWalksWhereItLooks) {
    Vector3 start = character->transform().position();
    // 90 / 0.15 = 600 pixels of drag.
    Swipe({90 / kLookSensitivity, 0});  // 90° to the right
    EXPECT_NEAR(Yaw(view->transform().forward()), 90, 0.5f);
    // The view has turned already, while the body is given a second to come round. The walk below
    // starts after that, so it runs straight along +x.
    Advance(1);
    EXPECT_NEAR(Yaw(character->transform().forward()), 90, 1) << "the body turns to the view";

    // The stick is pushed forward, which after the turn means +x. One second at 4 m/s gives 4 m,
    // and the 0.4 m of slack leaves room for getting up to speed.
    HoldJoystick({0, 1}, 1.0);
    Vector3 moved = character->transform().position() - start;
    EXPECT_NEAR(moved.x, 4, 0.4f) << "about a second at the rig's 4 m/s";
    EXPECT_NEAR(moved.z, 0, 0.05f);
    EXPECT_NEAR(moved.y, 0, 0.02f) << "on the ground";
    Vector3 eye = character->transform().position() + Vector3{0, 1.6f, 0};
    EXPECT_NEAR(Vector3::Distance(view->transform().position(), eye), 0, 0.01f) << "first person: no distance";

    // Pitch: a long drag down looks down no further than the limit.
    Swipe({0, 2000});
    // The drag is far longer than the pitch range needs, so the clamp and not the length of the
    // swipe decides the angle.
    EXPECT_NEAR(view->targetVerticalAngle(), -80, 1e-3f);
    EXPECT_NEAR(view->transform().forward().y, std::sin(80 * 3.14159265f / 180), 1e-3f);
}

TEST_F(FirstPersonControlsTest, FootstepsAlternateWhileWalkingAndStopWhenTheStickRests) {
    auto* steps = character->GetComponent<Controllerinputmanager>();
    steps->footstep1 = "sounds/StepA.wav";
    steps->footstep2 = "sounds/StepB.wav";
    // A short interval keeps the test quick. The holds of 0.21 s and 0.25 s are each a little
    // longer than 0.2 s, so each one takes in a step, and the second must bring the other clip.
    steps->footstepInterval = 0.2f;
    auto* source = character->GetComponent<AudioSource>();
    HoldJoystick({0, 1}, 0.21);
    EXPECT_EQ(source->clip, "sounds/StepA.wav");
    HoldJoystick({0, 1}, 0.25);
    EXPECT_EQ(source->clip, "sounds/StepB.wav");
    // HoldJoystick has ended, so these frames run with the stick at rest.
    Step(2);
    EXPECT_FALSE(source->isPlaying()) << "the stick at rest stops the steps";
    EXPECT_FALSE(steps->isWalking);
}

TEST_F(FirstPersonControlsTest, CrouchingStandsUpOnlyWhereThereIsRoom) {
    auto* controller = character->GetComponent<Charactercontroller>();
    auto* capsule = character->GetComponent<physics::CapsuleCollider>();
    // Taken before moving, so that the beam is placed relative to where the character stands. Its
    // underside is at 1.6 - 0.2 = 1.4 m: a capsule of height 1 fits below, one of height 2 does
    // not. It reaches from 1.5 m to 2.5 m ahead.
    Vector3 feet = character->transform().position();
    // A low beam just over a crouched head, beside the character.
    Box("Beam", feet + Vector3{0, 1.6f, 2}, {3, 0.4f, 1}, "", 8);
    Input::InjectKey(input::KeyCode::C, true);
    Step(2);
    EXPECT_TRUE(controller->IsCrouching());
    EXPECT_NEAR(capsule->height, 1, 1e-5f);
    HoldJoystick({0, 1}, 0.45);  // under the beam
    // The key is let go under the beam, so the wish to stand up is there from now on and only the
    // missing room holds it back.
    Input::InjectKey(input::KeyCode::C, false);
    Step(3);
    EXPECT_TRUE(controller->IsCrouching()) << "no room to stand under the beam";
    HoldJoystick({0, 1}, 0.6);  // out from under it
    Step(2);
    // No key was touched since the release: the character stands up by itself once there is room.
    EXPECT_FALSE(controller->IsCrouching());
    EXPECT_NEAR(capsule->height, 2, 1e-5f);
}

TEST_F(FirstPersonControlsTest, AJumpLeavesTheGroundOnlyFromTheGround) {
    // Press and release come with no frame between them, so the jump must not depend on the key
    // still being down when the frame runs.
    Input::InjectKey(input::KeyCode::Space, true);
    Input::InjectKey(input::KeyCode::Space, false);
    float top = 0;
    // Thirty frames are half a second. The highest point is kept because the character may be on
    // its way down again by the last frame.
    for (int i = 0; i < 30; ++i) {
        Step();
        top = std::max(top, character->transform().position().y);
    }
    EXPECT_GT(top, 0.4f);
    // Asked for in the air, it is dropped rather than kept for the landing.
    Input::InjectKey(input::KeyCode::Space, true);
    Input::InjectKey(input::KeyCode::Space, false);
    Step(3);
    float peak = 0;
    Advance(1.5);
    for (int i = 0; i < 30; ++i) {
        Step();
        peak = std::max(peak, character->transform().position().y);
    }
    EXPECT_LT(peak, 0.01f);
}

TEST_F(FirstPersonControlsTest, TheSwitchboardReleasesTheControlsAndTeleports) {
    auto* manager = Controlsmanager::instance;
    ASSERT_NE(manager, nullptr);
    auto* pad = runtime->Find("Canvas/TouchControls/TouchPad")->GetComponent<input::TouchPad>();
    auto* joystick = runtime->Find("Canvas/TouchControls/Joystick")->GetComponent<input::FloatingJoystick>();
    EXPECT_TRUE(pad->isActive);
    EXPECT_TRUE(runtime->Find("Canvas/TouchControls/Crosshair")->activeSelf());

    // One finger on each side of the screen, so that both the stick and the look pad are held when
    // the controls are stopped.
    Input::InjectTouch(1, TouchPhase::Began, {0.2f * Screen().x, 0.3f * Screen().y});
    Input::InjectTouch(2, TouchPhase::Began, LookSide());
    Step();
    ASSERT_TRUE(joystick->pressed());
    ASSERT_TRUE(pad->pressed());
    // Neither finger is lifted: both controls must let go although their touches are still down.
    manager->StopMovementAndRotation();
    EXPECT_FALSE(joystick->pressed());
    EXPECT_FALSE(pad->pressed());

    // One call switches the touch controls off and sets the walking speed. MovePlayer then brings
    // back the speed of 4.
    manager->ActivateControls(false, 1.5f);
    EXPECT_FALSE(pad->isActive);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_EQ(character->GetComponent<Charactercontroller>()->MaxStableMoveSpeed, 1.5f);
    manager->MovePlayer();
    EXPECT_EQ(character->GetComponent<Charactercontroller>()->MaxStableMoveSpeed, 4) << "the rig's speed";

    // The most recent collider added is the one taken out.
    auto* first = Box("First", {40, 0, 40}, {1, 1, 1})->GetComponent<physics::BoxCollider>();
    auto* second = Box("Second", {42, 0, 40}, {1, 1, 1})->GetComponent<physics::BoxCollider>();
    manager->AddToIgnoreCollision(first);
    manager->AddToIgnoreCollision(second);
    manager->RemoveItemToIgnoreCollision();
    auto& ignored = character->GetComponent<Charactercontroller>()->IgnoredColliders;
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].Get(), first);

    // The tool button: held from ApplyTool until PointerUp.
    auto* tools = manager->gameObject().AddComponent<anim::Animator>();
    // The manager is given an animator of the test's own, so the Apply flag can be read back
    // directly.
    manager->anim = tools;
    manager->ApplyTool();
    EXPECT_TRUE(tools->GetBool("Apply"));
    // The release has to come before the second press, which would otherwise find the button still
    // held.
    manager->PointerUp();
    EXPECT_FALSE(manager->isButtonDown);
    manager->ApplyTool();
    EXPECT_TRUE(tools->GetBool("Apply")) << "a second press applies again";

    GameObject* spot = runtime->CreateObject("Spot");
    spot->transform().localPosition = {5, 0, 5};
    // The spot is turned by 45° so that a copied rotation would show. The character takes over the
    // position only and ends facing straight ahead.
    spot->transform().localRotation = Quaternion::AngleAxis(45, Vector3::Up());
    manager->ChangePlayerPosition(&spot->transform());
    EXPECT_EQ(character->transform().position(), (Vector3{5, 0, 5}));
    EXPECT_EQ(character->transform().rotation(), Quaternion::Identity());
}

TEST_F(FirstPersonControlsTest, OnlyAQuickStillTapOnTheLookSideIsTheInteractAction) {
    CountingInteractable* target = Target("Target", {0, 0, 0});
    auto* env = EnvInteract::instance;
    ASSERT_NE(env, nullptr);
    // Keep the target under the crosshair.
    target->transform().SetPosition(view->transform().position() + view->transform().forward() * 2);
    Step();
    Vector2 at = LookSide();
    struct Case {
        const char* name;
        double hold;
        Vector2 slide;
        bool interacts;
    };
    // The limits lie between neighbouring rows. A tap held for half a second is too long, and a
    // slide of 0.25 pixels is too far while 0.2 still passes.
    const Case cases[] = {
        {"quick still tap", 0, {0, 0}, true},
        {"held half a second", 0.5, {0, 0}, false},
        {"slid a quarter pixel", 0, {0.25f, 0}, false},
        {"slid a little less", 0, {0.2f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The target's count runs on through all rows, so each row compares with its own starting
        // value.
        int before = target->interactCount;
        Input::InjectTouch(3, TouchPhase::Began, at);
        Step();
        if (c.hold > 0) Advance(c.hold);
        Input::InjectTouch(3, TouchPhase::Ended, at + c.slide);
        Step();
        EXPECT_EQ(target->interactCount - before, c.interacts ? 1 : 0);
        // The view may have turned by the slide; aim again.
        target->transform().SetPosition(view->transform().position() + view->transform().forward() * 2);
        Step();
    }

    // A second finger while one is down is not tracked, and its release is no tap.
    int before = target->interactCount;
    Input::InjectTouch(3, TouchPhase::Began, at);
    Step();
    // Finger 4 goes down and up quickly without sliding, so on its own it would pass as a tap.
    // Only finger 3, still down, rules it out.
    Input::InjectTouch(4, TouchPhase::Began, at + Vector2{100, 0});
    Step();
    Input::InjectTouch(4, TouchPhase::Ended, at + Vector2{100, 0});
    Step();
    EXPECT_EQ(target->interactCount, before);
    Advance(0.6);
    Input::InjectTouch(3, TouchPhase::Ended, at);
    Step();
    EXPECT_EQ(target->interactCount, before) << "the first finger was held too long";

    // A press on a HUD button drawn over the area is the button's, not a tap.
    GameObject* pick = runtime->Find("Canvas/PickButton");
    // The button has to be active to receive the press at all. The touch lies 50 pixels in from
    // the corner, where the button is drawn.
    pick->SetActive(true);
    Input::InjectTouch(5, TouchPhase::Began, {Screen().x - 50, 50});
    Step();
    Input::InjectTouch(5, TouchPhase::Ended, {Screen().x - 50, 50});
    Step();
    // Still compared with the count from before the second finger, so nothing in these last three
    // cases has interacted.
    EXPECT_EQ(target->interactCount, before);
}

TEST_F(FirstPersonControlsTest, TheCounterGlideStopsAtTheCounterView) {
    auto* glide = PlayerController::instance;
    ASSERT_NE(glide, nullptr);
    ASSERT_EQ(glide, character->GetComponent<PlayerController>());
    GameObject* counter = runtime->CreateObject("CounterView");
    counter->transform().localPosition = character->transform().position() + Vector3{3, 0, 0};
    glide->CameraLockAtCounter = counter;
    glide->LockAtCounter();
    // 18 frames at 60 a second make 0.3 s, and 0.3 * 5 = 1.5 m. The counter stands 3 m from the
    // start, so its x less 3 is the starting x and the character is halfway.
    Step(18);  // 0.3 s at 5 m/s
    EXPECT_NEAR(character->transform().position().x - (counter->transform().position().x - 3), 1.5f, 0.1f);
    // The remaining 1.5 m take 0.3 s, so a full second also shows that the glide stops there and
    // does not run past.
    Advance(1);
    EXPECT_FALSE(glide->shouldMove);
    EXPECT_LT(Vector3::Distance(character->transform().position(), counter->transform().position()), 0.1f);
}

}  // namespace
