/*
 * Checks how a language code is taken from a locale name, how the device's language is chosen from
 * the environment, and how system texts are looked up in that language. The environment belongs to
 * the whole process, so the fixture saves the variables before a test and restores them after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/DeviceLocale.h"
#include "support/HeadlessFixture.h"

namespace {

TEST(DeviceLocale, ALocaleNameGivesItsLanguageCode) {
    // Whatever follows the language is cut off and capitals become small letters. C, POSIX, the
    // empty name and languages of one or four letters give an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "de"}, {"ar_EG", "ar"}, {"fr", "fr"},    {"pt-BR", "pt"},
        {"ES_es.utf8", "es"},  {"C", ""},       {"POSIX", ""},   {"", ""},
        {"C.UTF-8", ""},       {"x_Y", ""},     {"abcd_EF", ""}, {"en_US@euro", "en"}};
    for (auto [locale, code] : cases) EXPECT_EQ(engine::LanguageOfLocale(locale), code) << locale;
}

// Sets the three locale variables for one test and puts them back after it.
class DeviceTextTest : public HeadlessFixture {
protected:
    void TearDown() override {
        // All three are cleared before the saved ones return; otherwise a variable that was unset
        // at the start would keep the test's value.
        for (const char* name : kNames) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        HeadlessFixture::TearDown();
    }
    void SetUp() override {
        HeadlessFixture::SetUp();
        // An unset variable is not saved, which is how TearDown knows to leave it unset. The value
        // is copied into a string because a later setenv may invalidate the pointer.
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
    }
    void Locale(const char* all, const char* messages, const char* lang) {
        // Same order as kNames, since the loop pairs the two by index; null unsets the variable.
        const char* values[] = {all, messages, lang};
        for (int i = 0; i < 3; ++i)
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
    }
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DeviceTextTest, TheFirstLocaleVariableSetDecidesAndEnglishIsTheFallback) {
    Locale(nullptr, nullptr, "fr_FR.UTF-8");
    EXPECT_EQ(engine::DeviceLanguage(), "fr");
    Locale(nullptr, "es_ES", "fr_FR.UTF-8");
    EXPECT_EQ(engine::DeviceLanguage(), "es");
    Locale("de_DE", "es_ES", "fr_FR.UTF-8");
    EXPECT_EQ(engine::DeviceLanguage(), "de");
    // C names no language, yet it still decides: the search stops there and gives English instead
    // of going on to es_ES.
    Locale("C", "es_ES", "fr_FR.UTF-8");
    EXPECT_EQ(engine::DeviceLanguage(), "en") << "an English C locale set first";
    Locale(nullptr, nullptr, nullptr);
    EXPECT_EQ(engine::DeviceLanguage(), "en");
}

TEST_F(DeviceTextTest, SystemTextsComeInTheDevicesLanguageShapedWhenRightToLeft) {
    Locale("de_DE.UTF-8", nullptr, nullptr);
    EXPECT_EQ(engine::DeviceText("Allow"), "Erlauben");
    // The English text is itself the key, so one without an entry comes back unchanged.
    EXPECT_EQ(engine::DeviceText("Not in the table"), "Not in the table");
    Locale("ar_EG.UTF-8", nullptr, nullptr);
    const std::string shaped = engine::DeviceText("Allow");
    // Neither the English nor the plain Arabic letters may come back; the shaped form itself is
    // not spelled out.
    EXPECT_NE(shaped, "Allow");
    EXPECT_NE(shaped, "السماح") << "drawn left to right, so shaped";
    Locale("ja_JP.UTF-8", nullptr, nullptr);
    EXPECT_EQ(engine::DeviceText("Allow"), "Allow") << "a language the table lacks";
    Locale("en_GB.UTF-8", nullptr, nullptr);
    EXPECT_EQ(engine::DeviceText("Allow"), "Allow");
}

}  // namespace
