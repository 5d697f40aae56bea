#pragma once
// A value dragged between a minimum and a maximum (sensitivity, volume).
#include "platform/runtime/Fields.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine::ui {

class Slider : public Selectable {
public:
    // The ends of the range.
    float minValue = 0;
    float maxValue = 1;
    // Values are rounded to whole numbers.
    bool wholeNumbers = false;
    // Scene: "onValueChanged": [binding, ...]; bindings without an argument get the value.
    UiEvent<float> onValueChanged;
    MOTEL_FIELDS(Slider, FIELD(interactable), FIELD(minValue), FIELD(maxValue), FIELD(wholeNumbers),
                 ::engine::Field("value", &Self::value_), FIELD(onValueChanged))

    // The value within [minValue, maxValue].
    float value() const { return Constrain(value_); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    // Constrains the value; runs onValueChanged when it changes.
    void SetValue(float v);
    // The same without onValueChanged.
    void SetValueWithoutNotify(float v) { value_ = Constrain(v); }

private:
    float Constrain(float v) const;
    float value_ = 0;
};

}  // namespace engine::ui
