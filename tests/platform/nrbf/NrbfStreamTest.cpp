/*
 * Checks the binary graph writer and reader against each other and against bytes laid out by hand.
 * The first tests pin the exact bytes of a string root and send values through WriteGraph and
 * ReadGraph, expecting an equal value back. The rejection tests build streams record by record
 * with Stream and expect no value, plus a warning that gives the reason. The last two cut or
 * overwrite a valid stream held by the fixture. A LogCapture has to exist before the call whose
 * messages it should hold.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/runtime/Log.h"

using namespace engine::nrbf;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Hand-built streams for the reader's rejection cases.
struct Stream {
    // The methods append here and return the same Stream, so a chain on a temporary can end in
    // .bytes, which is copied out before the temporary is gone.
    std::vector<uint8_t> bytes;
    Stream& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    Stream& I32(int32_t v) {
        // Low byte first: 300 becomes 2C 01 00 00. Shifting the unsigned value keeps the bits of
        // negative numbers, so -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
        return *this;
    }
    Stream& Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    Stream& Text(std::string_view s) {  // short strings only: one-byte length
        // A size of 128 or more would set the high bit of this byte, which means that another
        // length byte follows, so the text must stay below 128 bytes.
        U8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Seventeen bytes: record type 0, the root id, -1, then the major and minor version. Some
    // later record has to carry rootId as its id, or the reader reports the root as missing.
    Stream& Header(int32_t rootId = 1, int32_t major = 1) { return U8(0).I32(rootId).I32(-1).I32(major).I32(0); }
    Stream& Library(int32_t id = 2) { return U8(12).I32(id).Text("Lib"); }
    // A class record with one member of the given binary type (and primitive type, if any).
    Stream& OneMemberClass(int32_t id, uint8_t memberType, int primitive = -1, int32_t lib = 2) {
        // Stops after the library id and writes no value for the member. Callers append the value,
        // or end the stream there when the member type alone must be refused.
        U8(5).I32(id).Text("C").I32(1).Text("m").U8(memberType);
        if (primitive >= 0) U8(static_cast<uint8_t>(primitive));
        return I32(lib);
    }
    Stream& End() { return U8(11); }
};

Value Str(std::string s) { return Value{std::move(s)}; }

Object MakeObject(std::string className, std::vector<Member> members) {
    return Object{std::move(className), std::string(kGameLibrary), std::move(members)};
}

// A chain of `depth` objects below the root, each holding the next.
Value Chain(int depth) {
    // Built from the inside out. Depth 0 gives a single Link holding a bool, and each turn wraps
    // what exists in a new root, so depth 2 gives three nested objects.
    Value v{MakeObject("Link", {{"end", Value{true}}})};
    for (int i = 0; i < depth; ++i) v = Value{MakeObject("Link", {{"next", std::move(v)}})};
    return v;
}

TEST(NrbfStringRoot, WritesTheSaveFileBytes) {
    // Seventeen header bytes with root id 1 and version 1.0, then record type 6 with id 1, the
    // length 2, the two characters and the end record 0B.
    EXPECT_EQ(WriteStringRoot("hi"), (std::vector<uint8_t>{0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                                                           0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //
                                                           0x06, 0x01, 0x00, 0x00, 0x00, 0x02, 'h',  'i',   //
                                                           0x0B}));
}

// Each length byte carries seven bits, lowest group first, and its high bit says that another
// follows. 300 is 2 * 128 + 44, so it becomes 44 + 128 = AC and then 02. 128 is the first length
// that needs two bytes and 16384 the first that needs three.
TEST(NrbfStringRoot, LengthPrefixIsSevenBitVariableLength) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}}, Case{200, {0xC8, 0x01}},
                          Case{300, {0xAC, 0x02}}, Case{16384, {0x80, 0x80, 0x01}}}) {
        std::string text(c.length, 'a');
        std::vector<uint8_t> expected = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00};
        for (uint8_t b : c.prefix) expected.push_back(b);
        for (char ch : text) expected.push_back(static_cast<uint8_t>(ch));
        expected.push_back(0x0B);
        std::vector<uint8_t> bytes = WriteStringRoot(text);
        EXPECT_EQ(bytes, expected) << "length " << c.length;
        EXPECT_EQ(ReadStringRoot(bytes), text) << "length " << c.length;
    }
}

TEST(NrbfStringRoot, ClassRootIsNotASaveFile) {
    LogCapture log;
    std::vector<uint8_t> bytes = WriteGraph(Value{MakeObject("GameData", {})});
    EXPECT_FALSE(ReadStringRoot(bytes));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "root is not a string"));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(NrbfGraph, RoundTripsEveryValueKind) {
    Array bools{ElementKind::Bool, "", "", {Value{true}, Value{false}}};
    Array bytes{ElementKind::Byte, "", "", {Value{uint8_t{0}}, Value{uint8_t{255}}}};
    Array ints{ElementKind::Int32, "", "", {Value{int32_t{-1}}, Value{int32_t{1 << 30}}}};
    Array longs{ElementKind::Int64, "", "", {Value{int64_t{-9000000000}}}};
    Array floats{ElementKind::Single, "", "", {Value{0.5f}, Value{-1e30f}}};
    Array doubles{ElementKind::Double, "", "", {Value{1e-300}}};
    // A null string and an empty one are both present, since the two must stay different after the
    // trip.
    Array strings{ElementKind::String, "", "", {Str("a"), Value{}, Str("")}};
    Array empty{ElementKind::Int32, "", "", {}};
    Array items{ElementKind::Object,
                "Item",
                std::string(kGameLibrary),
                {Value{MakeObject("Item", {{"id", Value{int32_t{7}}}})}, Value{}}};
    Array anything{ElementKind::Object, "", "", {Str("text"), Value{}, Value{MakeObject("Item", {})}, Value{ints}}};
    Object pos{"UnityEngine.Vector3",
               std::string(kUnityLibrary),
               {{"x", Value{1.0f}}, {"y", Value{2.0f}}, {"z", Value{3.0f}}}};
    // The values would show a read that is too narrow or wrongly signed: byte 200 is above 127,
    // and 1 << 40 does not fit in 32 bits. The name gets an explicit length of 13, because its
    // zero byte would otherwise end it after "nul". The same vector sits on the root and inside
    // Inner.
    Value root{MakeObject("Everything", {{"flag", Value{true}},
                                         {"byte", Value{uint8_t{200}}},
                                         {"int", Value{int32_t{-42}}},
                                         {"long", Value{int64_t{1} << 40}},
                                         {"single", Value{3.25f}},
                                         {"double", Value{-0.125}},
                                         {"name", Str(std::string("nul\0inside \xC3\xA9", 13))},
                                         {"none", Value{}},
                                         {"pos", Value{pos}},
                                         {"nested", Value{MakeObject("Inner", {{"deep", Value{pos}}})}},
                                         {"bools", Value{bools}},
                                         {"bytes", Value{bytes}},
                                         {"ints", Value{ints}},
                                         {"longs", Value{longs}},
                                         {"floats", Value{floats}},
                                         {"doubles", Value{doubles}},
                                         {"strings", Value{strings}},
                                         {"empty", Value{empty}},
                                         {"items", Value{items}},
                                         {"anything", Value{anything}}})};
    LogCapture log;
    std::optional<Value> read = ReadGraph(WriteGraph(root));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, root);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(NrbfGraph, OnlyObjectOrStringRootsAreWritten) {
    LogCapture log;
    // A bare number cannot be a root. The writer then returns no bytes and logs an error, so empty
    // output means failure.
    EXPECT_TRUE(WriteGraph(Value{int32_t{3}}).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "root of a graph"));
    EXPECT_EQ(ReadStringRoot(WriteGraph(Str("text"))), "text");
}

TEST(NrbfGraph, AcceptsNullRunsInArrays) {
    // .NET packs consecutive nulls of an array into one record.
    std::vector<uint8_t> bytes = Stream()
                                     .Header()
                                     .U8(17)
                                     .I32(1)
                                     .I32(5)        // string array of 5
                                     .Raw({13, 2})  // two nulls
                                     .U8(6)
                                     .I32(2)
                                     .Text("x")
                                     .U8(14)
                                     .I32(2)  // two more
                                     .End()
                                     .bytes;
    // Record type 13 holds its count in one byte and type 14 in four. The runs and the string add
    // up to 2 + 1 + 2 = 5, the declared length of the array.
    std::optional<Value> read = ReadGraph(bytes);
    ASSERT_TRUE(read && read->Get<Array>());
    EXPECT_EQ(*read, (Value{Array{ElementKind::String, "", "", {Value{}, Value{}, Str("x"), Value{}, Value{}}}}));
}

TEST(NrbfGraph, NestingIsBoundedAtTheLimit) {
    LogCapture log;
    EXPECT_TRUE(ReadGraph(WriteGraph(Chain(kMaxDepth))));
    // One level more is refused. The log check ties that refusal to the depth, as a stream damaged
    // in another way would also give no value.
    EXPECT_FALSE(ReadGraph(WriteGraph(Chain(kMaxDepth + 1))));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nested deeper"));
}

TEST(NrbfReader, RejectsDamagedStreams) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // A fragment of the expected warning, which tells the intended refusal apart from one for
        // some other reason.
        const char* reason;
    };
    // Several streams stop right after the bad field, so the reader has to refuse it there; going
    // on would end in "truncated" instead. The length bytes FF FF FF FF 07 decode to 0x7FFFFFFF,
    // while 10 announces sixteen bytes where one follows. In the shared object two members refer
    // to id 3, and the self reference points back at the root, which is already in use.
    const std::vector<Case> cases = {
        {"empty", {}, "truncated"},
        {"no header", Stream().U8(6).I32(1).Text("x").End().bytes, "does not start with a header"},
        {"version 2", Stream().Header(1, 2).End().bytes, "version 2.0"},
        {"no end", Stream().Header().U8(6).I32(1).Text("x").bytes, "truncated"},
        {"data after end", Stream().Header().U8(6).I32(1).Text("x").End().U8(0).bytes, "data follows"},
        {"huge string", Stream().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes, "too long"},
        {"string past the data", Stream().Header().U8(6).I32(1).Raw({0x10, 'a'}).bytes, "truncated"},
        {"six-byte length", Stream().Header().U8(6).I32(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}).bytes,
         "malformed"},
        {"huge array", Stream().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).bytes, "out of range"},
        {"negative array", Stream().Header().U8(16).I32(1).I32(-1).bytes, "out of range"},
        // More elements than the stream has bytes: refused before anything is allocated.
        {"array past the data", Stream().Header().U8(15).I32(1).I32(1 << 20).U8(9).bytes, "too many values"},
        {"array of one null run", Stream().Header().U8(16).I32(1).I32(1 << 20).U8(14).I32(1 << 20).End().bytes,
         "too many values for its size"},
        {"null run past its array", Stream().Header().U8(16).I32(1).I32(2).U8(14).I32(1000000).bytes, "run of nulls"},
        {"empty null run", Stream().Header().U8(16).I32(1).I32(2).Raw({13, 0}).bytes, "run of nulls"},
        {"huge member count", Stream().Header().Library().U8(5).I32(1).Text("C").I32(1 << 30).bytes, "member count"},
        {"unknown library", Stream().Header().OneMemberClass(1, 0, 8, 7).I32(0).End().bytes, "library 7 is unknown"},
        {"system class member", Stream().Header().Library().OneMemberClass(1, 3).bytes, "member type 3"},
        {"time span member", Stream().Header().Library().OneMemberClass(1, 0, 12).bytes, "primitive type 12"},
        {"primitive array of chars", Stream().Header().U8(15).I32(1).I32(1).U8(3).U8('a').End().bytes,
         "primitive type 3"},
        {"class with id", Stream().Header().U8(1).I32(1).I32(2).End().bytes, "record type 1"},
        {"system class", Stream().Header().U8(4).I32(1).Text("System.Object").bytes, "record type 4"},
        {"boxed primitive", Stream().Header().U8(8).U8(8).I32(5).End().bytes, "record type 8"},
        {"method call", Stream().Header().U8(21).I32(0).End().bytes, "record type 21"},
        {"inline class as member",
         Stream().Header().Library().OneMemberClass(1, 2).U8(5).I32(2).Text("D").I32(0).I32(2).End().bytes,
         "record type 5 is not accepted as a value"},
        {"reference for a string",
         Stream().Header().Library().OneMemberClass(1, 1).U8(9).I32(3).U8(6).I32(3).Text("s").End().bytes,
         "where a string"},
        {"self reference", Stream().Header().Library().OneMemberClass(1, 2).U8(9).I32(1).End().bytes, "more than once"},
        {"shared object",
         Stream()
             .Header()
             .Library()
             .U8(5)
             .I32(1)
             .Text("C")
             .I32(2)
             .Text("a")
             .Text("b")
             .U8(2)
             .U8(2)
             .I32(2)
             .U8(9)
             .I32(3)
             .U8(9)
             .I32(3)
             .U8(6)
             .I32(3)
             .Text("s")
             .End()
             .bytes,
         "more than once"},
        {"reference to nothing", Stream().Header().Library().OneMemberClass(1, 2).U8(9).I32(5).End().bytes,
         "object 5 is referred to but missing"},
        {"negative reference", Stream().Header().Library().OneMemberClass(1, 2).U8(9).I32(-4).End().bytes,
         "reference to id -4"},
        {"duplicate id", Stream().Header().U8(6).I32(1).Text("a").U8(6).I32(1).Text("b").End().bytes, "appears twice"},
        {"missing root", Stream().Header(3).U8(6).I32(1).Text("a").End().bytes, "object 3 is referred to but missing"},
        {"two-dimensional array",
         Stream().Header().Library().U8(7).I32(1).U8(2).I32(2).I32(1).I32(1).U8(4).Text("C").I32(2).bytes,
         "one-dimensional"},
        {"array of system class",
         Stream().Header().U8(7).I32(1).U8(0).I32(1).I32(0).U8(3).Text("System.Guid").End().bytes,
         "array element type 3"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(ReadGraph(c.bytes)) << c.name;
        // One rejection gives exactly one line. ASSERT ends the test when the count is wrong,
        // because the checks below index the first line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << c.name << ": " << log.Lines()[0].text;
    }
}

TEST(NrbfReader, RejectsTooManyValues) {
    // Arrays each within their own bound, together past the stream's.
    const int32_t length = static_cast<int32_t>(kMaxValueCount / 2);
    Stream s;
    s.Header().U8(16).I32(1).I32(3);
    // The three elements of the outer array are references to the ids 2, 3 and 4 of the arrays
    // written next.
    for (int32_t i = 0; i < 3; ++i) s.U8(9).I32(i + 2);
    for (int32_t i = 0; i < 3; ++i) {
        s.U8(15).I32(i + 2).I32(length).U8(1);
        // The elements take one byte each and their data is really there; otherwise an array would
        // be refused for claiming more elements than the stream has bytes.
        s.bytes.resize(s.bytes.size() + static_cast<size_t>(length), 0);
    }
    s.End();
    LogCapture log;
    EXPECT_FALSE(ReadGraph(s.bytes));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too many values"));
}

// A graph like our record files, cut or mutated anywhere, never crashes the reader.
class NrbfDamagedFile : public ::testing::Test {
protected:
    // Thousands of rejections: keep them out of the test output.
    void SetUp() override { engine::Log::SetEchoToStderr(false); }
    // The echo setting is static and outlives the test, so it has to be switched back on for the
    // tests that run later.
    void TearDown() override { engine::Log::SetEchoToStderr(true); }

    // Built anew for each test, since the framework creates one fixture object per test. The mix
    // of strings, nulls, objects and arrays lets cuts and changed bytes land in many kinds of
    // record.
    std::vector<uint8_t> good = WriteGraph(Value{MakeObject(
        "Save",
        {{"name", Str("Motel")},
         {"pos",
          Value{Object{"UnityEngine.Vector3", std::string(kUnityLibrary), {{"x", Value{1.0f}}, {"y", Value{2.0f}}}}}},
         {"rooms", Value{Array{ElementKind::Object,
                               "Room",
                               "",
                               {Value{MakeObject("Room", {{"n", Value{int32_t{1}}}})}, Value{}}}}},
         {"tags", Value{Array{ElementKind::String, "", "", {Str("a"), Value{}}}}},
         {"prices", Value{Array{ElementKind::Int32, "", "", {Value{int32_t{5}}}}}}})});
};

TEST_F(NrbfDamagedFile, EveryTruncationIsRejectedWithOneWarning) {
    // The whole stream must be readable first, or the failures below would say nothing about the
    // cut.
    ASSERT_TRUE(ReadGraph(good));
    for (size_t n = 0; n < good.size(); ++n) {
        LogCapture log;
        EXPECT_FALSE(ReadGraph(std::span(good.data(), n))) << "cut at " << n;
        EXPECT_EQ(log.Count("NRBF stream rejected"), 1) << "cut at " << n;
    }
}

TEST_F(NrbfDamagedFile, RandomBytesAndMutationsNeverCrash) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(1234);
    LogCapture log;
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> noise(rng() % 300);
        for (uint8_t& b : noise) b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(ReadGraph(noise));
    }
    for (int i = 0; i < 3000; ++i) {
        std::vector<uint8_t> mutated = good;
        // One to three bytes are overwritten. A position may be drawn twice and a new byte may
        // equal the old one, so the result can still be a valid stream.
        for (int k = 1 + static_cast<int>(rng() % 3); k > 0; --k) {
            mutated[rng() % mutated.size()] = static_cast<uint8_t>(rng());
        }
        ReadGraph(mutated);  // may or may not be valid; must only stay safe
    }
}

}  // namespace
