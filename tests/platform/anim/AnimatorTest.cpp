/*
 * Plays a small test scene in frames of 1/16 s and checks which state the animator is in, which
 * events fire and at what time. The timeline's events call methods of a probe component, which
 * writes each call to one shared list. Tests set parameters, step the clock, then compare that
 * list and the animator's own history with the expected order. Parameters set between frames act
 * on the next step, while Play acts at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/runtime/Registry.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using namespace engine::anim;

namespace {

// Shared by all probes and tests in this file, so SetUp has to clear it.
std::vector<std::string> calls;  // "label:what@time"

class AnimProbe : public Component {
public:
    std::string label;
    MOTEL_FIELDS(AnimProbe, FIELD(label))
    void Note(const std::string& what) { calls.push_back(label + ":" + what + "@" + std::to_string(Time::time())); }
    // Notes no time, unlike Note, so its entries are compared by label and number alone.
    void Count(int n) { calls.push_back(label + ":count" + std::to_string(n)); }
};

}  // namespace

// Stands between two halves of the unnamed namespace, at file scope. Both methods are listed here
// because no code in the tests calls them directly; the events do.
MOTEL_REGISTER_COMPONENT(AnimProbe, MOTEL_METHOD(AnimProbe, Note), MOTEL_METHOD(AnimProbe, Count));

namespace {

class AnimatorTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp so that it is already in place there; the scene path below
        // starts from this folder.
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
        calls.clear();
        backend->frameTime = 0.0625f;  // exact in binary, so event times are exact sums of frames
        ASSERT_TRUE(LoadScene("tests/platform/anim/anim_scene.json"));
        animator = runtime->Find("Truck")->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
    }
    // Lists the states in the order they were entered, the starting one included, and leaves out
    // the parameter records.
    std::vector<std::string> States() const {
        std::vector<std::string> out;
        for (const AnimatorRecord& r : animator->history())
            if (r.kind == AnimatorRecord::Kind::State) out.push_back(r.name);
        return out;
    }
    // Uses the same to_string as the probe, so times match as text: 0.3125 becomes "0.312500" on
    // both sides.
    static std::string At(const std::string& who, double t) { return who + "@" + std::to_string(t); }

    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EventsCallTheirMethodsAtTheirTimes) {
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->SetInteger("AnimationState", 1);
    Step();  // Idle takes the transition: Open begins at 0.0625
    ASSERT_EQ(animator->currentState(), "Open");
    // Put back to 0 while Open plays, or Idle would take the same transition again on its return.
    animator->SetInteger("AnimationState", 0);
    Step(3);
    EXPECT_TRUE(calls.empty());
    Step();  // 0.25 into Open
    EXPECT_EQ(calls, (std::vector<std::string>{At("door:opened", 0.3125)}));
    Step(4);  // the end: the event at 0.5 on the animator's own object, then back to Idle
    EXPECT_EQ(calls.back(), "truck:count2");
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Open", "Idle"}));
    // Open began at 0.0625 and lasts 0.5, so Idle returns at 0.5625, the ninth frame.
    EXPECT_EQ(animator->history().back().time, 0.5625);
}

TEST_F(AnimatorTest, RunsOnScaledTime) {
    // Each frame now counts 0.03125 s: 15 frames make 0.46875, just short of the tick, and the
    // 16th reaches 0.5.
    Time::SetTimeScale(0.5f);
    Step(15);  // the Idle tick at 0.5 s needs 16 frames at half speed
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{At("truck:tick", 0.5)}));
}

TEST_F(AnimatorTest, LoopingStateRepeatsItsEvents) {
    Advance(3.0);
    // One tick per pass of one second, each at 0.5 into its pass, with no drift from loop to loop.
    EXPECT_EQ(calls, (std::vector<std::string>{At("truck:tick", 0.5), At("truck:tick", 1.5), At("truck:tick", 2.5)}));
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TriggerStartsATransitionOnceAndTheStateEndLeadsBack) {
    animator->SetTrigger("wave");
    Step();
    EXPECT_EQ(animator->currentState(), "Wave");
    Step();  // the event at 0 fires on the first frame in the state
    // Wave is entered at 0.0625, but its event at 0 waits for the next frame, hence 0.125.
    EXPECT_EQ(calls, (std::vector<std::string>{At("truck:wave", 0.125)}));
    Advance(2.0);
    EXPECT_EQ(animator->currentState(), "Idle");
    Step(4);  // the trigger was used up: no second wave
    EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Wave", "Idle"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsWinAndPlayJumps) {
    // Both changes are ready for the same frame; the any-state transition to Closed must be taken
    // before the one from Idle to Wave.
    animator->SetTrigger("wave");
    animator->SetBool("shut", true);
    Step();
    EXPECT_EQ(animator->currentState(), "Closed");
    Step(20);  // a bool stays true, but any-state never re-enters the current state
    EXPECT_EQ(States(), (std::vector<std::string>{"Idle", "Closed"}));

    animator->Play("Open");
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    LogCapture log;
    // An unknown name only logs a warning and leaves the current state playing.
    animator->Play("Nowhere");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no state Nowhere"));
    EXPECT_EQ(animator->currentState(), "Open");
}

// No frame is stepped: each change enters the history as it is made, with its value as text.
TEST_F(AnimatorTest, RecordsParameterChanges) {
    animator->SetInteger("fade", 1);
    animator->SetBool("Display", false);
    animator->SetFloat("speed", 0.5f);
    animator->SetTrigger("wave");
    std::vector<std::string> got;
    for (const AnimatorRecord& r : animator->history())
        if (r.kind == AnimatorRecord::Kind::Parameter) got.push_back(r.name + "=" + r.value);
    EXPECT_EQ(got, (std::vector<std::string>{"fade=1", "Display=false", "speed=0.5", "wave=trigger"}));
    EXPECT_EQ(animator->GetInteger("fade"), 1);
    EXPECT_FALSE(animator->GetBool("Display"));
    // A parameter that was never set reads as 0.
    EXPECT_EQ(animator->GetInteger("never set"), 0);
}

TEST_F(AnimatorTest, MissingTimelineWarnsAndLeavesTheAnimatorInert) {
    // Capture starts first because the warning comes while the component is being added.
    LogCapture log;
    auto* lone = runtime->CreateObject("Lone")->AddComponent<Animator>();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no timeline"));
    lone->SetInteger("AnimationState", 2);
    lone->Play("Open");
    Step();
    EXPECT_EQ(lone->currentState(), "");
    // Without a timeline the parameters are still stored, though no state is ever entered.
    EXPECT_EQ(lone->GetInteger("AnimationState"), 2);
}

}  // namespace
