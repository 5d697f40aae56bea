/*
 * Checks that text becomes glyphs of a real font, and that unusable text or font data is refused
 * with a warning instead. The shaping tests share the system's DejaVu Sans, loaded anew for each
 * test, while the font-loading test needs no working font.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Log.h"
#include "platform/text/GlyphShaper.h"
#include "platform/text/TextShaper.h"

using namespace engine;
using namespace engine::text;

namespace {

const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GlyphShaperTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp skips the test body, so the tests can dereference font without
    // checking it.
    void SetUp() override {
        font = Font::FromFile(kDejaVuSans);
        ASSERT_NE(font, nullptr);
    }
    std::unique_ptr<Font> font;
};

TEST_F(GlyphShaperTest, LatinGivesOneGlyphPerLetterWithAdvances) {
    std::optional<ShapedRun> run = ShapeGlyphs(*font, "Hi!");
    ASSERT_TRUE(run.has_value());
    ASSERT_EQ(run->glyphs.size(), 3u);
    int32_t sum = 0;
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run->glyphs[i].glyphId, font->GlyphFor(U"Hi!"[i]));
        EXPECT_NE(run->glyphs[i].glyphId, 0u);
        EXPECT_GT(run->glyphs[i].xAdvance, 0);
        EXPECT_EQ(run->glyphs[i].cluster, i);
        sum += run->glyphs[i].xAdvance;
    }
    EXPECT_EQ(run->width, sum);
    EXPECT_GT(font->UnitsPerEm(), 0);
}

TEST_F(GlyphShaperTest, ShapedArabicStaysInVisualOrder) {
    // The input is in reading order, kaf first. ShapeForDisplay picks the joined forms and
    // reverses them, so kaf ends up last as U+FEDB, and ShapeGlyphs must not reorder them again.
    std::optional<std::string> visual = ShapeForDisplay("\u0643\u062A\u0628");  // kaf teh beh
    ASSERT_TRUE(visual.has_value());
    std::optional<ShapedRun> run = ShapeGlyphs(*font, *visual);
    ASSERT_TRUE(run.has_value());
    ASSERT_EQ(run->glyphs.size(), 3u);
    // Left to right: beh final, teh medial, kaf initial, each drawn by the font.
    const char32_t shown[] = {0xFE90, 0xFE98, 0xFEDB};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NE(run->glyphs[i].glyphId, 0u);
        EXPECT_EQ(run->glyphs[i].glyphId, font->GlyphFor(shown[i]));
    }
}

TEST_F(GlyphShaperTest, InvalidTextIsRefused) {
    LogCapture log;
    // The lone 0xC3 is an unfinished UTF-8 sequence. The whole text is refused, including the
    // valid "ab".
    EXPECT_FALSE(ShapeGlyphs(*font, "ab\xC3").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Glyphs not shaped"));
}

TEST(GlyphShaperFont, BytesThatAreNoFontAreRefused) {
    LogCapture log;
    EXPECT_EQ(Font::FromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}), nullptr);
    EXPECT_EQ(Font::FromBytes({}), nullptr);
    EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
    // One warning for each failure: bytes that are no font, no bytes, and a path that does not
    // exist.
    EXPECT_EQ(log.Count("Font not loaded"), 3);
}

}  // namespace
