#pragma once
// A button: runs its onClick bindings and listeners when pressed.
#include "platform/runtime/Fields.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    // Scene: "onClick": [binding, ...] (see MethodBinding).
    UiEvent<> onClick;
    MOTEL_FIELDS(Button, FIELD(interactable), FIELD(onClick))

    // Runs onClick whatever the button's state, as code does; taps and UiInput check first.
    void Click() { onClick.Invoke(gameObject()); }
    void OnTap() override { Click(); }
};

}  // namespace engine::ui
