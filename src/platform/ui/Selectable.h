#pragma once
// The base of widgets the player works: buttons, toggles, sliders, drop-downs, input fields.
#include "platform/runtime/GameObject.h"

namespace engine::ui {

class Selectable : public Component {
public:
    // False: the widget ignores taps, clicks and typing (code may still change its value).
    bool interactable = true;

    // Interactable and no enclosing CanvasGroup forbids it (active and enabled not included).
    bool IsInteractable() const;
    // For bindings and animation events.
    void SetInteractable(bool value) { interactable = value; }

    // What a tap does to the widget once UiInput has found it usable (a button clicks, a toggle
    // flips, a drop-down takes its next entry); sliders follow the press instead.
    virtual void OnTap() {}
};

}  // namespace engine::ui
