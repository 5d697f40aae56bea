// examples/damaged_save.script through the real binary, on a data dir whose save file was cut
// off after its first records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameBinary.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Prefs.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(DamagedSaveScript, TheProgressBeforeTheDamageIsPlayedOnAndTheFileKeptAside) {
    std::string dataDir = FreshDataDir("damaged-save");
    fs::remove_all(dataDir);
    App::SetPersistentDataPath(dataDir);

    // The business and the player record whole, then the owned trucks cut off mid-record.
    const std::string text = R"({"_gameData":{"currentDay":3,"motelName":"Kept Inn"},)"
                             R"("Player":{"playerCash":4321,"playerXP":1200,"playerLevel":3},)"
                             R"("_vehiclesData":{"currentSelectedTruckIndex":0,"TruckDynamicData":[]},"UserID":null})";
    std::vector<uint8_t> damaged = nrbf::WriteStringRoot(text);
    damaged.resize(damaged.size() - (text.size() - text.find("\"TruckDynamicData\"")) - 1);
    files::CreateDirectories(SerializationManager::SaveFolder());
    ASSERT_TRUE(files::AtomicWrite(SerializationManager::FilePath("AllGameData"), damaged));
    // The last run also left a job running: its notice must not push the damage off the banner.
    Prefs::Reload();
    Prefs::SetInt("JobLeftRunning", 1);

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/damaged_save.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("JobLeftRunning"));

    // The damaged file is still there, as it was, beside the new save.
    int keptAside = 0;
    for (auto& entry : fs::directory_iterator(SerializationManager::SaveFolder()))
        if (entry.path().filename().string().rfind("AllGameData.meta.damaged-", 0) == 0) {
            ++keptAside;
            EXPECT_EQ(files::ReadAll(entry.path().string()), damaged);
        }
    EXPECT_EQ(keptAside, 1);
    auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
    ASSERT_TRUE(bytes);
    auto saved = PlayServicesManager::LoadDataToDictionary(nrbf::ReadStringRoot(*bytes).value_or(""));
    ASSERT_TRUE(saved.Contains("_gameData"));
    EXPECT_EQ(PlayServicesManager::FetchDataInDictFromString<GameData>(saved, "_gameData")->motelName, "Kept Inn");
    EXPECT_EQ(PlayServicesManager::FetchDataInDictFromString<PlayerData>(saved, "Player")->playerCash, 4321);
    fs::remove_all(dataDir);
}

}  // namespace
