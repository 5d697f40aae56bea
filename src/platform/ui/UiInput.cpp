/*
 * Turns object paths and screen points into actions on widgets. Path calls that change a widget
 * look it up, check that it can take input and then act; pointer calls find their widget through
 * HitTest. PointerDown opens an entry in presses_, PointerMoved updates it, and PointerUp closes
 * it and hands an undragged press to Tap. Tap also sets typing_, the field that TypeText and
 * Backspace edit until EndTyping clears it.
 */
#include "platform/ui/UiInput.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/input/OnScreenControl.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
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
        // The climb doesn't stop at the first inactive object, so the message names the outermost
        // one: with Canvas and Canvas/Shop both switched off, it blames Canvas.
        const Transform* inactive = &go.transform();
        for (const Transform* t = inactive; t; t = t->parent())
            if (!t->gameObject().activeSelf()) inactive = t;
        return Fail(UiStatus::Inactive, what + ": " + inactive->Path() + " is inactive");
    }
    if (!widget.enabled()) return Fail(UiStatus::Disabled, what + ": the widget is disabled");
    if (!widget.interactable) return Fail(UiStatus::NotInteractable, what + " is not interactable");
    // The widget's own flag has passed by now, so a refusal here is put down to a group.
    if (!widget.IsInteractable())
        return Fail(UiStatus::NotInteractable, what + ": a CanvasGroup above it is not interactable");
    return {};
}

UiResult Press(Selectable& widget, const std::string& what) {
    if (UiResult r = CheckUsable(widget, what); !r.ok()) return r;
    widget.OnTap();
    return {};
}

// The nearest enabled component of type T at or above `object`.
template <class T>
T* Above(GameObject* object) {
    // A null object yields null, so HitTest's answer can be passed straight in. A disabled
    // component is passed over and the climb goes on.
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>(); c && c->enabled()) return c;
    return nullptr;
}

// Pixels per canvas unit of the root canvas above `object`.
float CanvasScale(const GameObject& object, Vector2 screen) {
    // Nested canvases are skipped, since the root's factor is the one wanted. Without a root, one
    // pixel counts as one unit.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->IsRoot()) return c->ScaleFactor(screen);
    return 1;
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

// The widget pointer is set before the usability check, so it can be non-null beside a failed
// result. Callers must test the result, not the pointer.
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
    // On an object with both, the Button takes the click and the Toggle is left alone.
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
    // Three entries accept 0 to 2; an empty list refuses every index.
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
    // The field answers before the search below it, even when its text is empty, so a Text child
    // can't speak for it.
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
        // The first enabled raycast target settles the object: its graphics share one rectangle,
        // so the loop stops whether or not the point is inside.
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
    Selectable* widget = Above<Selectable>(hit);
    // This comes before the failure returns so that a tap on nothing, where widget is null, also
    // ends the typing. Tapping the same field again keeps the edit open.
    if (typing_ && widget != typing_.Get()) EndTyping();
    std::string where = "(" + std::to_string(screenPoint.x) + ", " + std::to_string(screenPoint.y) + ")";
    if (!hit) return Fail(UiStatus::NotFound, "nothing to tap at " + where);
    if (!widget)
        return Fail(UiStatus::WrongWidget, "nothing to press at " + where + " (" + hit->transform().Path() + ")");
    const std::string path = widget->transform().Path();
    UiResult r = Press(*widget, path);
    // The keyboard goes to the field only if the press succeeded and the field itself was the
    // widget pressed, not another Selectable on the same object.
    if (auto* field = widget->GetComponent<InputField>(); r.ok() && field == widget) typing_ = field;
    return r;
}

void UiInput::PointerDown(int pointer, Vector2 at) {
    input::Input::InjectTouch(pointer, input::TouchPhase::Began, at);
    GameObject* hit = HitTest(at);
    // Assigning the whole entry also resets whatever an earlier press of the same pointer left
    // behind.
    PointerPress& press = presses_[pointer] = {at, at, Above<Slider>(hit), Above<ScrollRect>(hit), false};
    if (press.slider || press.scroll) input::OnScreenControl::LeaveToUi(pointer);
    // The slider jumps to the pointer at once, without waiting for a move.
    if (press.slider) FollowSlider(*press.slider, at);
}

