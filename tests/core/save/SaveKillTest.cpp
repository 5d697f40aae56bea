// Kills the running game at random moments around its save passes and checks that the save
// file on disk always loads: the old pass or the new one, never a torn or empty file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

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
    int killsAfterASave = 0;
    for (int round = 0; round < kKills; ++round) {
        Child child = StartGame(dataDir, scenePath);
        ASSERT_GT(child.pid, 0);
        ASSERT_NE(child.log, nullptr);
        // Kill right after a random one of the first write announcements, when a write is under way.
        int killAt = std::uniform_int_distribution<int>(1, 8)(rng);
        int seen = 0;
        char line[4096];
        while (seen < killAt && fgets(line, sizeof line, child.log))
            if (std::string(line).find("in SaveData") != std::string::npos) ++seen;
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
        EXPECT_TRUE(doc.contains("_gameData")) << "round " << round;
        for (auto& entry : fs::directory_iterator(SerializationManager::SaveFolder()))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << "a good save was taken for a damaged one in round " << round;
    }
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
