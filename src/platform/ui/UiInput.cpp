#include "platform/ui/UiInput.h"

#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/WidgetWalk.h"

namespace engine::ui {

namespace {

UiResult Fail(UiStatus status, std::string reason) { return {status, std::move(reason)}; }

// Why a widget cannot take input now; Done when it can.
UiResult CheckUsable(const Selectable& widget, const std::string& what) {
    const GameObject& go = widget.gameObject();
    if (!go.activeInHierarchy()) {
        const Transform* inactive = &go.transform();
        for (const Transform* t = inactive; t; t = t->parent())
            if (!t->gameObject().activeSelf()) inactive = t;
        return Fail(UiStatus::Inactive, what + ": " + inactive->Path() + " is inactive");
    }
    if (!widget.enabled()) return Fail(UiStatus::Disabled, what + ": the widget is disabled");
    if (!widget.interactable) return Fail(UiStatus::NotInteractable, what + " is not interactable");
    if (!widget.IsInteractable())
        return Fail(UiStatus::NotInteractable, what + ": a CanvasGroup above it is not interactable");
    return {};
}

UiResult Press(Selectable& widget, const std::string& what) {
    if (UiResult r = CheckUsable(widget, what); !r.ok()) return r;
    if (auto* button = dynamic_cast<Button*>(&widget)) {
        button->Click();
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        toggle->SetIsOn(!toggle->isOn());
    }
    return {};
}

template <class W>
const char* WidgetName() {
    if constexpr (std::is_same_v<W, Button>) return "Button";
    if constexpr (std::is_same_v<W, Toggle>) return "Toggle";
    if constexpr (std::is_same_v<W, Slider>) return "Slider";
    if constexpr (std::is_same_v<W, Dropdown>) return "Dropdown";
    if constexpr (std::is_same_v<W, InputField>) return "InputField";
    return "Selectable";
}

}  // namespace

template <class W>
UiResult UiInput::Reach(const std::string& path, W*& widget) const {
    widget = nullptr;
    GameObject* go = runtime_.Find(path);
    if (!go) return Fail(UiStatus::NotFound, "no object at " + path);
    widget = go->GetComponent<W>();
    if (!widget) return Fail(UiStatus::WrongWidget, path + " has no " + WidgetName<W>());
    return CheckUsable(*widget, path);
}

UiResult UiInput::Click(const std::string& path) {
    GameObject* go = runtime_.Find(path);
    if (!go) return Fail(UiStatus::NotFound, "no object at " + path);
    Selectable* widget = go->GetComponent<Button>();
    if (!widget) widget = go->GetComponent<Toggle>();
    if (!widget) return Fail(UiStatus::WrongWidget, path + " has no Button");
    return Press(*widget, path);
}

UiResult UiInput::Type(const std::string& path, const std::string& text) {
    InputField* field;
    UiResult r = Reach(path, field);
    if (!r.ok()) return r;
    field->SetText(text);
    field->EndEdit();
    return r;
}

UiResult UiInput::Select(const std::string& path, int index) {
    Dropdown* dropdown;
    UiResult r = Reach(path, dropdown);
    if (!r.ok()) return r;
    if (index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return Fail(UiStatus::OutOfRange, path + " has no entry " + std::to_string(index));
    dropdown->SetValue(index);
    return r;
}

UiResult UiInput::SetToggle(const std::string& path, bool on) {
    Toggle* toggle;
    UiResult r = Reach(path, toggle);
    if (r.ok()) toggle->SetIsOn(on);
    return r;
}

UiResult UiInput::SetSlider(const std::string& path, float value) {
    Slider* slider;
    UiResult r = Reach(path, slider);
    if (r.ok()) slider->SetValue(value);
    return r;
}

std::optional<std::string> UiInput::ReadText(const std::string& path) const {
    GameObject* go = runtime_.Find(path);
    if (!go) return std::nullopt;
    if (auto* text = go->GetComponent<Text>()) return text->text;
    if (auto* field = go->GetComponent<InputField>()) return field->text();
    if (auto* dropdown = go->GetComponent<Dropdown>(); dropdown && dropdown->captionText)
        return dropdown->captionText->text;
    if (auto* label = go->GetComponentInChildren<Text>(true)) return label->text;
    return std::nullopt;
}

GameObject* UiInput::HitTest(Vector2 screenPoint, Vector2 screenSize) const {
    // Later objects draw on top, so the last target found is the top-most.
    GameObject* hit = nullptr;
    WalkWidgets(runtime_, screenSize, [&](const WidgetVisit& v) {
        if (!v.blocksRaycasts) return;
        for (auto& c : v.object.components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled() && g->raycastTarget && !g->IsDestroyed()) {
                if (v.Contains(screenPoint)) hit = &v.object;
                return;
            }
        }
    });
    return hit;
}

UiResult UiInput::Tap(Vector2 screenPoint, Vector2 screenSize) {
    GameObject* hit = HitTest(screenPoint, screenSize);
    std::string where = "(" + std::to_string(screenPoint.x) + ", " + std::to_string(screenPoint.y) + ")";
    if (!hit) return Fail(UiStatus::NotFound, "nothing to tap at " + where);
    for (Transform* t = &hit->transform(); t; t = t->parent())
        if (auto* widget = t->gameObject().GetComponent<Selectable>()) return Press(*widget, t->Path());
    return Fail(UiStatus::WrongWidget, "nothing to press at " + where + " (" + hit->transform().Path() + ")");
}

}  // namespace engine::ui
