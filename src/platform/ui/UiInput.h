#pragma once
// The player's hands on the widget tree without a window: tests, play scripts and the desktop
// backend (taps) go through here, so every path checks what a real press would.
//
// A widget answers only while its object is active in the hierarchy, its component enabled
// and it is interactable (no CanvasGroup above forbidding it); otherwise the result says why.
#include <optional>
#include <string>

#include "platform/runtime/Math.h"
#include "platform/ui/Canvas.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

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
    // A tap: the nearest widget at or above the hit target takes it (buttons click, toggles flip).
    UiResult Tap(Vector2 screenPoint, Vector2 screenSize = Canvas::ScreenSize());

private:
    template <class W>
    UiResult Reach(const std::string& path, W*& widget) const;
    Runtime& runtime_;
};

}  // namespace engine::ui
