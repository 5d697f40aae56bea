/*
 * Turns one UI text into coloured glyphs at pixel positions. ParseRichText strips the markup and
 * records a colour for each remaining byte; LayoutText wraps that text into lines, then shapes
 * them again one by one to place their glyphs from the top down. Byte offsets tie the steps
 * together: a line keeps the offset where it starts, and a glyph finds its colour by adding its
 * own offset within the line. The plain text, the colours and the line starts must therefore stay
 * in step.
 */
#include "platform/desktop/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/text/TextShaper.h"

namespace engine::desktop {
namespace {

std::optional<Color> ParseColor(const std::string& v) {
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},      {"blue", {0, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (auto& [name, c] : kNames)
        if (v == name) return c;
    // Seven characters leave the alpha at its preset 1, nine also fill it in. "#ff8000" reads as
    // 255, 128 and 0, so about 1, 0.5 and 0.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < v.size(); i += 2, ++c) {
        char* end = nullptr;
        const std::string hex = v.substr(i, 2);
        long n = std::strtol(hex.c_str(), &end, 16);
        // strtol alone would accept a sign or a leading blank, such as "+f", so the first
        // character must itself be a hex digit. The end check turns away a pair like "1g".
        if (!end || *end || !std::isxdigit(static_cast<unsigned char>(hex[0]))) return std::nullopt;
        channel[c] = n / 255.0f;
    }
    return Color{channel[0], channel[1], channel[2], channel[3]};
}

// The advance of a line at this size, in pixels.
float Width(const text::Font& font, float unitsToPixels, const std::string& line) {
    // Shapes the line the same way as the drawing pass, so wrapping and alignment agree on its
    // width. A line that cannot be shaped measures 0.
    auto visual = text::ShapeForDisplay(line);
    if (!visual) return 0;
    auto run = text::ShapeGlyphs(font, *visual);
    return run ? run->width * unitsToPixels : 0;
}

// The text is the unbroken stretch of the plain text that begins at start; colour lookup depends
// on that.
struct Line {
    size_t start;  // byte offset in the plain text
    std::string text;
};

}  // namespace

RichText ParseRichText(const std::string& text, Color baseColor) {
    RichText out;
    // The base colour stays at the bottom and is never popped, so back() is valid for any input.
    std::vector<Color> stack{baseColor};
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag.rfind("color=", 0) == 0) {
                    if (auto c = ParseColor(tag.substr(6)))
                        stack.push_back(*c);
                    else
                        known = false;
                } else if (tag == "/color") {
                    if (stack.size() > 1)
                        stack.pop_back();
                    else
                        known = false;
                } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" ||
                           (tag.rfind("size=", 0) == 0 && tag.size() > 5)) {
                    // Sizes and styles are not drawn; the words are.
                } else {
                    known = false;
                }
                // A tag that is not known loses nothing: its "<" is copied as a character and
                // reading goes on right after it, so "<<b>x" still finds the <b> and gives "<x".
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // One byte and one colour go in together, which keeps both the same length.
        out.plain.push_back(text[i]);
        out.colors.push_back(stack.back());
        ++i;
    }
    return out;
}

TextBlock LayoutText(GlyphAtlas& atlas, const std::string& text, const TextStyle& style, float width, float height) {
    TextBlock block;
    block.face = atlas.Face(style.font);
    block.pixelSize = std::max(1, style.pixelSize);
    if (!block.face || text.empty()) return block;
    const text::Font& font = GlyphAtlas::Shaper(*block.face);
    const float unitsToPixels = static_cast<float>(block.pixelSize) / GlyphAtlas::UnitsPerEm(*block.face);

    RichText rich = style.richText ? ParseRichText(text, style.color)
                                   : RichText{text, std::vector<Color>(text.size(), style.color)};

    // Paragraphs, then greedy word wrap. A right-to-left paragraph the game shaped already is
    // in display order, so its reading starts at its right end: it wraps from the last word.
    std::vector<Line> lines;
    size_t start = 0;
    // The <= lets a text ending in a newline have its empty last line: "a\n" gives two lines.
    while (start <= rich.plain.size()) {
        size_t end = rich.plain.find('\n', start);
        if (end == std::string::npos) end = rich.plain.size();
        std::vector<Line> words;
        // An empty paragraph still yields one empty word, so words.front() below exists. Double
        // spaces yield empty words too, and joining with single spaces restores them.
        for (size_t word = start; word <= end;) {
            size_t space = rich.plain.find(' ', word);
            if (space == std::string::npos || space > end) space = end;
            words.push_back({word, rich.plain.substr(word, space - word)});
            word = space + 1;
        }
        const std::string paragraph = rich.plain.substr(start, end - start);
        const bool fromTheRight = text::IsShapedForDisplay(paragraph) && text::IsRightToLeft(paragraph);
        if (fromTheRight) std::reverse(words.begin(), words.end());
        Line line = words.front();
        for (size_t i = 1; i < words.size(); ++i) {
            const Line& w = words[i];
            std::string candidate = fromTheRight ? w.text + " " + line.text : line.text + " " + w.text;
            // The whole candidate is measured, not the sum of its words, because kerning and
            // joined letters change with their neighbours.
            if (Width(font, unitsToPixels, candidate) <= width) {
                line.text = std::move(candidate);
                // The word was put in front, so the line now begins at that word's lower offset.
                if (fromTheRight) line.start = w.start;
            } else {
                lines.push_back(line);
                line = w;
            }
        }
        lines.push_back(line);
        start = end + 1;
    }

    float ascender = 0, lineHeight = 0;
    atlas.LineMetrics(*block.face, block.pixelSize, ascender, lineHeight);
    // The anchor counts along the rows: 5 is row 1, column 2, the middle right.
    const int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    const float total = lineHeight * static_cast<float>(lines.size());
    // The top edge of the block, measured up from the rectangle's bottom. For a height of 100 and
    // two lines of 20 it is 100, 70 or 40.
    const float top = row == 0 ? height : (row == 1 ? (height + total) / 2 : total);
    block.lines = static_cast<int>(lines.size());

    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        auto visual = text::ShapeForDisplay(line.text);
        // A line that cannot be shaped is left out but keeps its row, as the baseline depends on
        // n.
        if (!visual) continue;
        auto run = text::ShapeGlyphs(font, *visual);
        if (!run) continue;
        // A line the game shaped already comes back as it was, its bytes in place.
        const bool reordered = *visual != line.text;
        const float lineWidth = run->width * unitsToPixels;
        float pen = column == 0 ? 0 : (column == 1 ? (width - lineWidth) / 2 : width - lineWidth);
        // With top 100, ascender 16 and line height 20, the baselines are 84, 64 and so on.
        const float baseline = top - ascender - lineHeight * static_cast<float>(n);
        for (const text::Glyph& g : run->glyphs) {
            // Lines whose bytes stay in place give each glyph its own colour; reordered
            // lines take the colour their text starts with.
            size_t at = line.start + (reordered ? 0 : g.cluster);
            Color c = at < rich.colors.size() ? rich.colors[at] : style.color;
            block.glyphs.push_back(
                {g.glyphId, pen + g.xOffset * unitsToPixels, baseline + g.yOffset * unitsToPixels, c});
            pen += g.xAdvance * unitsToPixels;
        }
    }
    return block;
}

}  // namespace engine::desktop
