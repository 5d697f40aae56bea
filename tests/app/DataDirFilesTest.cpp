// A data dir whose files are not what the game wrote there: a named pipe where a settings, prefs,
// save or log file belongs would block its open for good, a folder or a full device loses what
// is appended. The game starts, plays and ends anyway, and says so once per file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/GameBinary.h"

namespace {

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(DataDirFilesTest, PipesFoldersAndAFullDeviceInTheDataDirNeitherHangNorStopTheGame) {
    const std::string dataDir = FreshDataDir("data-dir-files");
    std::filesystem::create_directories(dataDir + "/Drovane");
    for (const char* name : {"services.json", "remote_config.json", "prefs.json", "Drovane/AllGameData.meta",
                             "analytics-events.jsonl", "motel-sim.log"})
        ASSERT_EQ(::mkfifo((dataDir + "/" + name).c_str(), 0644), 0) << name;
    std::filesystem::create_directories(dataDir + "/attribution.log");
    // The timeout keeps a game that does hang from hanging the test run.
    const std::string command =
        "timeout 60 '" MOTEL_SIM_EXE "' --headless --scene menu --data-dir '" + dataDir + "' --seconds 30 2>&1";
    const RunResult r = RunCommand(command);
    const std::string& output = r.output;
    EXPECT_EQ(r.exitCode, 0) << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    for (const char* name : {"services.json", "prefs.json"})
        EXPECT_NE(output.find(dataDir + "/" + name + ": it is not a regular file"), std::string::npos) << name;
    EXPECT_NE(output.find("The log file " + dataDir + "/motel-sim.log cannot be written"), std::string::npos);
    // Many lines were lost; each file says so once.
    EXPECT_EQ(Count(output, "Cannot append to " + dataDir + "/analytics-events.jsonl"), 1);
    EXPECT_EQ(Count(output, "Cannot append to " + dataDir + "/attribution.log"), 1);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

}  // namespace
