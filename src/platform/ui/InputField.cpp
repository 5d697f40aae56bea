/*
 * Stores the entry's text cut to its limit and mirrors it into the label, if one is set.
 */
#include "platform/ui/InputField.h"

#include "platform/runtime/Registry.h"
#include "platform/text/Utf8.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(InputField, MOTEL_METHOD(InputField, SetText), MOTEL_METHOD(InputField, SetInteractable));

void InputField::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    // Compared after the cut, so an edit lost entirely to the limit runs nothing.
    if (text_ != before) onValueChanged.Invoke(gameObject(), text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = text::TruncateUtf8(value, characterLimit);
    if (textComponent) textComponent->text = text_;
}

}  // namespace engine::ui
