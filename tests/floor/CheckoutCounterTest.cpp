/*
 * Checks serving at the checkout counter and the flight of single cash notes. The counter tests
 * run in the full gameplay scene and drive the player through the counter's interaction, the
 * character motor and the joystick, then read the result from the shared controllers and the HUD.
 * The note tests need no scene: they create one note in code, give it a destination and step
 * frames. Time moves only through Step, Advance and the gesture helpers, so each check sees the
 * state at a known moment.
 */
#include <gtest/gtest.h>

#include "floor/Animatecurrancy.h"
#include "floor/CounterInteractable.h"
#include "floor/CounterTrigger.h"
#include "floor/FloorFixture.h"
#include "floor/controls/PlayerController.h"

using namespace engine;

namespace {

// The checkout counter in the gameplay scene, where it stands.
class CheckoutCounterTest : public FloorFixture {
protected:
    void LoadFloor() override { LoadGameplay(); }
    CounterInteractable* Counter() {
        GameObject* go = runtime->Find("BusinessFloor/CheckoutCounter/Counter");
        return go ? go->GetComponent<CounterInteractable>() : nullptr;
    }
    Vector3 CounterView() { return runtime->Find("BusinessFloor/CheckoutCounter/CounterView")->transform().position(); }
};

// Covers the whole visit: the hover prompt, the glide from 3 m to the side, the turn to the
// counter's facing, and walking away again.
TEST_F(CheckoutCounterTest, EmptyHandsGlideBehindTheCounterFacingItsWay) {
    CounterInteractable* counter = Counter();
    ASSERT_NE(counter, nullptr);
    counter->OnHoverItems();
    EXPECT_EQ(HoverText(), "Tap To Serve Customers!");
    EXPECT_TRUE(UIController::instance->pickButton->activeSelf());

    // The glide goes through the counter, which would stop a walking player at its front.
    character->GetComponent<physics::CharacterMotor>()->SetPositionAndRotation(CounterView() + Vector3{3, 0, 0},
                                                                               Quaternion::Identity());
    counter->OnInteract();
    Advance(1.5);
    // Ordinary movement stays off after the glide, yet the motor must be enabled, because the
    // joystick walk below depends on it.
    EXPECT_FALSE(PlayerController::instance->shouldMove);
    EXPECT_LT(Vector3::Distance(character->transform().position(), CounterView()), 0.15f);
    EXPECT_TRUE(character->GetComponent<physics::CharacterMotor>()->enabled());
    // For unit vectors a dot product above 0.99 means the view is within about 8 degrees of the
    // counter's direction.
    Vector3 facing = runtime->Find("BusinessFloor/CheckoutCounter/CounterView")->transform().forward();
    EXPECT_GT(Vector3::Dot(view->PlanarDirection, facing), 0.99f);
    // Standing there, the player still walks off on the joystick (back, away from the counter).
    Vector3 before = character->transform().position();
    HoldJoystick({0, -1}, 0.5);
    EXPECT_GT(Vector3::Distance(character->transform().position(), before), 0.5f);
}

TEST_F(CheckoutCounterTest, TheServingAreaKnowsWhenThePlayerStandsInIt) {
    GameObject* area = runtime->Find("BusinessFloor/CheckoutCounter/ServingArea");
    ASSERT_NE(area, nullptr);
    auto* trigger = area->GetComponent<CounterTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto* motor = character->GetComponent<physics::CharacterMotor>();
    Vector3 inside = area->transform().position();
    // The area's own height is dropped so that the player is put at y 0.
    inside.y = 0;
    motor->SetPositionAndRotation(inside, Quaternion::Identity());
    Advance(0.2);
    EXPECT_TRUE(trigger->PlayerInside());
    // The same height, 4 m to the side, so only the horizontal move can end the overlap.
    motor->SetPositionAndRotation(inside + Vector3{4, 0, 0}, Quaternion::Identity());
    Advance(0.2);
    EXPECT_FALSE(trigger->PlayerInside());
}

TEST_F(CheckoutCounterTest, FullHandsAreAskedToDropAndStay) {
    GameObject* gun = runtime->Find("BusinessFloor/ComputerDesk/Paint Gun");
    // Exactly one of the two hand slots is filled in each pass; the same object plays the item
    // first, then the tool.
    for (bool tool : {false, true}) {
        SCOPED_TRACE(tool ? "a tool held" : "an item carried");
        // Cleared in each pass, or the message from the first would satisfy the check in the
        // second.
        UIController::instance->instructionShown.clear();
        Game().currentPicketItem = tool ? nullptr : gun;
        Game().currentPickedTool = tool ? gun : nullptr;
        Vector3 before = character->transform().position();
        Counter()->OnInteract();
        Advance(0.5);
        EXPECT_EQ(UIController::instance->instructionShown, "Drop Item");
        EXPECT_FALSE(PlayerController::instance->shouldMove);
        EXPECT_LT(Vector3::Distance(character->transform().position(), before), 0.05f);
    }
}

// A note flies by the share of the remaining way its speed gives per frame; only the money box
// takes it away.
class CashNoteTest : public HeadlessFixture {
protected:
    Animatecurrancy* Note(float speed) {
        GameObject* go = runtime->CreateObject("Note");
        // The position is set before the component is added, because the note is expected to hold
        // it as moneyBoxPos before any frame has run.
        go->transform().localPosition = {1, 1, 1};
        auto* note = go->AddComponent<Animatecurrancy>();
        note->speed = speed;
        return note;
    }
};

TEST_F(CashNoteTest, TheMoneyBoxTakesANoteAFifthOfASecondAfterItArrives) {
    // At speed 1000 one frame's share is 1000/60, far more than the whole way, so the note arrives
    // in a single step without overshooting x 3.
    Animatecurrancy* note = Note(1000);
    EXPECT_EQ(note->moneyBoxPos, (Vector3{1, 1, 1}));
    // A handle turns false once the object is destroyed, where a plain pointer would be left
    // dangling.
    Handle<GameObject> object = &note->gameObject();
    // Turned by 40 degrees so that the reset to no rotation on arrival can be seen.
    object->transform().localRotation = Quaternion::AngleAxis(40, Vector3::Up());
    note->setCurrenDestination(CurrancyMove::MovetoBox, {3, 1, 1});
    Step();
    EXPECT_EQ(note->moveState, CurrancyMove::Destroy);
    EXPECT_LT(Vector3::Distance(object->transform().position(), {3, 1, 1}), 0.01f);
    EXPECT_EQ(object->transform().rotation(), Quaternion::Identity());
    // After 0.1 s the note is still there; another 0.15 s makes 0.25 s, past the fifth of a
    // second.
    Advance(0.1);
    EXPECT_TRUE(object);
    Advance(0.15);
    EXPECT_FALSE(object);
}

TEST_F(CashNoteTest, ANoteOnItsWayToTheTrayStaysThere) {
    Animatecurrancy* note = Note(2);
    Handle<GameObject> object = &note->gameObject();
    note->setCurrenDestination(CurrancyMove::MovetoTry, {1, 1, 3});
    Step();
    // 2 × 1/60 of the 2 m left.
    EXPECT_NEAR(object->transform().position().z, 1 + 2.0f * 2 / 60, 1e-3f);
    // Each frame leaves 29/30 of the way, so after 300 frames less than a millimetre of the 2 m
    // remains. Arriving this way must not start the removal that the money box causes.
    Advance(5);
    EXPECT_TRUE(object);
    EXPECT_EQ(note->moveState, CurrancyMove::MovetoTry);
    EXPECT_LT(Vector3::Distance(object->transform().position(), {1, 1, 3}), 0.01f);
}

}  // namespace
