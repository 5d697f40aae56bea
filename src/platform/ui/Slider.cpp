/*
 * Keeps a slider's value inside its range, even when minValue is above maxValue, and reports
 * changes to listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Slider, MOTEL_METHOD(Slider, SetValue), MOTEL_METHOD(Slider, SetInteractable));

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero.
    return maxValue == minValue ? 0.0f : (value() - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    // Taken already constrained, so a stored 5 in a 0..1 range counts as 1.
    float before = value();
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(gameObject(), value_);
}

}  // namespace engine::ui
