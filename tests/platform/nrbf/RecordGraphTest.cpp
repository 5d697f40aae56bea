/*
 * Converts records to graphs and back, both in memory and through the bytes of a record file.
 * ToGraph turns a record into an Object whose members carry the field names, and FromGraph fills
 * an existing record from such an object. What FromGraph cannot use leaves the old value of the
 * field in place, so these tests start from records with known contents and compare them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NrbfTestRecords.h"
#include "platform/nrbf/RecordGraph.h"
#include "platform/runtime/Log.h"

using namespace engine::nrbf;
using engine::LogCapture;
using engine::LogLevel;
using nrbf_test::Guest;
using nrbf_test::MotelSave;
using nrbf_test::Room;
using nrbf_test::RoomState;

namespace {

TEST(RecordGraph, SaveRecordRoundTripsThroughItsFile) {
    const MotelSave saved = nrbf_test::SampleSave();
    LogCapture log;
    std::optional<MotelSave> read = ReadRecordFile<MotelSave>(WriteRecordFile(saved));
    ASSERT_TRUE(read);
    EXPECT_TRUE(log.Lines().empty());
    const MotelSave& r = *read;
    EXPECT_EQ(r.motelName, "Sunset Inn");
    EXPECT_EQ(r.day, 12);
    EXPECT_TRUE(r.open);
    EXPECT_EQ(r.cash, 9000000000);
    EXPECT_EQ(r.rating, 4.25);
    EXPECT_EQ(r.stars, 4);
    EXPECT_EQ(r.lobbyState, RoomState::Dirty);
    EXPECT_EQ(r.position, saved.position);
    EXPECT_EQ(r.rotation, saved.rotation);
    EXPECT_EQ(r.sign, saved.sign);
    EXPECT_EQ(r.tint, saved.tint);
    EXPECT_EQ(r.owner.name, "Ann");
    EXPECT_EQ(r.owner.nights, 3);
    // ASSERT, because the lines below index both rooms.
    ASSERT_EQ(r.rooms.size(), 2u);
    EXPECT_EQ(r.rooms[0].number, 101);
    EXPECT_EQ(r.rooms[0].state, RoomState::Booked);
    EXPECT_EQ(r.rooms[0].rate, 49.5f);
    ASSERT_TRUE(r.rooms[0].guest);
    EXPECT_EQ(r.rooms[0].guest->name, "Bob");
    EXPECT_EQ(r.rooms[1].number, 102);
    // The second room was saved without a guest, and the null must not come back as an empty
    // Guest.
    EXPECT_FALSE(r.rooms[1].guest);
    EXPECT_EQ(r.prices, saved.prices);
    EXPECT_EQ(r.notes, saved.notes);
    EXPECT_EQ(r.path, saved.path);
    EXPECT_EQ(r.lights, saved.lights);
    ASSERT_TRUE(r.vip);
    EXPECT_EQ(r.vip->name, "Cid");
    EXPECT_EQ(r.vip->nights, 7);
    EXPECT_FALSE(r.nobody);
    EXPECT_EQ(r.checkout, std::optional<std::string>("noon"));
    EXPECT_EQ(r.lostKey, std::nullopt);
}

TEST(RecordGraph, GraphNamesClassesAndSurrogateMembers) {
    Value graph = ToGraph(nrbf_test::SampleSave());
    const Object* save = graph.Get<Object>();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->className, "MotelSave");
    EXPECT_EQ(save->libraryName, kGameLibrary);
    std::vector<std::string> names;
    for (const Member& m : save->members) names.push_back(m.name);
    // Compares the order as well as the names, so moving an entry in the field list of MotelSave
    // fails here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"motelName", "day",      "open",   "cash", "rating", "stars",    "lobbyState",
                                        "position",  "rotation", "sign",   "tint", "owner",  "rooms",    "prices",
                                        "notes",     "path",     "lights", "vip",  "nobody", "checkout", "lostKey"}));
    // An enum is stored as its number: RoomState::Dirty is 2.
    EXPECT_EQ(*save->Find("lobbyState"), Value{int32_t{2}});
    // An engine type becomes an object of its own, with the Unity class and library names and one
    // float member per component.
    EXPECT_EQ(*save->Find("rotation"),
              (Value{Object{"UnityEngine.Quaternion",
                            std::string(kUnityLibrary),
                            {{"x", Value{0.0f}}, {"y", Value{0.5f}}, {"z", Value{0.0f}}, {"w", Value{0.5f}}}}}));
    const Array* path = save->Find("path")->Get<Array>();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->elementClass, "UnityEngine.Vector3");
    // A null pointer and an empty optional both stay in the graph as null members; they are not
    // left out.
    EXPECT_TRUE(save->Find("nobody")->IsNull());
    EXPECT_TRUE(save->Find("lostKey")->IsNull());
}

// Reading goes by member name, so files from older or newer builds still load.
TEST(RecordGraph, ReadsMembersByName) {
    auto guest = [](std::vector<Member> members) {
        return Value{Object{"Guest", std::string(kGameLibrary), std::move(members)}};
    };
    struct Case {
        const char* name;
        Value graph;
        bool ok;
        Guest expected;
        const char* warning;
    };
    // The values the record holds before reading. "keep" or 9 in an expected result means that the
    // field was not touched.
    const Guest defaults{"keep", 9};
    const std::vector<Case> cases = {
        {"reordered",
         guest({{"nights", Value{int32_t{2}}}, {"name", Value{std::string("Ed")}}}),
         true,
         {"Ed", 2},
         nullptr},
        {"missing member keeps default", guest({{"name", Value{std::string("Ed")}}}), true, {"Ed", 9}, nullptr},
        {"unknown member ignored",
         guest({{"tip", Value{1.5f}}, {"nights", Value{int32_t{4}}}}),
         true,
         {"keep", 4},
         nullptr},
        {"wrong kind keeps default",
         guest({{"nights", Value{std::string("four")}}}),
         true,
         {"keep", 9},
         "member 'nights' of Guest has the wrong kind"},
        {"other class",
         Value{Object{"Room", std::string(kGameLibrary), {{"name", Value{std::string("x")}}}}},
         false,
         {"keep", 9},
         "expected an object of class Guest"},
        {"not an object", Value{std::string("Guest")}, false, {"keep", 9}, "expected an object of class Guest"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Guest g = defaults;
        // The result is false only in the cases where the graph is not a Guest object at all. A
        // single member of the wrong kind still gives true, with a warning.
        EXPECT_EQ(FromGraph(c.graph, g), c.ok) << c.name;
        EXPECT_EQ(g.name, c.expected.name) << c.name;
        EXPECT_EQ(g.nights, c.expected.nights) << c.name;
        // A null warning means that the log must stay empty, so missing and unknown members have
        // to pass silently.
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << c.name;
        } else {
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        }
    }
}

TEST(RecordGraph, NestedValuesOfTheWrongShapeKeepDefaults) {
    // The guest is set beforehand, so the test can tell a kept pointer from one that was cleared
    // or replaced.
    Room room{5, RoomState::Booked, 1.0f, std::make_shared<Guest>(Guest{"Old", 1})};
    Value graph{Object{"Room",
                       std::string(kGameLibrary),
                       {{"number", Value{int32_t{6}}},
                        // A guest pointer holding some other class stays as it was.
                        {"guest", Value{Object{"Room", std::string(kGameLibrary), {}}}}}}};
    LogCapture log;
    EXPECT_TRUE(FromGraph(graph, room));
    EXPECT_EQ(room.number, 6);
    ASSERT_TRUE(room.guest);
    EXPECT_EQ(room.guest->name, "Old");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "member 'guest' of Room"));

    MotelSave save;
    save.prices = {1, 2};
    // The array is empty on purpose: only its element kind is wrong. If the kind were not checked,
    // prices would be replaced by an empty list and the old {1, 2} would be lost.
    Value strings{
        Object{"MotelSave", std::string(kGameLibrary), {{"prices", Value{Array{ElementKind::String, "", "", {}}}}}}};
    EXPECT_TRUE(FromGraph(strings, save));
    EXPECT_EQ(save.prices, (std::vector<int>{1, 2}));
}

TEST(RecordGraph, SaveFileIsNotARecordFile) {
    LogCapture log;
    // The bytes are a well-formed stream, but the root is a string and not an object. The read
    // gives no record and logs one line.
    EXPECT_FALSE(ReadRecordFile<Guest>(WriteStringRoot("{}")));
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
