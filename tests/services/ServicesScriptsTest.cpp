// The services' play scripts through the real binary, on data dirs whose services settings
// ask for what a window shows: the consent form and ads that load, the push permission dialog.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameBinary.h"

namespace fs = std::filesystem;

namespace {

void PlayWithSettings(const std::string& script, const std::string& settings) {
    std::string dataDir = testing::TempDir() + "motel-" + script;
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ofstream(dataDir + "/services.json") << settings;
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/" + script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    fs::remove_all(dataDir);
}

}  // namespace

TEST(ServicesScripts, ConsentAtFirstRunThenAVideoSkipsTheDeliveryWait) {
    PlayWithSettings("ads_video_skip.script", R"({"consent": "ask", "adFill": "fill"})");
}

TEST(ServicesScripts, PushPermissionIsAskedOnceAndANotificationTapIsLogged) {
    PlayWithSettings("services_push.script", R"({"push": "ask"})");
}
