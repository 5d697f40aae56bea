/*
 * Checks that preferences survive a reload from prefs.json, and that a damaged file or badly
 * encoded text does not stop them from working. Each test writes through the static Prefs
 * interface, calls Reload, and reads again to see what reached the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Files.h"
#include "platform/runtime/Prefs.h"
#include "support/HeadlessFixture.h"

using namespace engine;

class PrefsTest : public HeadlessFixture {};

TEST_F(PrefsTest, ValuesPersistInTheDataDirectoryAndDefaultsApplyWhenMissing) {
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 1);
    Prefs::SetInt("Sound", 0);
    Prefs::SetFloat("Sensitivity", 2.0f);
    Prefs::SetString("Name", "Zoë");
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity", 1), 2.0f);
    EXPECT_EQ(Prefs::GetString("Name"), "Zoë");
    // A value of another kind reads as the default.
    EXPECT_EQ(Prefs::GetInt("Name", 7), 7);
    Prefs::DeleteKey("Sound");
    EXPECT_FALSE(Prefs::HasKey("Sound"));
}

TEST_F(PrefsTest, ADamagedFileIsKeptAsideAndTheGameGoesOnWithDefaults) {
    const std::string deep = "{\"Sound\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The three kinds of damage are text that does not parse, valid JSON whose root is not an
    // object, and an object nested far too deep.
    for (const std::string& damaged : {std::string("{not json"), std::string("[1,2]"), deep}) {
        SCOPED_TRACE(damaged.substr(0, 20));
        // Empties the folder so that keptAside counts this round's file alone.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        std::ofstream(dataDir + "/prefs.json") << damaged;
        Prefs::Reload();
        // The capture starts after Reload and still sees the warning: the file is read at the
        // first Get, not inside Reload.
        LogCapture log;
        EXPECT_EQ(Prefs::GetInt("Music", 1), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preferences file is damaged"));
        Prefs::SetInt("Music", 0);  // the next change writes a new file beside the damaged one
        int keptAside = 0;
        for (auto& entry : std::filesystem::directory_iterator(dataDir)) {
            if (entry.path().filename().string().rfind("prefs.json.damaged-", 0) != 0) continue;
            ++keptAside;
            EXPECT_EQ(files::ReadText(entry.path().string()), damaged);
        }
        EXPECT_EQ(keptAside, 1);
        Prefs::Reload();
        EXPECT_EQ(Prefs::GetInt("Music", 1), 0);
    }
}

TEST_F(PrefsTest, AStringThatIsNotUtf8IsStoredReplacedNotLost) {
    // 0xC3 opens a two-byte UTF-8 sequence that has no second byte here. Sound is set afterwards
    // to show that the bad string does not stop other values from being saved.
    Prefs::SetString("Name", "Zo\xC3");
    Prefs::SetInt("Sound", 0);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(Prefs::GetString("Name"), "Zo\uFFFD");
}
