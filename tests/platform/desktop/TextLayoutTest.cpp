/*
 * Checks how marked-up text is parsed into plain bytes with a colour each, and how text is laid
 * out into placed glyphs. The parser tests need no font; the layout tests share a fixture with a
 * fresh glyph atlas per test and are skipped when the default font has no face. Most of them call
 * Lay and compare pen positions, where x runs right from the rectangle's left edge and y runs up
 * from its bottom. Text that was shaped beforehand has to end in the same glyphs and lines as the
 * text it was made from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/desktop/TextLayout.h"
#include "platform/text/TextShaper.h"

using namespace engine;
using namespace engine::desktop;

namespace {

const Color kWhite{1, 1, 1, 1};

TEST(RichTextTest, ColourTagsColourTheirBytesAndOtherMarkupDrops) {
    // Tags nest like a stack: "Cash " fills bytes 0 to 4, then 1 is green at byte 5, 2 is red at
    // byte 6, and 3 at byte 7 is green again because closing the inner tag returns to the outer
    // colour.
    RichText r = ParseRichText("Cash <color=#00ff00>1<color=red>2</color>3</color>!", kWhite);
    EXPECT_EQ(r.plain, "Cash 123!");
    // There is one colour per byte of plain text, and the indexing below relies on it, hence
    // ASSERT.
    ASSERT_EQ(r.colors.size(), r.plain.size());
    EXPECT_EQ(r.colors[0], kWhite);
    EXPECT_EQ(r.colors[5], (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.colors[6], (Color{1, 0, 0, 1}));
    EXPECT_EQ(r.colors[7], (Color{0, 1, 0, 1}));
    EXPECT_EQ(r.colors[8], kWhite);
    // Eight hex digits carry alpha in the last two: 80 in hex is 128, so alpha is 128 / 255.
    EXPECT_EQ(ParseRichText("<color=#ff000080>x", kWhite).colors[0], (Color{1, 0, 0, 128 / 255.0f}));

    // A tag disappears when it is known and well formed. An unknown name, a value that can't be
    // read, a closing tag with no opening one or a tag cut short stays in the text as written.
    const std::pair<const char*, const char*> plain[] = {
        {"<b>Bold</b> <i>it</i> <size=40>big</size>", "Bold it big"},
        {"a <unknown> b", "a <unknown> b"},
        {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
        {"stray </color> end", "stray </color> end"},
        {"3 < 4 <b", "3 < 4 <b"},
        {"<size=>x", "<size=>x"},
    };
    for (auto& [text, expected] : plain) EXPECT_EQ(ParseRichText(text, kWhite).plain, expected) << text;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the bodies may dereference
        // atlas.Face without a check.
        if (!atlas.Face(kDefaultFont)) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    TextBlock Lay(const std::string& text, ui::TextAnchor alignment, float width, float height = 200) {
        TextStyle style;
        style.pixelSize = 20;
        style.alignment = alignment;
        return LayoutText(atlas, text, style, width, height);
    }
    // The glyphs' pen positions on each baseline, top line first.
    static std::map<float, std::vector<float>, std::greater<>> Lines(const TextBlock& b) {
        // The key is the exact float y, so glyphs group together because a line gives all of its
        // glyphs the same baseline. std::greater puts the highest baseline, the top line, first.
        std::map<float, std::vector<float>, std::greater<>> lines;
        for (const PlacedGlyph& g : b.glyphs) lines[g.y].push_back(g.x);
        return lines;
    }
    GlyphAtlas atlas;
};

TEST_F(TextLayoutTest, LinesBreakBetweenWordsAndAlignInTheirRectangle) {
    const std::string text = "one two three four five six seven eight";
    TextBlock left = Lay(text, ui::TextAnchor::UpperLeft, 130);
    TextBlock right = Lay(text, ui::TextAnchor::UpperRight, 130);
    EXPECT_GT(left.lines, 2);
    // The loop below indexes both blocks with one counter, so a difference in size has to end the
    // test here.
    ASSERT_EQ(left.glyphs.size(), right.glyphs.size());
    for (auto& [baseline, xs] : Lines(left)) {
        EXPECT_NEAR(xs.front(), 0, 0.01f);
        EXPECT_LT(xs.back(), 130);
    }
    // Right alignment moves each line as a whole, by what is left of the width.
    for (size_t i = 0; i < left.glyphs.size(); ++i) {
        EXPECT_EQ(right.glyphs[i].y, left.glyphs[i].y);
        EXPECT_GE(right.glyphs[i].x, left.glyphs[i].x);
        EXPECT_LT(right.glyphs[i].x - left.glyphs[i].x, 130);
    }
    EXPECT_EQ(Lay("Supercalifragilistic", ui::TextAnchor::UpperLeft, 40).lines, 1);  // one word stays whole
    // The empty line between the two breaks counts as a line of its own.
    EXPECT_EQ(Lay("a\n\nb", ui::TextAnchor::UpperLeft, 400).lines, 3);
}

// A text cut to fit its rectangle lays out inside it, however wide its glyphs and words are.
TEST_F(TextLayoutTest, ATextCutToFitStaysInsideItsRectangle) {
    const float width = 1000, height = 140;
    const int size = 34;
    std::string words, wide;
    while (words.size() < 600) words += "Update now for trucks. ";
    while (wide.size() < 600) wide += "WWWW MMMM ";
    // The texts press on different limits: one unbroken word of wide or of narrow glyphs, words
    // that wrap, wide words that wrap, more line breaks than the height has room for, and a
    // right-to-left script.
    const std::string texts[] = {
        std::string(600, 'W'),
        std::string(600, 'i'),
        words,
        wide,
        "a\nb\nc\nd\ne\nf",
        "مرحبا بكم في الموتيل الجديد مرحبا بكم في الموتيل الجديد مرحبا بكم في الموتيل الجديد مرحبا بكم في الموتيل الجديد مرحبا بكم"};
    float ascender = 0, lineHeight = 0;
    // Metrics are taken at the size the layout uses, so lines times lineHeight is the height of
    // the block. If a line were 40 high, three lines (120) would fit into 140 and a fourth (160)
    // would not.
    atlas.LineMetrics(*atlas.Face(kDefaultFont), size, ascender, lineHeight);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 20));
        TextStyle style;
        style.pixelSize = size;
        TextBlock b = LayoutText(atlas, ui::FitText(text, size, width, height), style, width, height);
        EXPECT_LE(b.lines * lineHeight, height);
        for (const PlacedGlyph& g : b.glyphs) {
            // x is where the pen stands, not where the glyph ends, so half the font size is kept
            // free for the glyph itself: 1000 - 17 = 983 is the furthest pen position allowed.
            EXPECT_LE(g.x, width - size * 0.5f);
            EXPECT_GE(g.y, 0);
        }
    }
}

TEST_F(TextLayoutTest, VerticalAlignmentKeepsTheLinesInsideTheRectangle) {
    const float height = 100;
    // Gives the baseline of the "H"; at() throws if the layout placed no glyph, where [] would
    // read past the end.
    auto baseline = [&](ui::TextAnchor a) { return Lay("Hg", a, 300, height).glyphs.at(0).y; };
    const float upper = baseline(ui::TextAnchor::UpperLeft);
    const float middle = baseline(ui::TextAnchor::MiddleCenter);
    const float lower = baseline(ui::TextAnchor::LowerRight);
    EXPECT_GT(upper, middle);
    EXPECT_GT(middle, lower);
    EXPECT_LT(upper, height - 10);  // the ascender fits below the top
    EXPECT_GT(lower, 2);            // the descender fits above the bottom
    // Letters rise further above the baseline than they hang below it, so centred text has its
    // baseline under the middle: about 43 here, with 39 to 47 accepted.
    EXPECT_NEAR(middle, height / 2 - 7, 4);
}

TEST_F(TextLayoutTest, ArabicLinesHaveEveryGlyphAndAlignRight) {
    TextBlock b = Lay("مرحبا بكم", ui::TextAnchor::UpperRight, 300);
    ASSERT_FALSE(b.glyphs.empty());
    // Glyph 0 is what a font shows for a character it lacks.
    for (const PlacedGlyph& g : b.glyphs) EXPECT_NE(g.glyphId, 0u);
    // The largest pen position is searched for, so the check does not depend on the order in which
    // right-to-left glyphs are stored.
    float lastPen = 0;
    for (const PlacedGlyph& g : b.glyphs) lastPen = std::max(lastPen, g.x);
    EXPECT_GT(lastPen, 250);  // the line ends at the right edge
}

TEST_F(TextLayoutTest, TextTheGameShapedAlreadyIsDrawnAsTheTextItCameFrom) {
    // One line, and a sentence wrapped over several: its first words stay on the top line.
    const std::pair<std::string, float> cases[] = {{"المستوى 3 Motel", 600},
                                                   {"سيظهر إعلان بعد ثلاث ثوانٍ من الآن", 100}};
    for (const auto& [logical, width] : cases) {
        SCOPED_TRACE(logical);
        const std::optional<std::string> shaped = text::ShapeForDisplay(logical);
        ASSERT_TRUE(shaped);
        TextBlock fromLogical = Lay(logical, ui::TextAnchor::UpperRight, width);
        // Shaped text is already in display order. Wrapping it as it stands would put the end of
        // the sentence on the top line, so equal positions show that the layout breaks lines in
        // reading order.
        TextBlock fromShaped = Lay(*shaped, ui::TextAnchor::UpperRight, width);
        EXPECT_EQ(fromShaped.lines, fromLogical.lines);
        ASSERT_EQ(fromShaped.glyphs.size(), fromLogical.glyphs.size());
        for (size_t i = 0; i < fromLogical.glyphs.size(); ++i) {
            EXPECT_EQ(fromShaped.glyphs[i].glyphId, fromLogical.glyphs[i].glyphId) << i;
            EXPECT_FLOAT_EQ(fromShaped.glyphs[i].x, fromLogical.glyphs[i].x) << i;
            EXPECT_FLOAT_EQ(fromShaped.glyphs[i].y, fromLogical.glyphs[i].y) << i;
        }
    }
    // Makes sure that the second case really wraps at width 100; on a single line it would say
    // nothing about line breaks.
    EXPECT_GT(Lay("سيظهر إعلان بعد ثلاث ثوانٍ من الآن", ui::TextAnchor::UpperRight, 100).lines, 2);
}

// The objectives' rows in Arabic: the counter's colour tag colours the counter alone, in a
// line the game shaped already, as it does in a left-to-right one.
TEST_F(TextLayoutTest, ColourTagsColourTheirWordsInALineShapedAlready) {
    const std::optional<std::string> shaped = text::ShapeForDisplay("قدّم طلبية");
    ASSERT_TRUE(shaped);
    TextStyle style;
    style.pixelSize = 20;
    // Lay has no switch for markup, so the style is built here; without richText the tag would not
    // be parsed.
    style.richText = true;
    TextBlock b = LayoutText(atlas, "<color=red>(0/1)</color> " + *shaped, style, 600, 100);
    // More than six glyphs means that there are others besides the five of the counter, and that
    // back() is valid.
    ASSERT_GT(b.glyphs.size(), 6u);
    size_t red = 0;
    for (const PlacedGlyph& g : b.glyphs) red += g.color.g == 0 && g.color.r == 1;
    EXPECT_EQ(red, 5u);  // "(0/1)"
    // Red has no green in it, so a green of 1 shows that the colour ended with its closing tag.
    EXPECT_EQ(b.glyphs.back().color.g, 1);
}

}  // namespace
