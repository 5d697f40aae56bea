/*
 * Shapes right-to-left text for display and changes the label's font to suit, putting the old font
 * back when shaping no longer applies. FixText with a value sets new text, while the form without
 * one reshapes what the label already holds. isArabicFontApplied and defaultFont work as a pair:
 * the flag says that the label's own font is set aside in defaultFont. FixArabicRichText shapes in
 * the same way but leaves the font alone.
 */
#include "ui/localization/ArabicFix.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/text/TextShaper.h"
#include "ui/localization/LocalizationManager.h"

namespace {

// The no-argument FixText, for bindings (the overload needs naming).
auto FixTextMethod() {
    return std::make_pair("FixText",
                          engine::detail::WrapMethod(static_cast<void (ArabicFix::*)()>(&ArabicFix::FixText)));
}

std::string ArabicFont() {
    return LocalizationManager::instance ? LocalizationManager::instance->arabicSupportedFont : std::string();
}

}  // namespace

MOTEL_REGISTER_COMPONENT(ArabicFix, FixTextMethod());
MOTEL_REGISTER_COMPONENT(FixArabicLegacyText, FixTextMethod());
MOTEL_REGISTER_COMPONENT(FixArabicRichText, FixTextMethod());

// The override flag is tested first, so such a label is shaped even when no LocalizationManager
// exists.
bool ArabicFix::ShapeNow() const {
    return ignoreSelectedLanguage ||
           (LocalizationManager::instance && LocalizationManager::instance->IsArabicStyleLanguage());
}

std::optional<std::string> ArabicFix::Shape(const std::string& text) const {
    std::optional<std::string> shaped = engine::text::ShapeForDisplay(
        text, {.keepVowelMarks = showTashkeel, .useEasternArabicDigits = useHinduNumbers});
    // Empty output counts as a failure when the input had text; an empty input may rightly give an
    // empty result.
    if (!shaped || (shaped->empty() && !text.empty())) {
        engine::Log::Warning("Some Error In Arabic Fixer");
        return std::nullopt;
    }
    return shaped;
}

engine::ui::Text* ArabicFix::TargetText() const {
    engine::ui::Text* text = GetComponent<engine::ui::Text>();
    if (!text) engine::Log::Warning("Right-to-left wrapper on " + gameObject().transform().Path() + " has no text");
    return text;
}

void ArabicFix::ApplyArabicFont(engine::ui::Text& text) {
    // Remembered here too, so a text shaped before InitializeText still gets its font back.
    if (!isArabicFontApplied) defaultFont = text.font;
    // Set even when no Arabic font is configured; the label then keeps its own font, and a later
    // restore puts the same one back.
    isArabicFontApplied = true;
    if (std::string font = ArabicFont(); !font.empty()) text.font = font;
}

void ArabicFix::RestoreDefaultFont(engine::ui::Text& text) {
    if (!isArabicFontApplied) return;
    isArabicFontApplied = false;
    text.font = defaultFont;
}

void ArabicFix::InitializeText() {
    // With the right-to-left font already on, the remembered font is the text's own one.
    if (isArabicFontApplied) return;
    if (engine::ui::Text* text = TargetText()) defaultFont = text->font;
}

void ArabicFix::FixText(const std::string& value) {
    engine::ui::Text* text = TargetText();
    if (!text) return;
    std::string shown = value;
    if (ShapeNow()) {
        // If shaping fails, the raw value is shown and the font is not touched.
        if (std::optional<std::string> shaped = Shape(value)) {
            ApplyArabicFont(*text);
            shown = std::move(*shaped);
        }
    } else {
        RestoreDefaultFont(*text);
    }
    text->text = shown;
}

void ArabicFix::FixText() {
    engine::ui::Text* text = TargetText();
    if (!text) return;
    if (!ShapeNow()) {
        RestoreDefaultFont(*text);
        return;
    }
    // A text the shaper refuses stays as it is rather than going blank.
    if (std::optional<std::string> shaped = Shape(text->text)) {
        ApplyArabicFont(*text);
        text->text = std::move(*shaped);
    }
}

// Nothing in this class's FixText methods applies a font, so there is none to remember and the
// flag simply stays false.
void FixArabicRichText::InitializeText() { isArabicFontApplied = false; }

void FixArabicRichText::FixText(const std::string& value) {
    engine::ui::Text* text = TargetText();
    if (!text) return;
    std::optional<std::string> shaped = ShapeNow() ? Shape(value) : std::nullopt;
    text->text = shaped ? *shaped : value;
}

void FixArabicRichText::FixText() {
    engine::ui::Text* text = TargetText();
    if (!text || !ShapeNow()) return;
    if (std::optional<std::string> shaped = Shape(text->text)) text->text = std::move(*shaped);
}

// An index outside the options gives a blank caption: with 3 options, both -1 and 3 do. A caption
// with a fixer goes through it, so that it is shaped like other text.
void ShowDropdownCaption(engine::ui::Dropdown& list, int index) {
    if (!list.captionText) return;
    std::string caption =
        index >= 0 && index < static_cast<int>(list.options.size()) ? list.options[index] : std::string();
    if (ArabicFix* fixer = list.captionText->GetComponent<ArabicFix>())
        fixer->FixText(caption);
    else
        list.captionText->text = caption;
}
