#include <gtest/gtest.h>

#include <fstream>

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

TEST_F(PrefsTest, DamagedFileGivesDefaultsAndAWarning) {
    std::ofstream(dataDir + "/prefs.json") << "{not json";
    Prefs::Reload();
    LogCapture log;
    EXPECT_EQ(Prefs::GetInt("Music", 1), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Preferences file is damaged"));
}
