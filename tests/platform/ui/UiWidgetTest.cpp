/*
 * Drives the scene's buttons, toggles, sliders, dropdowns and input fields, either by path through
 * UiInput or by calls on the component itself. Each test then checks the returned status, the
 * widget's own state and the events that reached the probe or a listener added in code. The
 * probe's methods are registered once at file scope, because the scene's bindings find them by
 * name.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

using namespace engine;
using namespace engine::ui;

// A binding whose method cannot be found only logs a warning when the event fires, so a probe
// method missing from this list shows up as a call that never arrives, not as a build error.
MOTEL_REGISTER_COMPONENT(UiProbe, MOTEL_METHOD(UiProbe, AddInt), MOTEL_METHOD(UiProbe, AddFloat),
                         MOTEL_METHOD(UiProbe, SetLabel), MOTEL_METHOD(UiProbe, Ping), MOTEL_METHOD(UiProbe, OnToggle),
                         MOTEL_METHOD(UiProbe, OnSlider), MOTEL_METHOD(UiProbe, OnChoice));

namespace {

using UiWidgetTest = UiSceneTest;

TEST_F(UiWidgetTest, SceneBindingsCallTheirMethodsWithTheirArguments) {
    UiInput ui = Input();
    EXPECT_TRUE(ui.Click("Canvas/Panel/IntButton").ok());
    EXPECT_TRUE(ui.Click("Canvas/Panel/IntButton").ok());
    EXPECT_TRUE(ui.Click("Canvas/Panel/FloatButton").ok());  // no component type: found by method
    EXPECT_TRUE(ui.Click("Canvas/Panel/StringButton").ok());
    EXPECT_EQ(probe->ints, 6);
    EXPECT_FLOAT_EQ(probe->floats, 0.5f);
    EXPECT_EQ(probe->label, "hello");
    EXPECT_EQ(probe->pings, 1);  // the second binding of the same button
}

TEST_F(UiWidgetTest, CodeListenersRunAfterBindingsAndCanBeRemoved) {
    Button* button = Widget<Button>("Canvas/Panel/IntButton");
    std::vector<std::string> order;
    // Reads the sum at the moment of the call: "first:3" below proves that the binding had already
    // added its 3. The returned id is what RemoveListener needs later.
    int first = button->onClick.AddListener([&] { order.push_back("first:" + std::to_string(probe->ints)); });
    button->onClick.AddListener([&] { order.push_back("second"); });
    button->Click();
    EXPECT_EQ(order, (std::vector<std::string>{"first:3", "second"}));

    button->onClick.RemoveListener(first);
    button->Click();
    EXPECT_EQ(order.back(), "second");
    // Two entries from the first click and one from the second, which reached only the remaining
    // listener.
    EXPECT_EQ(order.size(), 3u);

    button->onClick.RemoveAllListeners();
    button->Click();
    EXPECT_EQ(order.size(), 3u);
    // Three clicks of 3 each: RemoveAllListeners drops what code added, not the bindings.
    EXPECT_EQ(probe->ints, 9);  // the scene binding stays
}

TEST_F(UiWidgetTest, ListenerThatRemovesItselfDuringTheClickIsNotCalledAgain) {
    Button* button = Widget<Button>("Canvas/Panel/IntButton");
    int calls = 0, id = 0;
    // The lambda exists before AddListener returns, so it must capture id by reference; a copy
    // would still hold 0 and remove the wrong listener. The removal happens while the event is
    // calling its listeners, so the event has to cope with its list changing under it.
    id = button->onClick.AddListener([&] {
        ++calls;
        button->onClick.RemoveListener(id);
    });
    button->Click();
    button->Click();
    EXPECT_EQ(calls, 1);
}

TEST_F(UiWidgetTest, ClicksThatCannotHappenSayWhyAndCallNothing) {
    // These two buttons are blocked here; the table's other paths fail with the scene as loaded.
    Widget<Button>("Canvas/Panel/FloatButton")->SetEnabled(false);
    runtime->Find("Canvas/Panel/StringButton")->AddComponent<CanvasGroup>()->interactable = false;
    struct Case {
        std::string path;
        UiStatus status;
        std::string reason;
    } cases[] = {
        {"Canvas/Panel/LockedButton", UiStatus::NotInteractable, "not interactable"},
        {"Canvas/Panel/Hidden/InnerButton", UiStatus::Inactive, "Canvas/Panel/Hidden is inactive"},
        {"Canvas/Panel/FloatButton", UiStatus::Disabled, "disabled"},
        {"Canvas/Panel/StringButton", UiStatus::NotInteractable, "CanvasGroup"},
        {"Canvas/Panel/Missing", UiStatus::NotFound, "no object at Canvas/Panel/Missing"},
        {"Canvas/Panel/Volume", UiStatus::WrongWidget, "has no Button"},
    };
    UiInput ui = Input();
    for (const Case& c : cases) {
        UiResult r = ui.Click(c.path);
        EXPECT_EQ(r.status, c.status) << c.path;
        // Matched as a part of the message, which tells apart two refusals with the same status:
        // the button's own flag and a CanvasGroup.
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.path << ": " << r.reason;
    }
    runtime->Find("Canvas/Panel")->SetActive(false);
    // The reason names the object that is switched off, here a parent, and not just the button
    // that was asked for.
    EXPECT_EQ(ui.Click("Canvas/Panel/IntButton").reason, "Canvas/Panel/IntButton: Canvas/Panel is inactive");
    EXPECT_EQ(probe->pings + probe->ints + probe->floats, 0);
    EXPECT_TRUE(probe->label.empty());
}

TEST_F(UiWidgetTest, ToggleNotifiesOnlyOnRealChangesAndShowsItsCheckMark) {
    Toggle* toggle = Widget<Toggle>("Canvas/Panel/Sound");
    Image* check = Widget<Image>("Canvas/Panel/Sound/Check");
    EXPECT_TRUE(toggle->isOn());
    // Silent for listeners only: the check mark must still follow the value.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    EXPECT_TRUE(Input().SetToggle("Canvas/Panel/Sound", false).ok());  // no change: no event
    EXPECT_TRUE(Input().Click("Canvas/Panel/Sound").ok());             // a click flips it
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    toggle->SetIsOn(false);
    // Just the click and the last SetIsOn left a trace; the silent set and the set to the same
    // value did not.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"toggle:on", "toggle:off"}));
}

TEST_F(UiWidgetTest, ToggleGroupKeepsOneChoice) {
    auto* group = runtime->CreateObject("Quality")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> events;
    for (const char* name : {"Low", "Medium", "High"}) {
        auto* t = runtime->CreateObject(name, &group->transform())->AddComponent<Toggle>();
        t->group = group;
        // The name is captured by value, since the loop variable is gone by the time an event
        // fires; the list is shared by all three toggles.
        t->onValueChanged.AddListener(
            [&events, name](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOnWithoutNotify(true);
    toggles[2]->SetIsOn(true);
    // Switching High on turns Low off, and Low's event arrives first.
    EXPECT_EQ(events, (std::vector<std::string>{"Low-", "High+"}));
    toggles[2]->SetIsOn(false);  // the only one on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiWidgetTest, SliderKeepsItsValueInRangeAndWhole) {
    Slider* slider = Widget<Slider>("Canvas/Panel/Volume");
    EXPECT_FLOAT_EQ(slider->value(), 5);
    EXPECT_TRUE(Input().SetSlider("Canvas/Panel/Volume", 7.6f).ok());
    // 7.6 becomes 8: the value is rounded to the nearest whole number, not cut down to 7.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    // Beyond the maximum the value is held at 10, and the event carries 10, not 25.
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
    slider->SetValue(10.2f);  // still 10: no event
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"slider:8", "slider:10"}));
}

TEST_F(UiWidgetTest, DropdownChoiceDrivesCaptionAndEvent) {
    Dropdown* dropdown = Widget<Dropdown>("Canvas/Panel/Language");
    UiInput ui = Input();
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Language"), "English");
    EXPECT_TRUE(ui.Select("Canvas/Panel/Language", 2).ok());
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Language/Caption"), "Français");
    // Three entries have indices 0 to 2. Select refuses 3 with a status, whereas SetValue further
    // down pulls 9 back to the last entry.
    EXPECT_EQ(ui.Select("Canvas/Panel/Language", 3).status, UiStatus::OutOfRange);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Language"), "Deutsch");
    dropdown->SetValue(1);  // unchanged: no event
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"choice:2"}));

    // Without entries the value falls back to 0 and the caption reads as empty text.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Language"), "");
    dropdown->AddOptions({"Low", "Medium", "High"});
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Language"), "High");
}

TEST_F(UiWidgetTest, InputFieldCutsTypedTextToItsLimitInCharacters) {
    InputField* field = Widget<InputField>("Canvas/Panel/NameField");
    std::vector<std::string> changes;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    UiInput ui = Input();
    EXPECT_EQ(ui.ReadText("Canvas/Panel/NameField/Text"), "MOTEL");  // shown from the start

    // The limit is five characters, not bytes: "Ünïcø" is kept whole although it takes eight bytes
    // in UTF-8. Each text replaces the one before, so the empty case last is a real change.
    struct Case {
        std::string typed, kept;
    } cases[] = {{"Sunset Motel", "Sunse"}, {"Öl", "Öl"}, {"Ünïcødé", "Ünïcø"}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_TRUE(ui.Type("Canvas/Panel/NameField", c.typed).ok());
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(ui.ReadText("Canvas/Panel/NameField/Text"), c.kept);
        EXPECT_EQ(probe->label, c.kept);  // onEndEdit binding gets the text
    }
    // One event for each typed text, not one for each letter, and it carries the text after the
    // cut.
    EXPECT_EQ(changes, (std::vector<std::string>{"Sunse", "Öl", "Ünïcø", ""}));
    field->interactable = false;
    EXPECT_EQ(ui.Type("Canvas/Panel/NameField", "x").status, UiStatus::NotInteractable);
}

TEST_F(UiWidgetTest, ReadTextFindsButtonLabels) {
    UiInput ui = Input();
    EXPECT_EQ(ui.ReadText("Canvas/Panel/IntButton"), "Add 3");
    // No value means there is no text to read, unlike the empty string that a dropdown without
    // entries gives.
    EXPECT_EQ(ui.ReadText("Canvas/Panel/Volume"), std::nullopt);
    EXPECT_EQ(ui.ReadText("Nowhere"), std::nullopt);
}

TEST_F(UiWidgetTest, BindingToAMissingMethodWarnsAndLaterBindingsStillRun) {
    Button* button = Widget<Button>("Canvas/Panel/StringButton");
    // The broken bindings go at both ends, with the scene's own two between them, so a failure at
    // the front that stopped the run would leave the label and the ping unset.
    button->onClick.bindings.insert(button->onClick.bindings.begin(),
                                    MethodBinding{runtime->Find("Probe"), "", "NoSuchMethod", {}});
    button->onClick.bindings.push_back(MethodBinding{nullptr, "UiProbe", "Ping", {}});
    LogCapture log;
    button->Click();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchMethod"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "target of Ping is missing"));
    // The one ping is the scene's own: a binding with a null target is skipped, even though it
    // names the component type.
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(probe->label, "hello");
}

}  // namespace
