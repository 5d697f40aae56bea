/*
 * Turns the example scripts in the examples folder into one parameterized test each, so a new
 * script is picked up without a change here unless it is listed as played elsewhere. The list of
 * names is built first and handed to the test suite, which runs each script through the game
 * binary in a data dir of its own and then removes that dir.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameBinary.h"

namespace {

namespace fs = std::filesystem;

// Scripts that need a prepared data dir are played by their own tests.
const std::vector<std::string> kPlayedElsewhere = {
    "damaged_save.script",    "boxes_fall_saved.script",        "ads_video_skip.script",
    "ads_video_late.script",  "ads_level_up_double.script",     "services_push.script",
    "services_update.script", "services_update_forced.script",  "damaged_prefs.script",
    "stocked_floor.script",   "stacked_floor.script",           "staff_hiring.script",
    "shop_purchases.script",  "shop_menu_purchase.script",      "menu_extras.script",
    "welcome_back.script",    "services_device_language.script"};

std::vector<std::string> ExampleScripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(MOTEL_TESTS_DIR "/../examples"))
        if (entry.path().extension() == ".script" && std::find(kPlayedElsewhere.begin(), kPlayedElsewhere.end(),
                                                               entry.path().filename()) == kPlayedElsewhere.end())
            names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order; sorting keeps the order of the tests
    // the same on every machine.
    std::sort(names.begin(), names.end());
    return names;
}

class ExampleScriptTest : public testing::TestWithParam<std::string> {};

// Every example plays to its end through the real binary, as a new player's game.
TEST_P(ExampleScriptTest, PlaysToTheEnd) {
    std::string dataDir = FreshDataDir("example-" + GetParam());
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/" + GetParam());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    fs::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleScriptTest, testing::ValuesIn(ExampleScripts()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Drops the seven characters of ".script": "first_minute.script" has
                             // 19 and keeps the first 12, "first_minute".
                             std::string name = info.param.substr(0, info.param.size() - 7);
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

}  // namespace
