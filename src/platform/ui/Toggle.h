#pragma once
// An on/off switch (check box, radio-style choice).
#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Toggle : public Selectable {
public:
    // Scene: "onValueChanged": [binding, ...]; bindings without an argument get 0 or 1.
    UiEvent<bool> onValueChanged;
    // The check mark: enabled exactly while the toggle is on.
    Handle<Graphic> graphic;
    MOTEL_FIELDS(Toggle, FIELD(interactable), ::engine::Field("isOn", &Self::isOn_), FIELD(graphic),
                 FIELD(onValueChanged))

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the state changes.
    void SetIsOn(bool on);
    // Changes the state without running onValueChanged (code restoring a saved choice).
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { ShowState(); }

private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine::ui
