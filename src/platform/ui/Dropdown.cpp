/*
 * Keeps the selected index within the options and the caption in step with it. Setters and option
 * changes all end in RefreshShownValue, and SetValue alone raises onValueChanged.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Dropdown, MOTEL_METHOD(Dropdown, SetValue), MOTEL_METHOD(Dropdown, SetInteractable));

int Dropdown::Constrain(int index) const {
    // With three options, index 5 becomes 2. The empty case is separate because clamp needs its
    // upper bound not below 0.
    return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    int before = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping, so an out-of-range index that lands on the current value raises no
    // event.
    if (value_ != before) onValueChanged.Invoke(gameObject(), value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Constrain(index);
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->text = options.empty() ? std::string() : options[Constrain(value_)];
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options.insert(options.end(), texts.begin(), texts.end());
    RefreshShownValue();
}

}  // namespace engine::ui
