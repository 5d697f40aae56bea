#pragma once
// A bare runtime with the localization manager and a small three-language table.
#include <string>

#include "support/HeadlessFixture.h"
#include "ui/localization/LocalizationManager.h"

class LocalizationTest : public HeadlessFixture {
protected:
    // English, a right-to-left language and a left-to-right one; "Short" lacks its last cell.
    static inline const std::string kTable =
        "English\tArabic -1\tDeutsch\r\n"
        "Hello\t\u0645\u0631\u062D\u0628\u0627\tHallo\r\n"
        "hello\tsecond line, same key\tzweite\r\n"
        "Short\t\u0642\u0635\u064A\u0631\r\n";
    static constexpr int kArabic = 1;
    static constexpr int kDeutsch = 2;

    void SetUp() override {
        HeadlessFixture::SetUp();
        texts = runtime->CreateObject("Localization")->AddComponent<LocalizationManager>();
    }
    // Reads the fixture table and selects a language, running the pass to its end.
    void UseLanguage(int index) {
        if (!texts->IsLocalizationDataFethced()) texts->SortLanguagesData(kTable, false);
        texts->OnUpdateLocalization(index, true);
        for (int i = 0; i < 50 && texts->isUpdatingTexts; ++i) Step();
    }

    LocalizationManager* texts = nullptr;
};
