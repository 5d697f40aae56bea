/*
 * Writes records to JSON text, reads them back and checks what becomes of members that are
 * missing, misplaced or out of range. A record names its members with MOTEL_FIELDS, and the writer
 * and the reader both work from that list. Text that can't be parsed, or that holds no object,
 * gives no record at all, while a single bad member keeps its default and logs a warning. Most
 * checks compare the text a record is written as, which covers all of its listed fields at once.
 * The last tests repeat the reading through the save file's own parser, which has to agree with
 * the first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Log.h"

using engine::Color;
using engine::Color32;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
namespace json = engine::json;

namespace {

// The values leave a gap so that a number in the text can be told from a position in the list.
enum class Mood { Calm = 0, Busy = 3 };

// Filled builds rooms from brace lists such as {101, "Ann"}, so number has to stay ahead of guest.
struct Room {
    int number = 0;
    std::string guest;
    MOTEL_FIELDS(Room, FIELD(number), FIELD(guest))
};

// Every built-in kind, with defaults that differ from zero so that "kept its default" shows.
struct Motel {
    std::string name = "MOTEL";
    bool open = true;
    int day = 7;
    int64_t cash = 0;
    uint8_t stars = 1;
    Mood mood = Mood::Busy;
    float speed = 2.5f;
    double total = 0;
    Vector2 sign{0, 0};
    Vector3 position{1, 2, 3};
    Quaternion rotation;
    Color tint;
    Color32 paint{1, 2, 3, 4};
    // A non-empty default shows that reading a list replaces the old elements rather than adding
    // to them.
    std::vector<int> ids{4};
    std::vector<Room> rooms;
    // A pointer may be null, and is then written as null; Filled sets this one and leaves annex
    // empty, so both forms are covered.
    std::shared_ptr<Room> office;
    std::shared_ptr<Room> annex;
    // The order of this list is the order of the members in the text, which the expected strings
    // below depend on.
    MOTEL_FIELDS(Motel, FIELD(name), FIELD(open), FIELD(day), FIELD(cash), FIELD(stars), FIELD(mood), FIELD(speed),
                 FIELD(total), FIELD(sign), FIELD(position), FIELD(rotation), FIELD(tint), FIELD(paint), FIELD(ids),
                 FIELD(rooms), FIELD(office), FIELD(annex))
};

// The yardstick for "nothing was changed": a record that writes this text still has its defaults
// in every listed field.
const std::string kDefaultMotelText = json::ToJson(Motel{});

Motel Filled() {
    Motel m;
    m.name = "Caf\xC3\xA9 \"Drovane\"";
    m.open = false;
    m.day = -12;
    // Too large for 32 bits, so a narrowing anywhere on the way would show.
    m.cash = 5000000000;
    m.stars = 255;
    m.mood = Mood::Calm;
    m.speed = 0.1f;
    m.total = 1e-7;
    m.sign = {180, -0.5f};
    m.position = {1.5f, 0, -3.25f};
    m.rotation = {0, 0.70710677f, 0, 0.70710677f};
    m.tint = {1, 0.5f, 0.25f, 1};
    m.paint = {255, 128, 0, 255};
    m.ids = {1, 2, 3};
    m.rooms = {{101, "Ann"}, {102, ""}};
    m.office = std::make_shared<Room>(Room{1, "Boss"});
    return m;
}

}  // namespace

TEST(RecordJson, WritesFieldsInDeclarationOrder) {
    // Compared byte for byte: letters beyond ASCII are escaped, an enum is written as its number,
    // a null pointer as null, and a float in the short form that reads back the same, so 0.1f
    // gives 0.1 and not the digits of its widened value.
    EXPECT_EQ(json::ToJson(Filled()),
              R"({"name":"Caf\u00E9 \"Drovane\"","open":false,"day":-12,"cash":5000000000,)"
              R"("stars":255,"mood":0,"speed":0.1,"total":1e-07,"sign":{"x":180,"y":-0.5},)"
              R"("position":{"x":1.5,"y":0,"z":-3.25},"rotation":{"x":0,"y":0.70710677,"z":0,"w":0.70710677},)"
              R"("tint":{"r":1,"g":0.5,"b":0.25,"a":1},"paint":{"r":255,"g":128,"b":0,"a":255},)"
              R"("ids":[1,2,3],"rooms":[{"number":101,"guest":"Ann"},{"number":102,"guest":""}],)"
              R"("office":{"number":1,"guest":"Boss"},"annex":null})");
}

// NaN and infinity have no JSON form the reader takes: the field's default goes in their place.
TEST(RecordJson, ANonFiniteFieldIsWrittenAsItsDefault) {
    engine::LogCapture log;
    Motel m;
    m.speed = std::numeric_limits<float>::quiet_NaN();
    m.total = -std::numeric_limits<double>::infinity();
    const std::string text = json::ToJson(m);
    EXPECT_NE(text.find(R"("speed":2.5,"total":0,)"), std::string::npos) << text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the field speed was NaN or infinite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the field total was NaN or infinite"));
    // The point of the replacement: the text can still be read, where a bare NaN would make the
    // whole of it invalid.
    EXPECT_TRUE(json::FromJsonText<Motel>(text));
}

TEST(RecordJson, ReadsBackWhatItWrote) {
    const std::string text = json::ToJson(Filled());
    auto back = json::FromJsonText<Motel>(text);
    ASSERT_TRUE(back);
    // Writing the record again covers the fields that are not looked at one by one below.
    EXPECT_EQ(json::ToJson(*back), text);
    EXPECT_EQ(back->annex, nullptr);
    ASSERT_NE(back->office, nullptr);
    EXPECT_EQ(back->office->guest, "Boss");
}

TEST(RecordJson, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    engine::LogCapture log;
    // An object inside the record is merged too: only y is given, so x and z keep the 1 and 3 of
    // the default.
    auto m = json::FromJsonText<Motel>(R"({"day":3,"unknown":{"a":[1]},"position":{"y":9}})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->day, 3);
    EXPECT_EQ(m->name, "MOTEL");
    EXPECT_EQ(m->speed, 2.5f);
    EXPECT_EQ(m->position, (Vector3{1, 9, 3}));
    EXPECT_EQ(m->ids, std::vector<int>{4});
    // A missing member and an unknown one are both normal, so neither may log anything.
    EXPECT_TRUE(log.Lines().empty());

    auto empty = json::FromJsonText<Motel>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(json::ToJson(*empty), kDefaultMotelText);
}

TEST(RecordJson, MembersOfTheWrongKindKeepDefaultsWithAWarning) {
    // Besides plainly wrong types there are numbers that don't fit: 1.5 has a fraction, 3000000000
    // is past the int range, 256 and -1 are outside uint8_t, and 1e39 is beyond the largest float,
    // about 3.4e38. Null is refused for a number, though a pointer takes it.
    const char* texts[] = {
        R"({"name":5})",
        R"({"open":1})",
        R"({"day":"7"})",
        R"({"day":1.5})",
        R"({"day":3000000000})",
        R"({"day":null})",
        R"({"stars":256})",
        R"({"stars":-1})",
        R"({"mood":"Calm"})",
        R"({"speed":"fast"})",
        R"({"speed":1e39})",
        R"({"position":[1,2,3]})",
        R"({"position":{"x":"1"}})",
        R"({"paint":{"r":300}})",
        R"({"ids":{"0":1}})",
        R"({"rooms":7})",
        R"({"office":true})",
    };
    for (const char* text : texts) {
        engine::LogCapture log;
        auto m = json::FromJsonText<Motel>(text);
        // One bad member does not cost the whole record.
        ASSERT_TRUE(m) << text;
        EXPECT_EQ(json::ToJson(*m), kDefaultMotelText) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wrong kind of value")) << text;
    }
}

TEST(RecordJson, NumbersConvertWhenTheValueFits) {
    // The value counts, not the way it is written: 3.0 is whole and goes into an int, while 2 and
    // 1 go into floating point fields. The cash is the lowest int64_t there is.
    auto m = json::FromJsonText<Motel>(
        R"({"day":3.0,"cash":-9223372036854775808,"stars":255,"speed":2,"total":1,"mood":3})");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->day, 3);
    EXPECT_EQ(m->cash, INT64_MIN);
    EXPECT_EQ(m->stars, 255);
    EXPECT_EQ(m->speed, 2.0f);
    EXPECT_EQ(m->total, 1.0);
    EXPECT_EQ(m->mood, Mood::Busy);

    uint64_t big = 0;
    EXPECT_TRUE(json::Read(nlohmann::ordered_json::parse("18446744073709551615"), big));
    EXPECT_EQ(big, UINT64_MAX);
    // 9223372036854775808 is 2^63, one more than int64_t can hold.
    int64_t tooBig = 1;
    EXPECT_FALSE(json::Read(nlohmann::ordered_json::parse("9223372036854775808"), tooBig));
    // The same value as a double needs its own check: INT64_MAX converted to double rounds up to
    // 2^63, so a plain "not greater than" comparison would let it through.
    EXPECT_FALSE(json::Read(nlohmann::ordered_json::parse("9223372036854775808.0"), tooBig));
    // A refused read leaves the target as it was.
    EXPECT_EQ(tooBig, 1);
}

TEST(RecordJson, BadElementsKeepTheirDefaultAndNullClearsAPointer) {
    engine::LogCapture log;
    Motel m;
    // Set beforehand so that the null in the text has something to clear.
    m.office = std::make_shared<Room>();
    ASSERT_TRUE(json::Read(
        nlohmann::ordered_json::parse(R"({"ids":[1,"x",3],"rooms":[{"number":"a","guest":"Bo"}],"office":null})"), m));
    // The bad element becomes 0 and keeps its place, so the 3 stays at index 2; dropping it would
    // shift all that follows.
    EXPECT_EQ(m.ids, (std::vector<int>{1, 0, 3}));
    ASSERT_EQ(m.rooms.size(), 1u);
    EXPECT_EQ(m.rooms[0].number, 0);
    EXPECT_EQ(m.rooms[0].guest, "Bo");
    EXPECT_EQ(m.office, nullptr);
    // One for "x" and one for "a"; the null is a proper value for a pointer and logs nothing.
    EXPECT_EQ(log.Count("wrong kind of value"), 2);
}

TEST(RecordJson, BadTextGivesNothingAndAWarning) {
    // Empty text, text cut short, a missing value, a byte that is not UTF-8, and something after
    // the end all fail to parse. 42 and [] are valid JSON but no object, so they can't be a record
    // either.
    const char* texts[] = {"", "{", R"({"day":})", "[1,2", "{\"name\":\"\xFF\"}", "{} x", "42", "[]"};
    for (const char* text : texts) {
        engine::LogCapture log;
        EXPECT_FALSE(json::FromJsonText<Motel>(text)) << text;
        // Exactly one warning for each text, and it names the record type that was being read.
        EXPECT_EQ(log.Lines().size(), 1u) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Motel")) << text;
    }
}

// A field kind added from outside, as the scene loader adds references: a path written as
// "@path". It also shows that a Codec wins over the built-in string kind of its member.
namespace {
struct AssetRef {
    std::string path;
};
struct Shelf {
    AssetRef model;
    std::vector<AssetRef> extras;
    MOTEL_FIELDS(Shelf, FIELD(model), FIELD(extras))
};
}  // namespace

// The specialisation has to stand before the first ToJson or FromJsonText of a Shelf, because
// those calls need it when they are instantiated.
template <>
struct engine::json::Codec<AssetRef> {
    static void Write(SaveJsonWriter& writer, const AssetRef& ref) { writer.String("@" + ref.path); }
    static bool Read(const nlohmann::ordered_json& node, AssetRef& out) {
        // False means "wrong kind": the caller then keeps the default and logs the warning. The
        // check also has to come before get_ref, which throws for a node that is not a string.
        if (!node.is_string()) return false;
        const auto& text = node.get_ref<const std::string&>();
        if (text.empty() || text[0] != '@') return false;
        // Assigned after all checks have passed, so a refused node leaves out untouched.
        out.path = text.substr(1);
        return true;
    }
};

TEST(RecordJson, CodecAddsAFieldKind) {
    Shelf shelf{{"props/box"}, {{"a"}, {"b"}}};
    const std::string text = json::ToJson(shelf);
    // The codec serves the single member and the elements of the vector alike.
    EXPECT_EQ(text, R"({"model":"@props/box","extras":["@a","@b"]})");
    auto back = json::FromJsonText<Shelf>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->model.path, "props/box");
    ASSERT_EQ(back->extras.size(), 2u);
    EXPECT_EQ(back->extras[1].path, "b");

    engine::LogCapture log;
    // Without the "@" the codec refuses the string, so the path stays empty although the record
    // itself is read.
    auto bad = json::FromJsonText<Shelf>(R"({"model":"props/box"})");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->model.path, "");
    EXPECT_TRUE(log.Contains("\"model\""));
}

// The save file is read through simdjson's document (JsonNode), the small files through
// nlohmann's nodes: one reader, so both must give the same record and the same warnings.
TEST(RecordJson, TheSaveFilesParserReadsRecordsAsTheOtherDoes) {
    const std::string texts[] = {
        json::ToJson(Filled()),
        R"({"day":3,"unknown":{"a":[1]},"position":{"y":9}})",
        R"({"day":3.0,"cash":-9223372036854775808,"stars":255,"speed":2,"total":1,"mood":3})",
        R"({"ids":[1,"x",3],"rooms":[{"number":"a","guest":"Bo"}],"office":null})",
        R"({"name":5,"open":1,"day":"7","stars":256,"speed":1e39,"position":[1,2,3],"paint":{"r":300}})",
        R"({"day":1.5,"cash":18446744073709551615,"mood":"Calm","rooms":7,"office":true})",
        R"({"day":1,"name":"first","day":2})",  // of a name given twice the last counts
    };
    for (const std::string& text : texts) {
        engine::LogCapture smallFileLog;
        auto viaNlohmann = json::FromJsonText<Motel>(text);
        // Counted before the other parser starts, so that its warnings can't get into this number.
        const size_t smallFileWarnings = smallFileLog.Lines().size();
        ASSERT_TRUE(viaNlohmann) << text;

        engine::LogCapture saveLog;
        auto document = json::JsonDocument::Parse(text);
        ASSERT_TRUE(document) << text;
        // Starts from the defaults, as FromJsonText does, so members missing from the text end up
        // equal on both sides.
        Motel viaSave;
        ASSERT_TRUE(json::Read(document->Root(), viaSave)) << text;
        EXPECT_EQ(json::ToJson(viaSave), json::ToJson(*viaNlohmann)) << text;
        EXPECT_EQ(saveLog.Lines().size(), smallFileWarnings) << text;
    }
}

TEST(RecordJson, TheSaveFilesParserBoundsNestingAndKeepsDocumentOrder) {
    // Builds an object holding that many arrays inside each other: nested(2) is {"a":[[]]}. The
    // limit itself still passes and one array more fails.
    auto nested = [](int depth) { return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    std::string error;
    EXPECT_TRUE(json::JsonDocument::Parse(nested(engine::json::kMaxJsonDepth)));
    EXPECT_FALSE(json::JsonDocument::Parse(nested(engine::json::kMaxJsonDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    EXPECT_FALSE(json::JsonDocument::Parse("{\"a\":1", &error));
    EXPECT_FALSE(error.empty());

    // "z" stands before "a", so sorting the members would show. The numbers include a negative
    // one, the largest uint64_t and an exponent, each of which has to come out as it went in; the
    // string's escapes are decoded and then written again.
    const std::string text =
        R"({"z":1,"a":[1,-2,18446744073709551615,0.1,1e-07,"x\u00E9\n",null,true],"m":{"d":[],"e":{}}})";
    auto document = json::JsonDocument::Parse(text);
    ASSERT_TRUE(document);
    json::SaveJsonWriter writer;
    writer.WriteNode(document->Root());
    EXPECT_EQ(writer.Text(), text);
    json::JsonNode m;
    ASSERT_TRUE(document->Root().Find("m", m));
    // For an object the size is its number of members, here d and e.
    EXPECT_EQ(m.Size(), 2u);
    EXPECT_FALSE(document->Root().Find("q", m));
}
