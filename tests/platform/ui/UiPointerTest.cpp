// Pointers on the widget tree, as the window's mouse and touches and the play scripts send
// them: one path, so what a script presses is what a person presses.
#include <gtest/gtest.h>

#include <string>

#include "PixelWidget.h"
#include "platform/input/Input.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using engine::input::Input;
using engine::input::TouchPhase;
using engine::ui::UiStatus;

namespace {

// A 320 x 180 screen, one canvas unit a pixel.
class UiPointerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        ui::Canvas::SetScreenSize({320, 180});
        Input::Reset();
        canvas = runtime->CreateObject("Canvas");
        canvas->AddComponent<ui::Canvas>()->scaleWithScreenSize = false;
        pointer = std::make_unique<ui::UiInput>(*runtime);
    }
    void TearDown() override {
        pointer.reset();
        Input::Reset();
        HeadlessFixture::TearDown();
    }
    // A widget with its lower-left corner at `at` (pixels, y up) that takes raycasts.
    GameObject* Widget(const std::string& name, Vector2 at, Vector2 size, Transform* parent = nullptr) {
        return PixelWidget(*runtime, parent ? *parent : canvas->transform(), name, at, size);
    }
    ui::UiResult Tap(Vector2 at) {
        pointer->PointerDown(0, at);
        return pointer->PointerUp(0, at);
    }

    GameObject* canvas = nullptr;
    std::unique_ptr<ui::UiInput> pointer;
};

TEST_F(UiPointerTest, AShortPressTapsTheWidgetUnderItAndADragDoesNot) {
    auto* button = Widget("Play", {20, 20}, {100, 40})->AddComponent<ui::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    EXPECT_TRUE(Tap({30, 30}).ok());
    EXPECT_EQ(clicks, 1);
    // A press that wanders a little is still a tap; one that travels is a drag.
    pointer->PointerDown(0, {30, 30});
    pointer->PointerMoved(0, {35, 33});
    EXPECT_TRUE(pointer->PointerUp(0, {35, 33}).ok());
    pointer->PointerDown(0, {30, 30});
    pointer->PointerMoved(0, {90, 30});
    EXPECT_EQ(pointer->PointerUp(0, {90, 30}).status, UiStatus::NotFound);
    EXPECT_EQ(clicks, 2);

    // Nothing there, a widget that refuses, and a release of a pointer that never came down.
    EXPECT_EQ(Tap({200, 150}).status, UiStatus::NotFound);
    button->interactable = false;
    EXPECT_EQ(Tap({30, 30}).status, UiStatus::NotInteractable);
    button->interactable = true;
    button->gameObject().AddComponent<ui::CanvasGroup>()->interactable = false;
    EXPECT_EQ(Tap({30, 30}).status, UiStatus::NotInteractable);
    EXPECT_EQ(pointer->PointerUp(5, {30, 30}).status, UiStatus::NotFound);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, EveryPointerIsAlsoATouchForTheGame) {
    // The game reads the touches at the start of each frame.
    pointer->PointerDown(3, {50, 60});
    Input::BeginFrame();
    ASSERT_NE(Input::FindTouch(3), nullptr);
    EXPECT_EQ(Input::FindTouch(3)->phase, TouchPhase::Began);
    pointer->PointerMoved(3, {80, 60});
    Input::BeginFrame();
    EXPECT_EQ(Input::FindTouch(3)->phase, TouchPhase::Moved);
    EXPECT_EQ(Input::FindTouch(3)->position, (Vector2{80, 60}));
    pointer->PointerUp(3, {80, 60});
    Input::BeginFrame();
    EXPECT_EQ(Input::FindTouch(3)->phase, TouchPhase::Ended);
    // Moves of a pointer that is not down are nobody's touch.
    pointer->PointerMoved(4, {10, 10});
    Input::BeginFrame();
    EXPECT_EQ(Input::FindTouch(4), nullptr);
}

TEST_F(UiPointerTest, ADropdownTapTakesTheNextEntryRoundToTheFirst) {
    auto* choice = Widget("Language", {20, 20}, {100, 30})->AddComponent<ui::Dropdown>();
    choice->AddOptions({"English", "Arabic", "Spanish"});
    for (int expected : {1, 2, 0}) {
        ASSERT_TRUE(Tap({40, 30}).ok());
        EXPECT_EQ(choice->value(), expected);
    }
}

