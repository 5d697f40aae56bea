/*
 * Checks the store that keeps the game's records in one ordered dictionary and writes them to a
 * single save file as JSON text inside a binary string stream. A test starts the store, which
 * reads the file in its first frame, adds or fetches records by key, runs a pass, and then reads
 * the file back or starts a new runtime on the same data dir. The later tests damage the file on
 * purpose: what can still be read is loaded and written back, and the damaged file stays beside
 * the new one. The folder is shared by all runtimes of a test, so its order of writing, restarting
 * and reading matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Files.h"
#include "support/HeadlessFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SaveStoreTest : public HeadlessFixture {
protected:
    // A persistent save manager as the menu scene would have it.
    PlayServicesManager* StartStore() {
        // Adding the component does not read the file yet. Without the step the dictionary would
        // still be empty when the test looks at it.
        auto* store = runtime->CreateObject("PlayServices")->AddComponent<PlayServicesManager>();
        Step();  // first frame: the save file is read
        return store;
    }
    std::string SavePath() const { return SerializationManager::FilePath("AllGameData"); }
    // A missing file and a stream that holds no string both come back as an empty text. A check
    // that something is absent from this text therefore needs a second one that the text was
    // written at all.
    std::string SavedText() const {
        auto bytes = files::ReadAll(SavePath());
        if (!bytes) return "";
        return nrbf::ReadStringRoot(*bytes).value_or("");
    }
};

// Looking for a save must leave no trace on disk. The folder is checked twice because the store's
// start and a direct LoadFile are separate ways to read.
TEST_F(SaveStoreTest, FirstStartWithoutSaveFolderCreatesNothingAndFindsNothing) {
    PlayServicesManager* store = StartStore();
    EXPECT_EQ(store->gameDataDict.Count(), 0u);
    EXPECT_FALSE(fs::exists(SerializationManager::SaveFolder()));
    EXPECT_EQ(store->FetchData<GameData>("_gameData"), nullptr);
    EXPECT_EQ(SerializationManager::LoadFile<PlayerData>("Player"), nullptr);
    EXPECT_FALSE(fs::exists(SerializationManager::SaveFolder()));
}

TEST_F(SaveStoreTest, LiveRecordsAreSharedNotCopied) {
    PlayServicesManager* store = StartStore();
    auto data = std::make_shared<GameData>();
    store->AddFileInGameData("_gameData", data);
    auto fetched = store->FetchData<GameData>("_gameData");
    // The pointers are compared, not the contents: the dictionary hands out the object it was
    // given. Whoever changes a fetched record changes it for every other holder too.
    ASSERT_EQ(fetched, data);
    fetched->currentDay = 9;
    EXPECT_EQ(data->currentDay, 9);
}

TEST_F(SaveStoreTest, KeysKeepTheirOrderAndAPassWritesOnlyWhatWasAdded) {
    PlayServicesManager* store = StartStore();
    auto a = std::make_shared<GameData>(), b = std::make_shared<GameData>(), c = std::make_shared<GameData>();
    store->AddFileInGameData("A", a);
    store->AddFileInGameData("B", b);
    store->AddFileInGameData("C", c);
    store->AddFileInGameData("A", a);  // an existing key keeps its place
    ASSERT_TRUE(store->SaveData("ignored"));

    NewRuntime();
    store = StartStore();
    EXPECT_EQ(store->gameDataDict.Keys(), (std::vector<std::string>{"A", "B", "C"}));
    // The restart loaded A from the file. After the clear, B and C alone go back in, which shows
    // that a pass writes the dictionary as it stands and does not merge it with the records
    // already on disk.
    store->ClearDictionary();
    store->AddFileInGameData("B", b);
    store->AddFileInGameData("C", c);
    store->SaveAllData(false);
    EXPECT_EQ(SavedText().find("\"A\""), std::string::npos);
    // The text has to begin with B, which also proves that the pass wrote something; the check
    // before it would pass on an empty text.
    EXPECT_EQ(SavedText().rfind("{\"B\":", 0), 0u);
}

TEST_F(SaveStoreTest, RecordsRoundTripThroughTheFileWithEscapesNullsAndDefaults) {
    PlayServicesManager* store = StartStore();
    auto player = std::make_shared<PlayerData>();
    player->playerName = "Zoë Ürün";
    player->playerCash = 123;
    // 0.5 and 0.75 are exact in binary, so the comparison after the restart can ask for equality.
    // The rotation is not of unit length, so normalizing it on the way would show as well.
    player->playerRotation = {0, 0.5f, 0, 0.75f};
    player->utcforwelcomebackreward = "";  // set, though empty: not the same as never set
    store->AddFileInGameData("Player", player);
    store->AddUserDeviceID();
    store->SaveAllData(false);
    std::string text = SavedText();
    EXPECT_NE(text.find("\"playerName\":\"Zo\\u00EB \\u00DCr\\u00FCn\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"UserID\":null"), std::string::npos);
    // Texts whose default is null are written as null.
    EXPECT_NE(text.find("\"utcforwelcomebackreward\":\"\","), std::string::npos) << text;
    EXPECT_NE(text.find("\"playerAccountId\":null,"), std::string::npos) << text;
    for (unsigned char ch : text) EXPECT_LT(ch, 0x80);

    NewRuntime();
    LogCapture log;
    store = StartStore();
    auto back = store->FetchData<PlayerData>("Player");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->playerName, "Zoë Ürün");
    EXPECT_EQ(back->playerCash, 123);
    EXPECT_EQ(back->playerRotation, (Quaternion{0, 0.5f, 0, 0.75f}));
    EXPECT_EQ(back->utcforwelcomebackreward, std::optional<std::string>(""));
    EXPECT_EQ(back->playerAccountId, std::nullopt);
    // A key with a null value is present and yet has no record: Contains is true while FetchData
    // gives null. That is not a type mismatch, so no warning may appear.
    EXPECT_TRUE(store->gameDataDict.Contains("UserID"));
    EXPECT_EQ(store->FetchData<UserDeviceID>("UserID"), nullptr);
    EXPECT_FALSE(log.Contains("Unexpected type"));
}

TEST_F(SaveStoreTest, AMissingFieldReadsAsItsDefaultAndAWrongTypeWarns) {
    auto dict =
        PlayServicesManager::LoadDataToDictionary(R"({"Player":{"playerCash":5},"_gameData":"{\"currentDay\":4}"})");
    // No frame is run in this test, so the read of the first frame cannot replace the dictionary
    // that is set by hand.
    auto* store = runtime->CreateObject("s")->AddComponent<PlayServicesManager>();
    store->gameDataDict = dict;
    auto player = store->FetchData<PlayerData>("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerCash, 5);
    // The JSON gives playerCash alone; the other fields keep what a new PlayerData starts with,
    // here 100 Blitz and the default name.
    EXPECT_EQ(player->playerBlitz, 100);
    EXPECT_EQ(player->playerName, "Enter Name");
    // A record stored as its own JSON text.
    EXPECT_EQ(store->FetchData<GameData>("_gameData")->currentDay, 4);

    // A live record of another type under the key is not converted. The fetch gives null and the
    // warning names both the type found and the key, so callers must be ready for null even when
    // the key exists.
    store->AddFileInGameData("Player", std::make_shared<GameData>());
    LogCapture log;
    EXPECT_EQ(store->FetchData<PlayerData>("Player"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unexpected type GameData for key Player"));
}

TEST_F(SaveStoreTest, AnEmptyDictionaryIsNeverWritten) {
    PlayServicesManager* store = StartStore();
    store->AddFileInGameData("_gameData", std::make_shared<GameData>());
    store->SaveAllData(false);
    std::string before = SavedText();
    store->ClearDictionary();
    LogCapture log;
    // The refusal is reported through the return value and the log, and the earlier file stays
    // byte for byte the same in its text. Writing here would replace all saved progress with
    // nothing.
    EXPECT_FALSE(store->SaveData(""));
    EXPECT_TRUE(log.Contains("dictionary is empty"));
    EXPECT_EQ(SavedText(), before);
}

// The binary single-record files keep a null text null, and a set one as it was.
TEST_F(SaveStoreTest, MenuCopyKeepsNullTexts) {
    PlayerData copy;
    copy.playerAccountId = "acct-7";
    ASSERT_TRUE(SerializationManager::Save(copy, "MPlayer"));
    auto back = SerializationManager::LoadFile<PlayerData>("MPlayer");
    ASSERT_NE(back, nullptr);
    // The text was never set, so it must come back as no value. Reading it as an empty string
    // would lose the difference that the JSON form keeps as well.
    EXPECT_EQ(back->utcforwelcomebackreward, std::nullopt);
    EXPECT_EQ(back->playerAccountId, std::optional<std::string>("acct-7"));
}

TEST_F(SaveStoreTest, SaveFolderAndLegacyLocationAreDifferentFiles) {
    GameData inFolder;
    inFolder.currentDay = 2;
    ASSERT_TRUE(SerializationManager::Save(inFolder, "_gameData"));
    EXPECT_EQ(SerializationManager::LoadFile<GameData>("_gameData")->currentDay, 2);
    // Save and LoadFile work in the save folder, while Load and IsFileSaved look in the data dir
    // itself. A file written by the first pair is therefore not found by the second, even under
    // the same name.
    EXPECT_EQ(SerializationManager::Load<GameData>("_gameData"), nullptr);
    EXPECT_FALSE(SerializationManager::IsFileSaved("_gameData"));
    EXPECT_EQ(SerializationManager::LegacyPath("_gameData"), dataDir + "_gameData.meta");
}

// A save that does not load whole is kept aside, never overwritten by the next pass; the records
// read whole before the damage are loaded.
TEST_F(SaveStoreTest, DamagedSaveIsKeptAsideWithTheRecordsBeforeTheDamageLoaded) {
    const std::string whole = R"({"_gameData":{"currentDay":4},"Player":{"playerCash":777},"UserID":null})";
    const std::vector<uint8_t> stream = nrbf::WriteStringRoot(whole);
    // The vector is taken by value, so shortening it leaves the shared stream whole for the next
    // case. The comma operator resizes first and then returns the copy.
    auto cut = [](std::vector<uint8_t> bytes, size_t keep) { return bytes.resize(keep), bytes; };
    // With this text the stream has 96 bytes and the text 72, so it starts at 96 - 1 - 72 = 23.
    // The cut at "777" keeps 23 + 53 = 76 bytes and leaves Player without its value.
    const size_t textStart = stream.size() - 1 - whole.size();  // the text ends before MessageEnd
    // This is the position of the comma after the Player record, 57 here. Text cut at that point
    // ends with two whole records and no closing brace.
    const size_t playerEnd = whole.find(",\"UserID\"");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // The keys expected after loading, in the order of the text. An empty list means that
        // nothing could be read, which still counts as a damaged save.
        std::vector<std::string> kept;
    };
    std::vector<Case> cases = {
        {"not a stream", {'h', 'e', 'l', 'l', 'o'}, {}},
        {"cut inside the header", {0, 1, 0, 0, 0, 0xff, 0xff}, {}},
        {"cut inside the second record", cut(stream, textStart + whole.find("777")), {"_gameData"}},
        {"cut after the second record", cut(stream, textStart + playerEnd), {"_gameData", "Player"}},
        {"no end record", cut(stream, stream.size() - 1), {"_gameData", "Player", "UserID"}},
        {"JSON broken after the second record",
         nrbf::WriteStringRoot(whole.substr(0, playerEnd) + ",\"UserID\":nul}"),
         {"_gameData", "Player"}},
        {"JSON broken after records whose texts hold brackets and quotes",
         nrbf::WriteStringRoot(R"({"_gameData":{"motelName":"}]\"{[ ,"},"Player":{"playerCash":777},"UserID":nul})"),
         {"_gameData", "Player"}},
        {"a record not followed by a comma",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentDay":4} "Player":{"playerCash":777}})"),
         {"_gameData"}},
        {"JSON that is not an object", nrbf::WriteStringRoot("[1,2,3]"), {}},
        // Valid JSON, but nested 60,000 deep: copying or writing it back would overflow the stack.
        {"nesting deeper than any record",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentDay":4},"Deep":)" + std::string(60000, '[') +
                               std::string(60000, ']') + "}"),
         {"_gameData"}},
        {"an empty text", nrbf::WriteStringRoot(""), {}},
        // A value the parser refuses loses its own record only, wherever it stands.
        {"NaN in the first record",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentTime":NaN},"Player":{"playerCash":777}})"),
         {"Player"}},
        {"Infinity",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentTime":-Infinity},"Player":{"playerCash":777}})"),
         {"Player"}},
        {"1e400",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentTime":1e400},"Player":{"playerCash":777}})"),
         {"Player"}},
        {"an integer past 2^64",
         nrbf::WriteStringRoot(R"({"_gameData":{"currentDay":18446744073709551616},"Player":{"playerCash":777}})"),
         {"Player"}},
        {"a byte that is not UTF-8",
         nrbf::WriteStringRoot("{\"_gameData\":{\"motelName\":\"M\xff\"},\"Player\":{\"playerCash\":777}}"),
         {"Player"}},
        {"a bad record between good ones",
         nrbf::WriteStringRoot(
             R"({"_gameData":{"currentDay":4},"_TruckData":{"fuel":NaN},"Player":{"playerCash":777},"TutorialData":{}})"),
         {"_gameData", "Player", "TutorialData"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies kept aside by the case before would otherwise be counted again below, where
        // exactly one is expected.
        fs::remove_all(SerializationManager::SaveFolder());
        fs::create_directories(SerializationManager::SaveFolder());
        ASSERT_TRUE(files::AtomicWrite(SavePath(), c.bytes));
        NewRuntime();
        LogCapture log;
        PlayServicesManager* store = StartStore();
        EXPECT_EQ(store->gameDataDict.Keys(), c.kept);
        EXPECT_TRUE(store->saveDamaged);
        EXPECT_EQ(store->damagedSaveKeptRecords, c.kept.size());
        // Each case that keeps two or more records has Player among them. A single kept record may
        // be _gameData alone, and then the fetch would give null.
        if (c.kept.size() >= 2) {
            EXPECT_EQ(store->FetchData<PlayerData>("Player")->playerCash, 777);
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept aside"));
        // What was kept is the save file at once, should the game stop before its next pass.
        EXPECT_EQ(PlayServicesManager::LoadDataToDictionary(SavedText()).Keys(), c.kept);

        // The next pass writes a new file beside the one kept aside.
        store->AddFileInGameData("_gameData", std::make_shared<GameData>());
        ASSERT_TRUE(store->SaveAllData(false));
        int keptAside = 0;
        for (auto& entry : fs::directory_iterator(SerializationManager::SaveFolder())) {
            // The new save lies in the same folder, so entries without the damaged prefix are
            // passed over.
            if (entry.path().filename().string().rfind("AllGameData.meta.damaged-", 0) != 0) continue;
            ++keptAside;
            // The copy holds the original bytes, not the part that could be read, so nothing of
            // the old file is lost by loading it.
            EXPECT_EQ(files::ReadAll(entry.path().string()), c.bytes);
        }
        EXPECT_EQ(keptAside, 1);
    }

    // A whole save is read as it is and stays where it is.
    fs::remove_all(SerializationManager::SaveFolder());
    ASSERT_TRUE(SerializationManager::Save(whole, "AllGameData"));
    NewRuntime();
    PlayServicesManager* store = StartStore();
    EXPECT_FALSE(store->saveDamaged);
    EXPECT_EQ(store->gameDataDict.Count(), 3u);
    // Order, spacing and the null record all survive, so the dictionary's text equals the input
    // exactly. The null UserID counts as the third record.
    EXPECT_EQ(store->gameDataDict.ToJson(), whole);
    EXPECT_TRUE(fs::exists(SavePath()));
}

// Every member that reads on its own is found however many there are: an unreadable value skips
// its own member, each one named in a warning; a break in the text's structure ends what is read.
TEST_F(SaveStoreTest, ADamagedTextOfManyMembersKeepsEveryOneThatCanBeRead) {
    // The sets cover the first, second, a middle and the last member, then a mix in which 3 and 4
    // stand side by side, so that two skips in a row are tried too.
    const std::vector<std::vector<int>> unreadable = {{0}, {1}, {599}, {999}, {3, 4, 500, 998}};
    for (const std::vector<int>& bad : unreadable) {
        SCOPED_TRACE(bad.front());
        std::string text = "{";
        for (int i = 0; i < 1000; ++i) {
            const bool broken = std::find(bad.begin(), bad.end(), i) != bad.end();
            // A broken member reads like "k1":tru and is still followed by its comma. The
            // structure around it stays intact, which is what lets the reading go on with the next
            // member.
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + (broken ? "tru" : "{\"currentDay\":4}");
        }
        text += "}";
        LogCapture log;
        GameDataDictionary dict = PlayServicesManager::LoadDataToDictionary(text);
        EXPECT_EQ(dict.Count(), 1000 - bad.size());
        for (int b : bad) {
            EXPECT_FALSE(dict.Contains("k" + std::to_string(b)));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"k" + std::to_string(b) + "\" could not be read"));
            // The neighbour is checked where it exists and is readable itself. For 3 the next
            // member is also bad and is left out; for 998 the last member, k999, must be there.
            if (b < 999 && std::find(bad.begin(), bad.end(), b + 1) == bad.end()) {
                EXPECT_TRUE(dict.Contains("k" + std::to_string(b + 1)));
            }
        }
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Failed to parse JSON string"));
    }
    // The value of b is unreadable but a comma follows, so c is still read. The comma missing
    // after c breaks the structure, and d is lost although it is whole.
    const std::string broken = R"({"a":{"currentDay":4},"b":tru,"c":{"currentDay":4} "d":{"currentDay":4}})";
    EXPECT_EQ(PlayServicesManager::LoadDataToDictionary(broken).Keys(), (std::vector<std::string>{"a", "c"}));
}

// A start stopped after the damaged save went aside and before what could be read of it was
// written finds no save but the copy: it reads the copy again rather than starting a new game.
TEST_F(SaveStoreTest, AStartThatFindsOnlyADamagedCopyReadsItAgain) {
    // The last value is broken, so UserID is lost and two records remain to be read from the copy.
    const std::string damaged = R"({"_gameData":{"currentDay":4},"Player":{"playerCash":777},"UserID":nul})";
    fs::create_directories(SerializationManager::SaveFolder());
    const std::string copy = SavePath() + ".damaged-20250101-000000";
    ASSERT_TRUE(files::AtomicWrite(copy, nrbf::WriteStringRoot(damaged)));
    // The whole temporary that the cut-off write of the kept records left.
    ASSERT_TRUE(files::AtomicWrite(SavePath() + ".tmp4242_1", nrbf::WriteStringRoot(R"({"Player":{}})")));
    LogCapture log;
    // The temporary is valid and holds a Player record without fields. Had it been taken for the
    // save, _gameData would be missing and the cash would not be 777.
    PlayServicesManager* store = StartStore();
    EXPECT_EQ(store->gameDataDict.Keys(), (std::vector<std::string>{"_gameData", "Player"}));
    EXPECT_TRUE(store->saveDamaged);
    EXPECT_EQ(store->FetchData<PlayerData>("Player")->playerCash, 777);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "reading " + copy + " again"));
    EXPECT_EQ(PlayServicesManager::LoadDataToDictionary(SavedText()).Keys(),
              (std::vector<std::string>{"_gameData", "Player"}));
    EXPECT_EQ(files::ReadAll(copy), nrbf::WriteStringRoot(damaged));  // the copy stays as it was

    // With the save back, the copy is left alone.
    NewRuntime();
    // The first start wrote the kept records as the save, so this one finds a whole file and
    // reports no damage, though the copy still lies beside it.
    store = StartStore();
    EXPECT_FALSE(store->saveDamaged);
}

TEST_F(SaveStoreTest, StartUpRemovesTheTemporaryFilesOfInterruptedSaves) {
    fs::create_directories(SerializationManager::SaveFolder());
    ASSERT_TRUE(SerializationManager::Save(R"({"UserID":null})", "AllGameData"));
    const std::string stale = SavePath() + ".tmp31337_4";
    // The leftover has the save's own name with a .tmp ending added. The start removes it without
    // reading it as a save, and the real file next to it must stay unchanged.
    ASSERT_TRUE(files::AtomicWrite(stale, std::string("half a save")));
    StartStore();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_EQ(SavedText(), R"({"UserID":null})");
}

TEST_F(SaveStoreTest, AWriteTheReaderWouldRefuseKeepsTheOldSave) {
    PlayServicesManager* store = StartStore();
    // A null record is enough to make the dictionary non-empty, so the first pass does write a
    // file. That file is the old save that has to survive the refused one.
    store->AddFileInGameData("UserID", nullptr);
    ASSERT_TRUE(store->SaveAllData(false));
    // A name that long could come only from a damaged or edited file; the reader refuses it.
    auto player = std::make_shared<PlayerData>();
    // The name alone is as long as the longest string the reader takes, so the JSON around it
    // pushes the whole text over the limit. The size must be checked before the old file is
    // replaced.
    player->playerName.assign(nrbf::kMaxStringBytes, 'n');
    store->AddFileInGameData("Player", player);
    LogCapture log;
    EXPECT_FALSE(store->SaveAllData(false));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than the reader accepts"));
    EXPECT_EQ(SavedText(), R"({"UserID":null})");
}

TEST_F(SaveStoreTest, SaveFileIsTheThreeRecordStringStream) {
    PlayServicesManager* store = StartStore();
    store->AddFileInGameData("UserID", nullptr);
    store->SaveAllData(false);
    auto bytes = files::ReadAll(SavePath());
    ASSERT_TRUE(bytes);
    std::string json = "{\"UserID\":null}";
    // The text is 15 bytes long, so its size fits the single byte that ends this list. With the 23
    // bytes here, the text and one closing byte the file must have exactly 39 bytes.
    std::vector<uint8_t> expected = {0,
                                     1,
                                     0,
                                     0,
                                     0,
                                     0xff,
                                     0xff,
                                     0xff,
                                     0xff,
                                     1,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     6,
                                     1,
                                     0,
                                     0,
                                     0,
                                     static_cast<uint8_t>(json.size())};
    expected.insert(expected.end(), json.begin(), json.end());
    expected.push_back(11);
    EXPECT_EQ(*bytes, expected);
}

}  // namespace
