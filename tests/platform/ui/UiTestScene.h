/*
 * Loads the widget scene before each test and looks up its components by path. Events bound in the
 * scene call the probe, which keeps what arrived, so a test acts on a widget and then reads the
 * probe's fields.
 */
#pragma once
// The widget fixture scene and the probe its bindings call.
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/ui/UiInput.h"
#include "support/HeadlessFixture.h"

class UiProbe : public engine::Component {
public:
    int ints = 0;
    float floats = 0;
    int pings = 0;
    std::string label;
    std::vector<std::string> calls;  // event values, in arrival order

    // Adds up rather than overwrites, so repeated calls stay countable: two calls with 3 leave 6.
    void AddInt(int n) { ints += n; }
    void AddFloat(float f) { floats += f; }
    void SetLabel(const std::string& s) { label = s; }
    void Ping() { ++pings; }
    void OnToggle(bool on) { calls.push_back(on ? "toggle:on" : "toggle:off"); }
    // The cast cuts the fraction off: 7.6 would be logged as slider:7.
    void OnSlider(float v) { calls.push_back("slider:" + std::to_string(static_cast<int>(v))); }
    void OnChoice(int i) { calls.push_back("choice:" + std::to_string(i)); }
};

class UiSceneTest : public HeadlessFixture {
protected:
    void SetUp() override {
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
        ASSERT_TRUE(LoadScene("tests/platform/ui/ui_scene.json"));
        probe = runtime->Find("Probe")->GetComponent<UiProbe>();
        ASSERT_NE(probe, nullptr);
    }
    // Null both for an unknown path and for an object without a T.
    template <class T>
    T* Widget(const std::string& path) {
        engine::GameObject* go = runtime->Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    engine::ui::UiInput Input() { return engine::ui::UiInput(*runtime); }

    UiProbe* probe = nullptr;
};
