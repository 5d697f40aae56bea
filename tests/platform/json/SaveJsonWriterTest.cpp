/*
 * Drives SaveJsonWriter call by call and compares the whole text it has built with an exact
 * expected string, so a stray space, comma or digit fails a test. Scalars are written alone as a
 * root value, while containers are opened, filled and closed in strict nesting order. Later tests
 * hand the writer a parsed nlohmann tree through WriteNode, which has to give the same text as the
 * direct calls. No state is shared, as each case makes its own writer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/json/SaveJsonWriter.h"
#include "platform/runtime/Log.h"

using engine::json::SaveJsonWriter;

namespace {

std::string StringText(std::string_view utf8) {
    SaveJsonWriter w;
    w.String(utf8);
    return w.TakeText();
}

}  // namespace

TEST(SaveJsonWriter, EscapesStringsToAscii) {
    // Input is a std::string, not a char pointer, so that a case can hold a NUL byte by giving its
    // length.
    struct Case {
        std::string in, out;
    };
    // Worked example: E2 82 AC carries the bits 0x2000 + 0x80 + 0x2C = 0x20AC. For U+1F600,
    // subtracting 0x10000 leaves 0xF600, which splits into D800 + 3D and DC00 + 200. Literals are
    // split after some hex escapes because C++ would otherwise take a following "b" or "A" as
    // another hex digit.
    const Case cases[] = {
        {"plain ~ text 0-9", R"("plain ~ text 0-9")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\0\x01\x1F", 3), R"("\u0000\u0001\u001F")"},
        {"\x7F", R"("\u007F")"},
        {"caf\xC3\xA9", R"("caf\u00E9")"},
        {"\xE2\x82\xAC", R"("\u20AC")"},
        {"\xF0\x9F\x98\x80", R"("\uD83D\uDE00")"},  // beyond U+FFFF: surrogate pair
        {"\xF4\x8F\xBF\xBF", R"("\uDBFF\uDFFF")"},
        // Invalid UTF-8: one replacement per broken sequence, decoding resumes right after.
        {"a\xFF"
         "b",
         R"("a\uFFFDb")"},
        {"\x80", R"("\uFFFD")"},
        {"\xC3", R"("\uFFFD")"},
        {"\xE2\x82"
         "A",
         R"("\uFFFDA")"},
        {"\xE2\x82\xC3\xA9", R"("\uFFFD\u00E9")"},
        {"\xC0\xAF", R"("\uFFFD\uFFFD")"},                      // overlong
        {"\xED\xA0\x80", R"("\uFFFD\uFFFD\uFFFD")"},            // encoded surrogate
        {"\xF4\x90\x80\x80", R"("\uFFFD\uFFFD\uFFFD\uFFFD")"},  // past U+10FFFF
    };
    for (const Case& c : cases) EXPECT_EQ(StringText(c.in), c.out) << c.out;
}

TEST(SaveJsonWriter, KeysAreEscapedLikeStrings) {
    SaveJsonWriter w;
    w.BeginObject();
    w.Key("n\xC3\xA9\"");
    w.Int(1);
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"n\u00E9\"":1})");
}

TEST(SaveJsonWriter, FloatsAreShortestRoundTrip) {
    struct Case {
        float in;
        const char* out;
    };
    const Case cases[] = {
        {1.0f, "1"},
        {0.1f, "0.1"},
        {180.0f, "180"},
        {-0.5f, "-0.5"},
        {1e-7f, "1e-07"},
        {0.70710677f, "0.70710677"},
        {16777216.0f, "16777216"},
        {1e10f, "1e+10"},
        {3.4028235e38f, "3.4028235e+38"},
        {0.0f, "0"},
        {123.456f, "123.456"},
        {-0.0f, "0"},  // "-0" would read back as the integer 0: the next pass would write "0"
    };
    for (const Case& c : cases) {
        SaveJsonWriter w;
        w.Float(c.in);
        EXPECT_EQ(w.Text(), c.out);
        // Negative zero passes here too, because -0.0f compares equal to the 0 read back.
        EXPECT_EQ(std::stof(w.Text()), c.in) << c.out;
    }
    SaveJsonWriter d;
    d.BeginArray();
    d.Double(0.1);
    d.Double(1e300);
    d.Double(2.0);
    d.EndArray();
    EXPECT_EQ(d.Text(), "[0.1,1e+300,2]");
}

TEST(SaveJsonWriter, NonFiniteNumbersBecomeZeroWithAWarning) {
    // Has to exist before the first write, since the warnings are counted from this capture: three
    // floats and two doubles make five.
    engine::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    SaveJsonWriter w;
    w.BeginArray();
    w.Float(std::nanf(""));
    w.Float(inf);
    w.Float(-inf);
    w.Double(std::nan(""));
    w.Double(-std::numeric_limits<double>::infinity());
    w.EndArray();
    EXPECT_EQ(w.Text(), "[0,0,0,0,0]");
    EXPECT_EQ(log.Count("NaN or infinite"), 5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "NaN or infinite"));
}

TEST(SaveJsonWriter, SeparatesMembersAndElements) {
    SaveJsonWriter w;
    w.BeginObject();
    w.Key("a");
    // Both integer extremes lie beyond the 53 bits a double holds exactly, so a detour through
    // double would change their digits.
    w.Int(std::numeric_limits<int64_t>::min());
    w.Key("b");
    w.BeginArray();
    w.UInt(std::numeric_limits<uint64_t>::max());
    w.Null();
    w.Bool(true);
    // Empty containers sit between other elements to show that closing one brings back the comma
    // state of the array around it.
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Bool(false);
    w.EndArray();
    w.Key("c");
    w.String("");
    w.EndObject();
    EXPECT_EQ(w.Text(), R"({"a":-9223372036854775808,"b":[18446744073709551615,null,true,{},[],false],"c":""})");
}

TEST(SaveJsonWriter, WriteNodeGivesBackTheSameText) {
    const char* texts[] = {
        R"({"z":1,"a":[1,-2,18446744073709551615,0.1,1e-07,-0.5,"x\u00E9\n",null,true,false],"m":{"d":[],"e":{}}})",
        R"([{"x":1.5,"y":0,"z":-3.25},{"x":0,"y":0.70710677,"z":0,"w":0.70710677}])",
        R"("just a string \uD83D\uDE00")",
        "null",
        "{}",
    };
    for (const char* text : texts) {
        SaveJsonWriter w;
        // ordered_json keeps "z" before "a"; the plain json type would sort the keys and break the
        // comparison.
        w.WriteNode(nlohmann::ordered_json::parse(text));
        EXPECT_EQ(w.Text(), text);
    }
}

TEST(SaveJsonWriter, WriteNodeWritesOtherWritersNumbersShortest) {
    SaveJsonWriter w;
    w.WriteNode(nlohmann::ordered_json::parse(R"({"a" : 1.0, "b" : [ 2.50, 1E2, -0 ]})"));
    EXPECT_EQ(w.Text(), R"({"a":1,"b":[2.5,100,0]})");
}

TEST(SaveJsonWriter, WriteNodeHandlesDeepNesting) {
    const int depth = 100000;
    // A walk that recursed once per level would need 100000 nested calls here and could exhaust
    // the stack.
    std::string text = std::string(depth, '[') + std::string(depth, ']');
    SaveJsonWriter w;
    w.WriteNode(nlohmann::ordered_json::parse(text));
    EXPECT_EQ(w.Text(), text);
}
