#include "platform/ui/InputField.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(InputField, MOTEL_METHOD(InputField, SetText), MOTEL_METHOD(InputField, SetInteractable));

std::string TruncateUtf8(const std::string& text, int limit) {
    if (limit <= 0) return text;
    size_t i = 0;
    for (int count = 0; i < text.size() && count < limit; ++count) {
        ++i;  // past the lead byte, then past its continuation bytes (10xxxxxx)
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return text.substr(0, i);
}

void InputField::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Invoke(gameObject(), text_);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = TruncateUtf8(value, characterLimit);
    if (textComponent) textComponent->text = text_;
}

}  // namespace engine::ui
