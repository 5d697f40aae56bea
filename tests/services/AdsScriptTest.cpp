// examples/ads_video_skip.script through the real binary, on a data dir whose services
// settings ask for what a window shows: the consent form and ads that load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameBinary.h"

namespace fs = std::filesystem;

TEST(AdsScript, ConsentAtFirstRunThenAVideoSkipsTheDeliveryWait) {
    std::string dataDir = FreshDataDir("ads-script");
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::ofstream(dataDir + "/services.json") << R"({"consent": "ask", "adFill": "fill"})";
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/ads_video_skip.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    fs::remove_all(dataDir);
}
