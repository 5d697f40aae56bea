// Kills the running game at random moments around its save passes and checks that the save
// file on disk always loads: the old pass or the new one, never a torn or empty file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"

namespace fs = std::filesystem;

namespace {

struct Child {
    pid_t pid = -1;
    FILE* log = nullptr;
};

Child StartGame(const std::string& dataDir, const std::string& scene) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        close(fds[0]);
        execl(MOTEL_SIM_EXE, MOTEL_SIM_EXE, "--headless", "--data-dir", dataDir.c_str(), "--scene", scene.c_str(),
              "--seconds", "1000000", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fdopen(fds[0], "r")};
}

// A record without what physics moves while the game idles (placed items settle by a hair).
nlohmann::ordered_json Settled(nlohmann::ordered_json record) {
    // Every pass of a run moves the player's moment of leaving on to the pass's time.
    if (record.is_object()) record.erase("utcforwelcomebackreward");
    if (record.contains("savedItems") && record["savedItems"].is_array())
        for (auto& item : record["savedItems"]) {
            item.erase("itemPosition");
            item.erase("itemRotation");
        }
    return record;
}

TEST(SaveKillTest, TheSaveFileSurvivesKillsAtAnyMoment) {
    engine::Log::SetEchoToStderr(false);
    std::mt19937 rng(std::random_device{}());
    std::string dir = (fs::temp_directory_path() / ("motel-kill-" + std::to_string(rng()))).string();
    fs::create_directories(dir);

    // The gameplay scene with an autosave every half second.
    std::ifstream in(std::string(MOTEL_ASSETS_DIR) + "/scenes/gameplay.json");
    auto scene = nlohmann::ordered_json::parse(in);
    for (auto& obj : scene["objects"])
        if (obj.contains("components"))
            for (auto& comp : obj["components"])
                if (comp["type"] == "GameController") comp["autoSaveTimeInterval"] = 0.5;
    std::string scenePath = dir + "/fast_autosave.json";
    std::ofstream(scenePath) << scene.dump();
    std::string dataDir = dir + "/data";
    engine::App::SetPersistentDataPath(dataDir);  // the children's data dir, for the path helper
    std::string savePath = SerializationManager::FilePath("AllGameData");

    // MOTEL_KILL_ROUNDS sets a longer run outside the test pass (1000, say).
    const char* rounds = std::getenv("MOTEL_KILL_ROUNDS");
    const int kKills = rounds ? std::max(1, std::atoi(rounds)) : 20;
    // Every record a pass writes. An idle run changes none of the stable ones, so a file written
    // after a kill holds them as they were before it.
    const std::vector<std::string> kEveryRecord = {
        "_gameData",      "Player",     "_vehiclesData", "UserID", "hauler100_loadout", "_vehicleSaveableData",
        "PurchasedItems", "_TruckData", "TutorialData"};
    const std::vector<std::string> kStable = {"Player",         "_vehiclesData", "UserID", "hauler100_loadout",
                                              "PurchasedItems", "TutorialData"};
    nlohmann::ordered_json before;  // the save file as the last round left it
    int killsAfterASave = 0;
    int killsByMoment[3] = {0, 0, 0};
    for (int round = 0; round < kKills; ++round) {
        Child child = StartGame(dataDir, scenePath);
        ASSERT_GT(child.pid, 0);
        ASSERT_NE(child.log, nullptr);
        // The moment: right after a write is announced, right after a pass has begun (its saving
        // actions are running), or at a random time after a write.
        const int moment = std::uniform_int_distribution<int>(0, 2)(rng);
        ++killsByMoment[moment];
        const char* mark = moment == 1 ? "Updated vehicle data" : "in SaveData";
        int killAt = std::uniform_int_distribution<int>(1, 8)(rng);
        int seen = 0;
        char line[4096];
        while (seen < killAt && fgets(line, sizeof line, child.log))
            if (std::string(line).find(mark) != std::string::npos) ++seen;
        if (moment == 2) usleep(std::uniform_int_distribution<int>(0, 300000)(rng));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        fclose(child.log);
        ASSERT_EQ(seen, killAt) << "the game stopped before its saves";

        if (!fs::exists(savePath)) {
            // Only a kill during the very first write may leave no file at all.
            ASSERT_EQ(killsAfterASave, 0) << "round " << round;
            continue;
        }
        ++killsAfterASave;
        auto bytes = engine::files::ReadAll(savePath);
        ASSERT_TRUE(bytes) << "round " << round;
        auto text = engine::nrbf::ReadStringRoot(*bytes);
        ASSERT_TRUE(text) << "round " << round << ": the save file does not load";
        auto doc = nlohmann::ordered_json::parse(*text, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "round " << round;
        for (const std::string& key : kEveryRecord)
            EXPECT_TRUE(doc.contains(key)) << "round " << round << " (moment " << moment << "): no " << key;
        if (before.is_object()) {
            for (const std::string& key : kStable)
                EXPECT_EQ(Settled(doc.value(key, nlohmann::ordered_json())),
                          Settled(before.value(key, nlohmann::ordered_json())))
                    << "round " << round << " (moment " << moment << "): " << key << " changed";
            EXPECT_GE(doc["_gameData"].value("currentTime", 0.0) + doc["_gameData"].value("currentDay", 0) * 1e6,
                      before["_gameData"].value("currentTime", 0.0) + before["_gameData"].value("currentDay", 0) * 1e6)
                << "round " << round << ": the game went back in time";
        }
        before = doc;
        for (auto& entry : fs::directory_iterator(SerializationManager::SaveFolder()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << "a good save was taken for a damaged one in round " << round;
        if (::testing::Test::HasFailure()) break;
    }
    std::printf(
        "[ kills    ] %d rounds: %d after a write began, %d inside a pass, %d at a random moment; "
        "%d found a save\n",
        kKills, killsByMoment[0], killsByMoment[1], killsByMoment[2], killsAfterASave);
    EXPECT_GT(killsAfterASave, kKills / 2);

    // The next start clears what the cut-off writes left, and plays on from the last save.
    const std::string command = std::string("'") + MOTEL_SIM_EXE + "' --headless --data-dir '" + dataDir +
                                "' --scene '" + scenePath + "' --seconds 1 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (auto& entry : fs::directory_iterator(SerializationManager::SaveFolder())) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << "left after the next start: " << name;
        EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
    }
    auto last = engine::files::ReadAll(savePath);
    ASSERT_TRUE(last && engine::nrbf::ReadStringRoot(*last));
    std::error_code ec;
    fs::remove_all(dir, ec);
    engine::Log::SetEchoToStderr(true);
}

}  // namespace
