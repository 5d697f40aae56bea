// The services' play scripts through the real binary, on data dirs whose services settings
// ask for what a window shows: the consent form and ads that load, the push permission dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameBinary.h"

namespace fs = std::filesystem;

namespace {

// Plays `script` on a fresh data dir holding `files` (name, text), on a device with `locale`.
void PlayWithFiles(const std::string& script, const std::vector<std::pair<std::string, std::string>>& files,
                   const std::string& locale = "C.UTF-8") {
    std::string dataDir = FreshDataDir(script);
    for (const auto& [name, text] : files) std::ofstream(dataDir + "/" + name) << text;
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/" + script, locale);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    fs::remove_all(dataDir);
}

void PlayWithSettings(const std::string& script, const std::string& settings) {
    PlayWithFiles(script, {{"services.json", settings}});
}

}  // namespace

TEST(ServicesScripts, ConsentAtFirstRunThenAVideoSkipsTheDeliveryWait) {
    PlayWithSettings("ads_video_skip.script", R"({"consent": "ask", "adFill": "fill"})");
}

TEST(ServicesScripts, AVideoLongerThanTheWaitLeftStillSkipsItAndOfflineNoAdShows) {
    PlayWithSettings("ads_video_late.script", R"({"adFill": "fill"})");
}

TEST(ServicesScripts, AVideoDoublesALevelUpRewardThatARestartKeeps) {
    PlayWithSettings("ads_level_up_double.script", R"({"adFill": "fill"})");
}

TEST(ServicesScripts, AReceptionistIsHiredForCashAndAnotherForAVideo) {
    PlayWithSettings("staff_hiring.script", R"({"adFill": "fill"})");
}

TEST(ServicesScripts, TheShopSellsThroughTheTestStoreAndARestartKeepsWhatIsOwned) {
    PlayWithSettings("shop_purchases.script", R"({"adFill": "fill"})");
}

// A returning player (first_minute.script's data dir) whose last purchase was left pending.
TEST(ServicesScripts, APurchaseLeftPendingIsGrantedAtTheMenuWhichSaysSo) {
    std::string dataDir = FreshDataDir("menu-purchase");
    RunResult setup = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/first_minute.script");
    ASSERT_EQ(setup.exitCode, 0) << setup.output;
    std::ofstream(dataDir + "/purchase-ledger.json")
        << R"({"owned": [], "pending": [{"transactionId": "TEST.1-1", "productId": "com.drovane.motelsim.cash_medium",)"
           R"( "receipt": ""}]})";
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/shop_menu_purchase.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;
    fs::remove_all(dataDir);
}

TEST(ServicesScripts, TheMenuPaysVideoCashThatARestartKeepsAndAVideoUnlocksATruck) {
    PlayWithSettings("menu_extras.script", R"({"adFill": "fill"})");
}

TEST(ServicesScripts, PushPermissionIsAskedOnceAndANotificationTapIsLogged) {
    PlayWithSettings("services_push.script", R"({"push": "ask"})");
}

TEST(ServicesScripts, TheConsentAndPushDialogsSpeakTheDevicesLanguage) {
    PlayWithFiles("services_device_language.script", {{"services.json", R"({"consent": "ask", "push": "ask"})"}},
                  "de_DE.UTF-8");
}

TEST(ServicesScripts, ARemoteNewerVersionOffersAnUpdateThatCanWait) {
    PlayWithFiles("services_update.script",
                  {{"remote_config.json",
                    R"({"latestVersion": "1.1.0", "updateMsg": "Version 1.1 is out: a faster delivery van!"})"}});
}

TEST(ServicesScripts, ARemoteRequiredVersionForcesTheUpdate) {
    PlayWithFiles("services_update_forced.script",
                  {{"remote_config.json", R"({"requiredVersion": "2.0", "latestVersion": "2.1"})"}});
}

// A 200 s headless run with ads that load: the events file holds the start-up's events, then
// the first interstitial's at the end of the 180 s ads countdown, in order.
TEST(ServicesScripts, TheEventsFileOfA200SecondRunHoldsItsEventsInOrder) {
    std::string dataDir = FreshDataDir("200s");
    std::ofstream(dataDir + "/services.json") << R"({"adFill": "fill"})";
    std::string command = "'" MOTEL_SIM_EXE "' --headless --seconds 200 --data-dir '" + dataDir + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> names;
    std::ifstream file(dataDir + "/analytics-events.jsonl");
    for (std::string line; std::getline(file, line);) names.push_back(nlohmann::ordered_json::parse(line)["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"AutoQlty_3", "ScnLoaded", "DataLoaded", "CntrlGvn", "AdTimeChckPsd",
                                               "Usr_BF_FrstInter", "MaxAdAvl", "ad_impression"}));
    fs::remove_all(dataDir);
}
