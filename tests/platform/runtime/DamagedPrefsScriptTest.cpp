// examples/damaged_prefs.script through the real binary, on a data dir whose preferences file
// was cut off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameBinary.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(DamagedPrefsScript, TheFileIsKeptAsideAndTheGameStartsWithDefaults) {
    const std::string dataDir = FreshDataDir("damaged-prefs");
    // Begins with an empty directory, so that copies kept by an earlier run cannot add to the
    // count below.
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // Ends in the middle of a key, so it cannot parse.
    const std::string damaged = R"({"Sound":0,"Mus)";
    ASSERT_TRUE(files::AtomicWrite(dataDir + "/prefs.json", damaged));

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/damaged_prefs.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;

    int keptAside = 0;
    for (auto& entry : fs::directory_iterator(dataDir))
        if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) {
            ++keptAside;
            // The copy must hold the damaged text unchanged.
            EXPECT_EQ(files::ReadText(entry.path().string()), damaged);
        }
    EXPECT_EQ(keptAside, 1);
    std::optional<std::string> now = files::ReadText(dataDir + "/prefs.json");
    ASSERT_TRUE(now);
    std::optional<nlohmann::ordered_json> prefs = json::ParseJson(*now);
    // The game must have left a readable preferences file in place of the damaged one. The
    // optional is tested first, as it is empty when parsing fails.
    ASSERT_TRUE(prefs && prefs->is_object()) << *now;
    fs::remove_all(dataDir);
}

}  // namespace
