#pragma once
// An on/off switch (check box, radio-style choice).
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Toggle;

// Makes the active toggles that name it a set of choices: turning one on turns the others off.
class ToggleGroup : public Component {
public:
    // False: the toggle that is on cannot be turned off by itself (one choice always stays).
    bool allowSwitchOff = false;
    MOTEL_FIELDS(ToggleGroup, FIELD(allowSwitchOff))

    // The active, enabled toggles of the group, in creation order.
    std::vector<Toggle*> Members() const;
    bool AnyTogglesOn() const;
};

class Toggle : public Selectable {
public:
    // Scene: "onValueChanged": [binding, ...]; bindings without an argument get 0 or 1.
    UiEvent<bool> onValueChanged;
    // The check mark: enabled exactly while the toggle is on.
    Handle<Graphic> graphic;
    // The set of choices it belongs to, if any.
    Handle<ToggleGroup> group;
    MOTEL_FIELDS(Toggle, FIELD(interactable), ::engine::Field("isOn", &Self::isOn_), FIELD(graphic), FIELD(group),
                 FIELD(onValueChanged))

    bool isOn() const { return isOn_; }
    // Runs onValueChanged when the state changes. In a group, turning on turns the others off
    // (they notify too); turning off the last one on is refused unless the group allows it.
    void SetIsOn(bool on) { Set(on, true); }
    // The same without running any onValueChanged (code restoring a saved choice).
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    void OnTap() override { SetIsOn(!isOn_); }

    // Shows the scene's state on the check mark.
    void Awake() override { ShowState(); }

private:
    void Set(bool on, bool notify);
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine::ui
