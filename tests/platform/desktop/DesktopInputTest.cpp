/*
 * Sends mouse, touch, keyboard and window events through the desktop backend and checks what
 * reaches the game's input, the on-screen controls and the widgets. A test builds its objects,
 * queues events, steps frames and then reads the state; a queued event does nothing until a frame
 * runs. Points are written in UI pixels with y up, and the helpers turn them into SDL's y down.
 * Input is reached through static calls, so it is reset before and after each test to keep held
 * keys from leaking into the next.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "../ui/PixelWidget.h"
#include "RenderFixture.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/TouchPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/JoystickView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

using namespace engine;
using engine::input::Input;
using engine::input::KeyCode;

namespace {

// Keeps the pause calls in order, so a test can compare the whole sequence and also notice a call
// that came twice.
class PauseProbe : public Component {
public:
    std::vector<std::string> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
};

// Events go in through SDL's own queue, as the window would send them; the backend reads them
// in the next frame. The window is 320 x 180 units, one pixel each, y down.
class DesktopInputTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A skip raised while the window opens only returns from that function, so it has to be
        // checked here before anything else is built.
        if (IsSkipped()) return;
        Input::Reset();
        inputSystem = std::make_unique<input::InputSystem>(*runtime);
        canvas = runtime->CreateObject("Canvas");
        // Without scaling, one canvas unit is one window pixel, so widget positions and event
        // positions use the same numbers.
        canvas->AddComponent<ui::Canvas>()->scaleWithScreenSize = false;
        // Opening the window can queue events of its own, such as focus changes; they are dropped
        // so that a test sees only what it pushes.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        // The input system was built on the runtime, so it goes before the base class takes the
        // window and runtime down.
        inputSystem.reset();
        Input::Reset();
        RenderFixture::TearDown();
    }
    // A widget with its lower-left corner at `at` in UI pixels (y up).
    GameObject* Widget(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        return PixelWidget(*runtime, parent ? *parent : canvas->transform(), name, at, size);
    }
    // The left button at UI pixel (x, y).
    static void Button(bool down, float x, float y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(x);
        // The window is 180 high, so a UI height of 60 becomes 120 from the top.
        e.button.y = static_cast<int>(180 - y);
        Push(e);
    }
    // The position and the relative motion are separate fields in SDL's event. Tests that only
    // place the pointer leave dx and dy at 0.
    static void Move(float x, float y, int dx = 0, int dy = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(x);
        e.motion.y = static_cast<int>(180 - y);
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        Push(e);
    }
    static void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // Down and up carry the same id, so they count as one finger.
        e.tfinger.fingerId = 77;
        // SDL gives touches as fractions of the window, not pixels: (130, 70) becomes about (0.41,
        // 0.61).
        e.tfinger.x = x / 320;
        e.tfinger.y = 1 - y / 180;
        Push(e);
    }
    static void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }

    std::unique_ptr<input::InputSystem> inputSystem;
    GameObject* canvas = nullptr;
};

TEST_F(DesktopInputTest, KeysReachTheGameAndSteerTheJoystick) {
    auto* stick = runtime->CreateObject("Joystick")->AddComponent<input::FloatingJoystick>();
    Key(SDLK_w, true);
    Key(SDLK_e, true);
    Step(2);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FLOAT_EQ(stick->Vertical(), 1);
    Key(SDLK_w, false);
    Key(SDLK_d, true);
    Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    // The axes follow the keys held now: with W let go and D down, the stick swings fully sideways
    // and nothing is left of the upward push.
    EXPECT_FLOAT_EQ(stick->Horizontal(), 1);
    EXPECT_FLOAT_EQ(stick->Vertical(), 0);
}

// The joystick is seen where the finger is: its base where the press landed, its knob where the
// mouse holds it (no further than the stick's range); let go, both rest faintly at their place.
TEST_F(DesktopInputTest, TheJoystickIsDrawnWhereItIsHeldAndRestsFaintly) {
    GameObject* go = runtime->CreateObject("Joystick", &canvas->transform());
    auto* rt = go->AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with no extra size make the joystick's rect fill the canvas, so
    // the view's rest position, a fraction, is measured over the whole window: (0.15, 0.25) is
    // (48, 45).
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* stick = go->AddComponent<input::FloatingJoystick>();
    // The area is in fractions of the window: 128 by 126 pixels from the lower-left corner, so the
    // press at (90, 80) falls inside.
    stick->area = {0, 0, 0.4f, 0.7f};
    stick->handleRange = 40;
    auto* view = go->AddComponent<ui::JoystickView>();
    view->restPosition = {0.15f, 0.25f};
    GameObject* base = Widget("Base", {0, 0}, {60, 60}, &go->transform());
    GameObject* knob = Widget("Knob", {0, 0}, {24, 24}, &go->transform());
    auto middle = [](GameObject* part) { return part->GetComponent<ui::RectTransform>()->ScreenRect().center(); };
    auto alpha = [](GameObject* part) { return part->GetComponent<ui::Image>()->color.a; };
    const Vector2 rest{0.15f * 320, 0.25f * 180};

    Step(2);
    EXPECT_LT((middle(base) - rest).Magnitude(), 0.5f);
    EXPECT_LT((middle(knob) - rest).Magnitude(), 0.5f);
    EXPECT_FLOAT_EQ(alpha(base), view->restAlpha);

    Button(true, 90, 80);
    Step(2);
    Move(110, 80);
    Step(2);
    ASSERT_TRUE(stick->pressed());
    EXPECT_LT((middle(base) - Vector2{90, 80}).Magnitude(), 0.5f) << "the base where the press landed";
    EXPECT_LT((middle(knob) - Vector2{110, 80}).Magnitude(), 0.5f) << "the knob under the mouse";
    EXPECT_FLOAT_EQ(alpha(knob), view->heldAlpha);
    // The pointer is now 100 pixels from the base at x = 90, and the range of 40 holds the knob at
    // x = 130.
    Move(190, 80);
    Step(2);
    EXPECT_LT((middle(knob) - Vector2{130, 80}).Magnitude(), 0.5f) << "no further than the range";

    Button(false, 190, 80);
    Step(2);
    EXPECT_LT((middle(knob) - rest).Magnitude(), 0.5f);
    EXPECT_FLOAT_EQ(alpha(knob), view->restAlpha);
}

TEST_F(DesktopInputTest, AClickOrAShortTouchTapsTheButtonButADragDoesNot) {
    GameObject* go = Widget("Pick", {100, 50}, {80, 40});
    int clicks = 0;
    go->AddComponent<ui::Button>()->onClick.AddListener([&] { ++clicks; });

    // Press and release are queued together and read in one frame; the tap must still count, as
    // must the slight slip of 2 pixels across and 1 up.
    Button(true, 120, 60);
    Button(false, 122, 61);
    Step(2);
    EXPECT_EQ(clicks, 1);

    Finger(SDL_FINGERDOWN, 130, 70);
    Finger(SDL_FINGERUP, 130, 70);
    Step(2);
    EXPECT_EQ(clicks, 2);

    // Both ends of this drag lie on the button, which spans x from 100 to 180, so it is the 40
    // pixels of movement that must rule out the click.
    Button(true, 110, 60);  // a drag that ends on the button
    Move(150, 60);
    Button(false, 150, 60);
    Button(true, 20, 20);  // a click beside it
    Button(false, 20, 20);
    Step(3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DesktopInputTest, DraggingOverTheTouchPadLooksAround) {
    auto* pad = runtime->CreateObject("TouchPad")->AddComponent<input::TouchPad>();
    pad->area = {0.5f, 0, 0.5f, 1};
    // The pad covers the right half, from x = 160 on, so this press starts on it.
    Button(true, 250, 90);
    Step();
    Move(280, 80);
    Step();
    // The pointer went 30 right and 10 down; with y up, that is a positive x and a negative y.
    Vector2 look = Input::GetVirtualAxis("Touchpad");
    EXPECT_GT(look.x, 0);
    EXPECT_LT(look.y, 0);
    Button(false, 280, 80);
    Step(2);
    // Once let go the axis must fall back to zero, or the view would go on turning.
    EXPECT_EQ(Input::GetVirtualAxis("Touchpad"), (Vector2{0, 0}));
}

TEST_F(DesktopInputTest, TypingFillsTheTappedFieldAndKeepsKeysFromTheGame) {
    GameObject* go = Widget("Name", {20, 100}, {200, 40});
    auto* field = go->AddComponent<ui::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](std::string text) { ended = text; });
    Button(true, 30, 110);
    Button(false, 30, 110);
    // The tap needs its own frame, so that the field has the focus before the text arrives.
    Step();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Motelé");
    Push(text);
    // Text comes in through SDL_TEXTINPUT alone, so the W key adds no letter. Backspace then
    // removes the last character and Return ends the edit, all within one frame's events.
    Key(SDLK_w, true);
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_RETURN, true);
    Step(2);
    EXPECT_EQ(field->text(), "Motel");  // the two-byte é went as one character
    EXPECT_EQ(ended, "Motel");
    // W is still down when editing ends, yet its press went to the field and must not turn up in
    // the game.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(DesktopInputTest, SlidersFollowThePressAndScrollViewsTheWheel) {
    GameObject* sliderObject = Widget("Sensitivity", {20, 20}, {200, 20});
    auto* slider = sliderObject->AddComponent<ui::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    // The slider runs from x = 20 to 220, so a press at 70 is 50 / 200 of the way: 2.5 on a scale
    // of 0 to 10.
    Button(true, 70, 30);  // a quarter of the way along
    Step();
    EXPECT_NEAR(slider->value(), 2.5f, 0.1f);
    // The last move and the release share a frame; the value must still follow to 150 / 200, which
    // is 7.5.
    Move(170, 30);
    Button(false, 170, 30);
    Step();
    EXPECT_NEAR(slider->value(), 7.5f, 0.1f);

    ui::ScrollRect* scroll = PixelListView(*runtime, canvas->transform(), {20, 60});
    Step();
    // A normalized position of 1 is the top of the list and 0 its end.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3f);
    // The wheel event carries no position here, so the pointer must first be brought over the
    // list.
    Move(100, 100);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;  // towards the player: further down the list
    Push(wheel);
    Step();
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 60.0f / 300, 1e-3f);
    // One notch moved the list by 0.2, so ten more would take it from 0.8 to -1.2; it has to stop
    // at 0.
    for (int i = 0; i < 10; ++i) Push(wheel);
    Step();
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-3f);  // no further than the end
}

TEST_F(DesktopInputTest, FocusPausesTheGameAndClosingPausesBeforeItEnds) {
    auto* probe = runtime->CreateObject("Probe")->AddComponent<PauseProbe>();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The focus loss is sent twice and must still give a single pause.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step(2);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause", "resume"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The close is queued before Run starts, since Run goes on until it sees one.
    desktop->Run();  // returns once the close is seen
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause", "resume", "pause"}));
}

TEST_F(DesktopInputTest, NoFramesRunWhileTheWindowIsAway) {
    auto* probe = runtime->CreateObject("Probe")->AddComponent<PauseProbe>();
    Key(SDLK_w, true);
    Step(2);
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    const long long before = runtime->time().frameCount;
    // The whole trip away and back is queued beforehand, so Run finds the return and the close
    // without anyone at the window.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Key(SDLK_w, false);  // let go while away
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    desktop->Run();
    // One frame saw the focus go, the next one the close: none ran in between.
    EXPECT_EQ(runtime->time().frameCount - before, 2);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"pause", "resume", "pause"}));
    Step();
    // The release arrived while the game was paused; if it were dropped, W would stay stuck down
    // after the return.
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

}  // namespace
