#pragma once
// Right-to-left wrapper of a localized text: LocalizeText and LocalizeRichText hand every text
// they show to it, and it shapes the text (letters joined, visual order) while the selected
// language is a right-to-left one, or always with ignoreSelectedLanguage.
#include <optional>
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Text.h"

class ArabicFix : public engine::Component {
public:
    // Keep the vowel marks when shaping.
    bool showTashkeel = true;
    // Shape digits as Eastern Arabic digits.
    bool useHinduNumbers = true;
    // Shape whatever the selected language.
    bool ignoreSelectedLanguage = false;
    MOTEL_FIELDS(ArabicFix, FIELD(showTashkeel), FIELD(useHinduNumbers), FIELD(ignoreSelectedLanguage))

    // The text's own font, put back when a left-to-right language returns.
    std::string defaultFont;
    // The right-to-left font is on the text now.
    bool isArabicFontApplied = false;

    // Remembers the text's own font (LocalizeText calls it when created).
    virtual void InitializeText();
    // Re-shapes the text's current content in place (for scene bindings).
    virtual void FixText();
    // Sets `text` on the text, shaped when the language asks for it.
    virtual void FixText(const std::string& text);

protected:
    // The selected language is right-to-left, or shaping is forced.
    bool ShapeNow() const;
    // Nullopt (logged) when the shaper refuses the text.
    std::optional<std::string> Shape(const std::string& text) const;
    engine::ui::Text* TargetText() const;
    // Puts the right-to-left font on, remembering the text's own font first.
    void ApplyArabicFont(engine::ui::Text& text);
    void RestoreDefaultFont(engine::ui::Text& text);
};

// The same wrapper for a text of the UI toolkit, under the name older scenes use.
class FixArabicLegacyText : public ArabicFix {};

// The wrapper for a rich text: shapes like ArabicFix but never changes the font.
class FixArabicRichText : public ArabicFix {
public:
    void InitializeText() override;
    void FixText() override;
    void FixText(const std::string& text) override;
};

// A drop-down's caption shows its option `index` (nothing for an index outside the list), shaped
// through the caption's wrapper when it has one: language names are shown this way.
void ShowDropdownCaption(engine::ui::Dropdown& list, int index);
