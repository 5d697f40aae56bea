#pragma once
// A line or block of text on a widget.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/json/EnumNames.h"
#include "platform/json/JsonCodec.h"
#include "platform/runtime/Fields.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

// Where the text sits in its rectangle; scenes write the names ("MiddleCenter").
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
inline constexpr const char* kTextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};

// `text` cut to what a Text of this font size shows inside width x height (canvas units), with
// "…" at the end when it was cut; the whole text when it fits. An estimate on the wide side of
// every glyph and line, so that a text from outside (a remote message) stays inside its panel
// and costs no more to lay out than the panel shows. A word wider than a line is cut too.
std::string FitText(std::string_view text, int fontSize, float width, float height);

class Text : public Graphic {
public:
    // What it shows (UTF-8).
    std::string text;
    // A font name the renderer knows ("DejaVuSans"); empty: the default font.
    std::string font;
    // In canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Tags such as <color=#00ff00>...</color> and <b> are markup, not characters.
    bool richText = true;
    MOTEL_FIELDS(Text, FIELD(text), FIELD(color), FIELD(raycastTarget), FIELD(font), FIELD(fontSize), FIELD(alignment),
                 FIELD(richText))

    // For bindings and animation events.
    void SetText(const std::string& value) { text = value; }
    // FitText for this widget's own rectangle and font size (the text as given without one).
    std::string CutToFit(std::string_view value) const;
};

}  // namespace engine::ui

template <>
struct engine::json::Codec<engine::ui::TextAnchor>
    : engine::json::EnumNameCodec<engine::ui::TextAnchor, engine::ui::kTextAnchorNames> {};

namespace engine::ui {
// "MiddleCenter" for MiddleCenter; nullptr for a value out of range.
inline const char* TextAnchorName(TextAnchor anchor) { return json::Codec<TextAnchor>::Name(anchor); }
}  // namespace engine::ui
