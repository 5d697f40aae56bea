#pragma once
// Lays a UI text out in its rectangle: rich-text colour tags, word wrapping at the rectangle's
// width, right-to-left lines shaped for display (FriBidi) and glyphs placed by HarfBuzz, each
// line aligned as the Text asks.
#include <string>
#include <vector>

#include "platform/desktop/GlyphAtlas.h"
#include "platform/runtime/Math.h"
#include "platform/ui/Text.h"

namespace engine::desktop {

// Text with its markup taken out: the characters, and the colour of each byte.
struct RichText {
    std::string plain;
    std::vector<Color> colors;
};
// Reads <color=#rrggbb>, <color=#rrggbbaa> and <color=name> (red, green, blue, white, black,
// yellow, orange, grey) with </color>, and drops <b>, <i>, <size=n> and their ends. Anything
// else (an unknown tag, a bad colour, an end without a start, a "<" without its ">") stays as
// it is written.
RichText ParseRichText(const std::string& text, Color baseColor);

struct TextStyle {
    std::string font;  // empty: the default font
    int pixelSize = 14;
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    bool richText = true;
    Color color{1, 1, 1, 1};
};

// A glyph placed in the rectangle: pixels from its lower-left corner, the pen on the baseline.
struct PlacedGlyph {
    uint32_t glyphId = 0;
    float x = 0, y = 0;
    Color color;
};

struct TextBlock {
    FontFace* face = nullptr;  // null: nothing to draw (no font)
    int pixelSize = 0;
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
};

// Lays `text` out in a rectangle of width x height pixels. Lines longer than the width break
// between words; a word longer than a line stays whole. Lines past the height still draw.
TextBlock LayoutText(GlyphAtlas& atlas, const std::string& text, const TextStyle& style, float width, float height);

}  // namespace engine::desktop