void UiInput::PointerMoved(int pointer, Vector2 at) {
    auto it = presses_.find(pointer);
    // Moves of a pointer that isn't down, such as a hovering mouse, end here and never reach the
    // game as touches.
    if (it == presses_.end()) return;
    input::Input::InjectTouch(pointer, input::TouchPhase::Moved, at);
    PointerPress& press = it->second;
    // Distance is taken from the start, so many small moves add up, and the flag is never cleared:
    // moving out and back is still a drag. Exactly 8 pixels still counts as a tap.
    if ((at - press.start).Magnitude() > kTapSlop) press.dragged = true;
    if (press.slider) FollowSlider(*press.slider, at);
    // Travel before the drag began isn't made up for: moves to 5 and then 12 pixels from the start
    // scroll by 7, because last follows the pointer from the first move.
    if (press.scroll && press.dragged) Scroll(*press.scroll, at - press.last);
    press.last = at;
}

UiResult UiInput::PointerUp(int pointer, Vector2 at) {
    auto it = presses_.find(pointer);
    if (it == presses_.end()) return Fail(UiStatus::NotFound, "pointer " + std::to_string(pointer) + " is not down");
    input::Input::InjectTouch(pointer, input::TouchPhase::Ended, at);
    const bool tap = !it->second.dragged && !it->second.slider;
    // The entry goes before Tap runs, so handlers already see the pointer as up. The tap flag had
    // to be read first.
    presses_.erase(it);
    if (!tap) return Fail(UiStatus::NotFound, "a drag, not a tap");
    return Tap(at);
}

void UiInput::Wheel(Vector2 at, float notches) {
    // Wheel up shows what is above: the content moves down. A row that scrolls only sideways
    // takes the wheel sideways: wheel up shows what is on the left.
    if (auto* scroll = Above<ScrollRect>(HitTest(at))) {
        // Scroll takes pixels and divides by the same scale, so the step is the same in canvas
        // units on every screen: two notches at scale 1.5 make 180 pixels, then 120 units.
        const float pixels = notches * kWheelStep * CanvasScale(scroll->gameObject(), Canvas::ScreenSize());
        Scroll(*scroll, scroll->vertical ? Vector2{0, -pixels} : Vector2{pixels, 0});
    }
}

void UiInput::FollowSlider(Slider& slider, Vector2 at) {
    auto* rect = slider.GetComponent<RectTransform>();
    if (!rect) return;
    const Rect r = rect->ScreenRect(Canvas::ScreenSize());
    if (r.width <= 0) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25, or 2.5 on a slider
    // from 0 to 10. Beyond either end the value stays at that end.
    const float f = std::clamp((at.x - r.x) / r.width, 0.0f, 1.0f);
    // Checked at each move, so a slider that is disabled during a drag stops following.
    if (CheckUsable(slider, slider.transform().Path()).ok())
        slider.SetValue(slider.minValue + f * (slider.maxValue - slider.minValue));
}

void UiInput::Scroll(ScrollRect& scroll, Vector2 pixels) {
    // Content follows the pointer along the axes it scrolls on, within its ends.
    scroll.ScrollBy(pixels * (1 / CanvasScale(scroll.gameObject(), Canvas::ScreenSize())));
}

// Hides an unusable field without clearing typing_, so the field has the keyboard again if it
// becomes usable before the typing ends.
InputField* UiInput::typingField() const {
    InputField* field = typing_.Get();
    // A field that went away or stopped taking input has lost the keyboard.
    if (field && !CheckUsable(*field, "").ok()) return nullptr;
    return field;
}

void UiInput::TypeText(const std::string& utf8) {
    if (InputField* field = typingField()) field->SetText(field->text() + utf8);
}

void UiInput::Backspace() {
    InputField* field = typingField();
    if (!field || field->text().empty()) return;
    const std::string& t = field->text();
    // In text ending with the bytes C3 A9, A9 is a continuation byte and C3 is not, so the cut
    // lands on C3 and both go.
    size_t cut = t.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) --cut;  // whole code points
    field->SetText(t.substr(0, cut));
}

void UiInput::EndTyping() {
    // Read from the handle and not through typingField, so a field that stopped taking input still
    // gets its EndEdit.
    InputField* field = typing_.Get();
    // Cleared first, so a handler that EndEdit sets off and that calls back here finds nothing
    // left to end.
    typing_ = nullptr;
    if (field) field->EndEdit();
}

}  // namespace engine::ui
