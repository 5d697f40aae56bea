#include "platform/ui/Toggle.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Toggle, MOTEL_METHOD(Toggle, SetIsOn), MOTEL_METHOD(Toggle, SetInteractable));

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(gameObject(), on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace engine::ui
