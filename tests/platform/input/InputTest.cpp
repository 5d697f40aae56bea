/*
 * Injects keys, buttons and touches and checks what game code sees of them frame by frame, first
 * through Input and then through the on-screen joystick and touch pad. An injected event waits
 * until the next Step, so the tests inject, step and then look. An event that would hide an
 * earlier one of the same key or finger is held back for a further frame. Input is reached through
 * static calls, while the InputSystem that serves it is made and dropped with each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchPad.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using namespace engine::input;

namespace {

class InputTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // The base comes first because it provides the runtime that InputSystem is built on;
        // TearDown goes the other way round.
        HeadlessFixture::SetUp();
        input = std::make_unique<InputSystem>(*runtime);
        // Control areas are fractions of the screen, so this size settles which pixels belong to
        // which control.
        Input::SetScreenSize({1000, 500});
    }
    void TearDown() override {
        input.reset();
        HeadlessFixture::TearDown();
    }
    void Touch(int finger, TouchPhase phase, Vector2 at) { Input::InjectTouch(finger, phase, at); }
    // The finger must be part of the current frame: the pointer is dereferenced without a check.
    TouchPhase PhaseOf(int finger) { return Input::FindTouch(finger)->phase; }

    std::unique_ptr<InputSystem> input;
};

TEST_F(InputTest, KeysAndButtonsAreDownAndUpForOneFrameOnly) {
    Input::InjectKey(KeyCode::Space, true);
    Input::InjectMouseButton(0, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectKey(KeyCode::Space, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));

    // A tap injected within one frame is still seen: down in one frame, up in the next.
    Input::InjectKey(KeyCode::C, true);
    Input::InjectKey(KeyCode::C, false);
    // J comes after the release of C, which is being held back, so it waits too: C goes down in
    // the first frame, then C goes up and J goes down in the second.
    Input::InjectKey(KeyCode::J, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::C));
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::C));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::J)) << "later events keep their order behind the waiting one";
    EXPECT_EQ(KeyFromName("UpArrow"), KeyCode::UpArrow);
    EXPECT_EQ(KeyFromName("Nope"), KeyCode::None);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesFrameByFrame) {
    Touch(7, TouchPhase::Began, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(PhaseOf(7), TouchPhase::Began);
    Step();
    EXPECT_EQ(PhaseOf(7), TouchPhase::Stationary);
    // From (100, 100) the two moves lead through (110, 95) to (130, 90), so the frame's delta is
    // (30, -10) and not just the last part of it.
    Touch(7, TouchPhase::Moved, {110, 95});
    Touch(7, TouchPhase::Moved, {130, 90});
    Touch(8, TouchPhase::Began, {600, 300});
    Step();
    EXPECT_EQ(PhaseOf(7), TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(7)->deltaPosition, (Vector2{30, -10})) << "moves within a frame add up";
    // GetTouch takes a position in the list, not a finger id: finger 8 landed second, so it is at
    // 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 8);
    Touch(7, TouchPhase::Ended, {130, 90});
    Touch(8, TouchPhase::Canceled, {600, 300});
    Step();
    EXPECT_EQ(PhaseOf(7), TouchPhase::Ended);
    EXPECT_EQ(PhaseOf(8), TouchPhase::Canceled);
    // A touch that ended or was cancelled is listed for one frame and gone in the next.
    Step();
    EXPECT_EQ(Input::touchCount(), 0);

    // A quick tap: its Began and its Ended each get a frame.
    Touch(9, TouchPhase::Began, {5, 5});
    Touch(9, TouchPhase::Ended, {5, 5});
    Step();
    EXPECT_EQ(PhaseOf(9), TouchPhase::Began);
    Step();
    EXPECT_EQ(PhaseOf(9), TouchPhase::Ended);

    // A flick within one frame begins where it landed; its move comes in the next frame.
    Touch(10, TouchPhase::Began, {50, 50});
    Touch(10, TouchPhase::Moved, {90, 50});
    Touch(10, TouchPhase::Ended, {90, 50});
    Step();
    EXPECT_EQ(PhaseOf(10), TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(10)->position, (Vector2{50, 50}));
    Step();
    // The move and the release share this frame: the phase is Ended, and the delta still carries
    // the move from 50 to 90.
    EXPECT_EQ(PhaseOf(10), TouchPhase::Ended);
    EXPECT_EQ(Input::FindTouch(10)->deltaPosition, (Vector2{40, 0}));
}

// Puts both controls on one object, the joystick on the left half of the screen (x 0 to 500) and
// the pad on the right half. Touches at x 200 therefore belong to the joystick and those at 700 to
// the pad.
class ControlsTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        GameObject* hud = runtime->CreateObject("Controls");
        joystick = hud->AddComponent<FloatingJoystick>();
        joystick->area = {0, 0, 0.5f, 1};
        joystick->handleRange = 100;
        joystick->deadZone = 0.2f;
        pad = hud->AddComponent<TouchPad>();
        pad->area = {0.5f, 0, 0.5f, 1};
        pad->sensitivity = 2;
    }
    FloatingJoystick* joystick = nullptr;
    TouchPad* pad = nullptr;
};

TEST_F(ControlsTest, JoystickAxesFollowTheDragFromWhereTheFingerLanded) {
    Touch(1, TouchPhase::Began, {200, 200});
    Step();
    EXPECT_TRUE(joystick->pressed());
    EXPECT_EQ(joystick->origin(), (Vector2{200, 200}));
    struct Case {
        Vector2 finger;
        float horizontal, vertical;
    };
    // The drag is divided by the range of 100: 50 pixels give 0.5, and 200 are capped at 1. (100,
    // 100) is 141 pixels away, so it is shortened to length 1, or -0.7071 on each axis. (215, 190)
    // is 18 pixels away, and 0.18 lies within the dead zone of 0.2.
    for (Case c : {Case{{250, 200}, 0.5f, 0}, Case{{200, 400}, 0, 1}, Case{{100, 100}, -0.7071f, -0.7071f},
                   Case{{215, 190}, 0, 0}}) {
        Touch(1, TouchPhase::Moved, c.finger);
        Step();
        EXPECT_NEAR(joystick->Horizontal(), c.horizontal, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(joystick->Vertical(), c.vertical, 1e-3f) << c.finger.x << "," << c.finger.y;
    }
    Touch(1, TouchPhase::Moved, {300, 200});
    Step();
    // Takes effect at once, with no Step in between, although the finger is still down.
    joystick->ForceRelease();
    EXPECT_EQ(joystick->Direction(), (Vector2{}));
    Touch(1, TouchPhase::Moved, {300, 300});
    Step();
    EXPECT_EQ(joystick->Direction(), (Vector2{})) << "the released finger is not picked up again";
    Touch(1, TouchPhase::Ended, {300, 300});
    // x 800 is in the pad's half, so the joystick must stay free even though its own finger has
    // just been lifted.
    Touch(2, TouchPhase::Began, {800, 200});
    Step();
    EXPECT_FALSE(joystick->pressed()) << "a touch outside its area";

    Input::InjectKey(KeyCode::W, true);
    Step();
    EXPECT_EQ(joystick->Vertical(), 1) << "keyboard steers it when no finger does";
}

TEST_F(ControlsTest, TouchPadGivesTheDragOfEachFrameUntilReleased) {
    Touch(3, TouchPhase::Began, {700, 100});
    Step();
    EXPECT_TRUE(pad->pressed());
    // Landing is not a drag, so the axis starts at zero.
    EXPECT_EQ(pad->axis(), (Vector2{}));
    Touch(3, TouchPhase::Moved, {730, 90});
    Step();
    // The drag of (30, -10) times the sensitivity of 2.
    EXPECT_EQ(pad->axis(), (Vector2{60, -20}));
    // The pad also publishes its axis under this name, so both ways of reading it have to agree.
    EXPECT_EQ(Input::GetVirtualAxis("Touchpad"), (Vector2{60, -20}));
    Step();
    EXPECT_EQ(pad->axis(), (Vector2{})) << "a finger at rest turns nothing";

    pad->ForceRelease();
    // Finger 3 is still down and would give 60 if the pad had kept hold of it.
    Touch(3, TouchPhase::Moved, {760, 90});
    Step();
    EXPECT_EQ(Input::GetVirtualAxis("Touchpad"), (Vector2{}));
    Touch(3, TouchPhase::Ended, {760, 90});
    Step();

    // An inactive pad takes no finger, so neither the landing nor the drag reaches its axis.
    pad->isActive = false;
    Touch(4, TouchPhase::Began, {700, 100});
    Step();
    Touch(4, TouchPhase::Moved, {720, 100});
    Step();
    EXPECT_FALSE(pad->pressed());
    EXPECT_EQ(pad->axis(), (Vector2{}));

    // One finger drives one control, even where their areas overlap.
    pad->isActive = true;
    // Now the pad covers the joystick's half as well, so (100, 100) lies in both areas.
    pad->area = {0, 0, 1, 1};
    Touch(5, TouchPhase::Began, {100, 100});
    Step();
    EXPECT_TRUE(joystick->pressed());
    EXPECT_FALSE(pad->pressed());
}

// A finger that came down on a list or a slider is the UI's: neither control takes it, on
// either side; once lifted, the same finger may drive a control again.
TEST_F(ControlsTest, AFingerLeftToTheUiDrivesNoControl) {
    for (Vector2 at : {Vector2{200, 200}, Vector2{700, 200}}) {
        // The finger has to be marked before the Step in which it lands, since that is when a
        // control would take it.
        OnScreenControl::LeaveToUi(6);
        Touch(6, TouchPhase::Began, at);
        Step();
        Touch(6, TouchPhase::Moved, at + Vector2{40, 0});
        Step();
        EXPECT_FALSE(joystick->pressed()) << at.x;
        EXPECT_FALSE(pad->pressed()) << at.x;
        EXPECT_EQ(pad->axis(), (Vector2{}));
        Touch(6, TouchPhase::Ended, at + Vector2{40, 0});
        Step();
    }
    // Not marked this time: lifting the finger ended the earlier mark, so the pad takes it.
    Touch(6, TouchPhase::Began, {700, 200});
    Step();
    EXPECT_TRUE(pad->pressed());
}

}  // namespace
