/*
 * Translates the chosen option on every late update, but writes the caption only when the
 * translation changed or something else overwrote the caption.
 */
#include "ui/localization/LocalizeDropdown.h"

#include "platform/runtime/Registry.h"
#include "platform/ui/Dropdown.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizeText.h"

void LocalizeDropdown::LateUpdate() {
    auto* list = GetComponent<engine::ui::Dropdown>();
    engine::ui::Text* caption = list ? list->captionText.Get() : nullptr;
    if (!caption || list->options.empty()) return;
    const int index = list->value();
    if (index < 0 || index >= static_cast<int>(list->options.size())) return;
    const std::string source = TranslatedText(list->options[index]);
    if (source == shownSource_ && caption->text == shownText_) return;
    if (auto* wrapper = caption->gameObject().GetComponent<ArabicFix>())
        wrapper->FixText(source);
    else
        caption->text = source;
    shownSource_ = source;
    // Read back after the write, because the wrapper may have shaped the text; comparing with the
    // source would then rewrite it every frame.
    shownText_ = caption->text;
}

MOTEL_REGISTER_COMPONENT(LocalizeDropdown);