TEST_F(UiPointerTest, ASliderFollowsThePressAndADragScrollsAView) {
    auto* slider = Widget("Volume", {20, 20}, {200, 20})->AddComponent<ui::Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    pointer->PointerDown(0, {70, 30});  // a quarter of the way along
    EXPECT_NEAR(slider->value(), 2.5f, 0.1f);
    pointer->PointerMoved(0, {400, 30});  // past the end: held at the end
    EXPECT_NEAR(slider->value(), 10, 1e-3f);
    pointer->PointerMoved(0, {170, 30});
    EXPECT_EQ(pointer->PointerUp(0, {170, 30}).status, UiStatus::NotFound);  // a slider's press is no tap
    EXPECT_NEAR(slider->value(), 7.5f, 0.1f);
    slider->interactable = false;
    pointer->PointerDown(0, {20, 30});
    pointer->PointerUp(0, {20, 30});
    EXPECT_NEAR(slider->value(), 7.5f, 0.1f);

    ui::ScrollRect* scroll = PixelListView(*runtime, canvas->transform(), {20, 60});
    Step();
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3f);
    // The content follows the finger up, showing what is further down the list.
    pointer->PointerDown(0, {100, 80});
    pointer->PointerMoved(0, {100, 140});
    pointer->PointerUp(0, {100, 140});
    EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 60.0f / 300, 1e-3f);
    pointer->Wheel({100, 100}, 1);  // and the wheel back up
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-3f);
}

// The shop's rows of products scroll sideways only: a drag moves them with the finger, along
// their one axis, and the wheel does too.
TEST_F(UiPointerTest, ADragScrollsARowSideways) {
    GameObject* view = PixelWidget(*runtime, canvas->transform(), "Row", {20, 180}, {200, 100});
    GameObject* items = PixelWidget(*runtime, view->transform(), "Items", {0, 0}, {600, 100});
    auto* row = view->AddComponent<ui::ScrollRect>();
    row->content = items->GetComponent<ui::RectTransform>();
    row->vertical = false;
    Step();
    EXPECT_NEAR(row->normalizedPosition().x, 0, 1e-3f);
    pointer->PointerDown(0, {180, 230});
    pointer->PointerMoved(0, {100, 260});  // left, and a little up
    pointer->PointerUp(0, {100, 260});
    EXPECT_NEAR(row->normalizedPosition().x, 80.0f / 400, 1e-3f);
    EXPECT_NEAR(row->content->anchoredPosition.y, 0, 1e-3f);
    pointer->PointerDown(0, {100, 230});
    pointer->PointerMoved(0, {400, 230});  // far past the start: held at the start
    pointer->PointerUp(0, {400, 230});
    EXPECT_NEAR(row->normalizedPosition().x, 0, 1e-3f);
    pointer->Wheel({100, 230}, -1);  // wheel down shows what is on the right
    EXPECT_GT(row->normalizedPosition().x, 0.01f);
    pointer->Wheel({100, 230}, 1);
    EXPECT_NEAR(row->normalizedPosition().x, 0, 1e-3f);
}

TEST_F(UiPointerTest, ATappedFieldTakesTheKeyboardUntilATapElsewhere) {
    auto* field = Widget("Name", {20, 100}, {200, 40})->AddComponent<ui::InputField>();
    std::string ended;
    field->onEndEdit.AddListener([&](std::string text) { ended = text; });
    EXPECT_EQ(pointer->typingField(), nullptr);
    pointer->TypeText("lost");  // no field has the keyboard
    ASSERT_TRUE(Tap({30, 110}).ok());
    EXPECT_EQ(pointer->typingField(), field);
    pointer->TypeText("Motelé");
    pointer->Backspace();  // the two-byte é goes as one character
    EXPECT_EQ(field->text(), "Motel");
    EXPECT_EQ(ended, "");
    Tap({300, 10});  // nothing there: the edit ends all the same
    EXPECT_EQ(ended, "Motel");
    EXPECT_EQ(pointer->typingField(), nullptr);

    // A field that is hidden while typing stops taking keys.
    ASSERT_TRUE(Tap({30, 110}).ok());
    field->gameObject().SetActive(false);
    pointer->TypeText("x");
    EXPECT_EQ(field->text(), "Motel");
}

}  // namespace
