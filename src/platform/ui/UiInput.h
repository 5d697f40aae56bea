#pragma once
// The player's hands on the widget tree: the desktop window's mouse and touches, play scripts
// and tests all go through here, so a script presses what a person presses.
//
// Pointers (a finger, the mouse's left button) arrive as down, moved and up; each is also a
// touch for the game (Input). A press that moves less than kTapSlop pixels taps when it lifts
// (buttons click, toggles flip, a drop-down takes its next entry, an input field takes the
// keyboard); a press on a slider sets it as it moves; a drag over a scroll view scrolls it.
//
// A widget answers only while its object is active in the hierarchy, its component enabled
// and it is interactable (no CanvasGroup above forbidding it); otherwise the result says why.
#include <map>
#include <optional>
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Canvas.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class InputField;
class ScrollRect;
class Slider;

enum class UiStatus {
    Done,             // the widget took the input
    NotFound,         // no object at the path (or nothing under the point)
    WrongWidget,      // the object has no widget of the kind asked for
    Inactive,         // the object or one of its parents is inactive
    Disabled,         // the widget component is disabled
    NotInteractable,  // the widget or an enclosing CanvasGroup is not interactable
    OutOfRange,       // a drop-down index outside its entries
};

struct UiResult {
    UiStatus status = UiStatus::Done;
    // Why it failed, naming the path ("Canvas/Shop is inactive"); empty when done.
    std::string reason;
    bool ok() const { return status == UiStatus::Done; }
};

class UiInput {
public:
    explicit UiInput(Runtime& runtime) : runtime_(runtime) {}

    // Presses the button at `path` (a toggle at the path flips).
    UiResult Click(const std::string& path);
    // Replaces the input field's text as typed (cut to its limit), then ends the edit.
    UiResult Type(const std::string& path, const std::string& text);
    // Chooses a drop-down entry.
    UiResult Select(const std::string& path, int index);
    UiResult SetToggle(const std::string& path, bool on);
    UiResult SetSlider(const std::string& path, float value);
    // The text shown at `path`: its Text, input field, drop-down caption, or else the first
    // Text below it (a button's label). None when there is no object or no text.
    std::optional<std::string> ReadText(const std::string& path) const;

    // The top-most raycast target under a screen point (pixels, origin lower-left), or null.
    GameObject* HitTest(Vector2 screenPoint, Vector2 screenSize = Canvas::ScreenSize()) const;
    // A tap: the nearest widget at or above the hit target takes it; a tap anywhere else ends
    // the typing into a field.
    UiResult Tap(Vector2 screenPoint, Vector2 screenSize = Canvas::ScreenSize());

    // A press that moves less than this many pixels is a tap.
    static constexpr float kTapSlop = 8;
    // Canvas units one wheel notch scrolls.
    static constexpr float kWheelStep = 60;

    // Pointer `pointer` comes down, moves and lifts at screen points (pixels, origin lower-left,
    // on a screen of Canvas::ScreenSize()). PointerUp gives the tap's result when the press was
    // a tap, NotFound when it was a drag or a slider's.
    void PointerDown(int pointer, Vector2 at);
    void PointerMoved(int pointer, Vector2 at);
    UiResult PointerUp(int pointer, Vector2 at);
    bool IsDown(int pointer) const { return presses_.contains(pointer); }
    // The wheel over a scroll view; positive notches show what is above.
    void Wheel(Vector2 at, float notches);

    // The input field a tap gave the keyboard to, until EndTyping or a tap elsewhere.
    InputField* typingField() const;
    void TypeText(const std::string& utf8);
    // Removes the last whole character.
    void Backspace();
    void EndTyping();

private:
    // A pointer from press to release.
    struct PointerPress {
        Vector2 start, last;
        Handle<Slider> slider;
        Handle<ScrollRect> scroll;
        bool dragged = false;
    };
    template <class W>
    UiResult Reach(const std::string& path, W*& widget) const;
    void FollowSlider(Slider& slider, Vector2 at);
    void Scroll(ScrollRect& scroll, Vector2 pixels);

    Runtime& runtime_;
    std::map<int, PointerPress> presses_;
    Handle<InputField> typing_;
};

}  // namespace engine::ui
