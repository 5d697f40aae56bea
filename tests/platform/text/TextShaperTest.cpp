#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/Log.h"
#include "platform/text/TextShaper.h"

using namespace engine;
using namespace engine::text;

namespace {

// Arabic letters as typed (logical order).
const char* kKatab = "\u0643\u062A\u0628";                            // kaf teh beh
const char* kKatabVowelled = "\u0643\u064E\u062A\u064E\u0628\u064E";  // each with a fatha
// The same word in visual order: beh final, teh medial, kaf initial.
const std::string kKatabShown = "\uFE90\uFE98\uFEDB";

struct ShapeCase {
    const char* name;
    std::string input;
    ShapeOptions options;
    std::string expected;
};

class ShapeForDisplayTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeForDisplayTest, GivesVisualPresentationForms) {
    const ShapeCase& c = GetParam();
    std::optional<std::string> shaped = ShapeForDisplay(c.input, c.options);
    ASSERT_TRUE(shaped.has_value());
    EXPECT_EQ(*shaped, c.expected);
}

const ShapeOptions kPlain{.keepVowelMarks = true, .useEasternArabicDigits = false};
const ShapeOptions kNoMarks{.keepVowelMarks = false, .useEasternArabicDigits = false};
const ShapeOptions kEastern{.keepVowelMarks = true, .useEasternArabicDigits = true};

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeForDisplayTest,
    ::testing::Values(
        ShapeCase{"LatinUnchanged", "Hello, World (42)!", kPlain, "Hello, World (42)!"},
        ShapeCase{"LatinDigitsStayWestern", "Level 5", kEastern, "Level 5"}, ShapeCase{"Empty", "", kEastern, ""},
        ShapeCase{"WordJoined", kKatab, kPlain, kKatabShown},
        // meem reh hah beh alef: reh and alef do not join to the letter after them.
        ShapeCase{"NonJoiningLettersBreakTheWord", "\u0645\u0631\u062D\u0628\u0627", kPlain,
                  "\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // seen lam alef meem: lam-alef becomes one ligature.
        ShapeCase{"LamAlefLigature", "\u0633\u0644\u0627\u0645", kPlain, "\uFEE1\uFEFC\uFEB3"},
        ShapeCase{"NumberKeepsItsOrder", std::string(kKatab) + " 123", kPlain, "123 " + kKatabShown},
        ShapeCase{"DigitsToEasternArabic", std::string(kKatab) + " 120", kEastern, "\u0661\u0662\u0660 " + kKatabShown},
        ShapeCase{"BracketsMirrored", std::string("(") + kKatab + ")", kPlain, "(" + kKatabShown + ")"},
        ShapeCase{"VowelMarksKeptAfterTheirLetter", kKatabVowelled, kPlain, "\uFE90\u064E\uFE98\u064E\uFEDB\u064E"},
        ShapeCase{"VowelMarksRemoved", kKatabVowelled, kNoMarks, kKatabShown},
        // Each line has its own direction: the second starts with a Latin letter.
        ShapeCase{"LinesShapedApart", std::string(kKatab) + "\r\nabc " + kKatab, kPlain,
                  kKatabShown + "\r\nabc " + kKatabShown},
        // Shaped text comes back as it is (a renderer may shape what the game shaped already);
        // only the line that is still in logical order is shaped.
        ShapeCase{"ShapedTwiceIsShapedOnce", "123 " + kKatabShown, kEastern, "123 " + kKatabShown},
        ShapeCase{"ShapedLineKeptBesideALogicalOne", kKatabShown + "\n" + kKatab, kPlain,
                  kKatabShown + "\n" + kKatabShown},
        // Hebrew has no presentation forms: the mark before the reversed word says it is shaped.
        ShapeCase{"HebrewReversedAndMarked", "\u05E9\u05DC\u05D5\u05DD", kPlain, "\u200E\u05DD\u05D5\u05DC\u05E9"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

TEST(ShapeForDisplayTwice, EqualsShapingOnce) {
    const std::string hebrew = "\u05E9\u05DC\u05D5\u05DD 12";
    // The last: Eastern Arabic digits reorder around a sign, on a line with no letter at all.
    for (const std::string& text :
         {hebrew, std::string(kKatab), hebrew + "\n" + kKatab, "abc " + hebrew, std::string(kKatab) + "\n111!11"}) {
        SCOPED_TRACE(text);
        const std::string once = ShapeForDisplay(text, kEastern).value();
        EXPECT_EQ(ShapeForDisplay(once, kEastern).value(), once);
        EXPECT_TRUE(IsShapedForDisplay(once));
    }
}

TEST(ShapeForDisplayRefusal, InvalidUtf8GivesNothingAndAWarning) {
    for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "abc\xFF", "\x80"}) {
        LogCapture log;
        EXPECT_FALSE(ShapeForDisplay(std::string(kKatab) + bad).has_value()) << "input tail " << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "not valid UTF-8"));
    }
}

TEST(ShapeForDisplayRefusal, InputPastTheLimitIsRefused) {
    std::string atLimit;
    while (atLimit.size() + 6 <= kMaxShapeInputBytes) atLimit += kKatab;  // 6 bytes a word
    atLimit.resize(kMaxShapeInputBytes, ' ');
    EXPECT_TRUE(ShapeForDisplay(atLimit).has_value());

    LogCapture log;
    EXPECT_FALSE(ShapeForDisplay(atLimit + " ").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "longer than the limit"));
}

TEST(IsRightToLeft, NeedsAStrongRightToLeftLetter) {
    EXPECT_TRUE(IsRightToLeft(kKatab));
    EXPECT_TRUE(IsRightToLeft("Price: \u05E9\u05DC\u05D5\u05DD"));  // Hebrew
    EXPECT_FALSE(IsRightToLeft("Hello 123"));
    EXPECT_FALSE(IsRightToLeft("\u0661\u0662\u0663"));  // Eastern digits carry no direction
    EXPECT_FALSE(IsRightToLeft(""));
    EXPECT_FALSE(IsRightToLeft(std::string(kKatab) + "\xFF"));
}

}  // namespace
