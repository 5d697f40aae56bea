/*
 * Drives the label localizers and the Arabic fixers against a three-language table on a headless
 * runtime. Each test builds labels with MakeText, switches language with UseLanguage, which steps
 * the manager's update pass to its end, and then reads the Text component that localizer and fixer
 * share. The order of font setting, component creation and first translation matters, because a
 * fixer must later restore the label's own font.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/text/TextShaper.h"
#include "platform/ui/Text.h"
#include "ui/localization/ArabicFix.h"
#include "ui/localization/LocalizationTestSupport.h"
#include "ui/localization/LocalizeRichText.h"
#include "ui/localization/LocalizeText.h"

using namespace engine;
using engine::ui::Text;

namespace {

const std::string kHelloArabic = "\u0645\u0631\u062D\u0628\u0627";

// The shaper's result is dereferenced unchecked, so pass only text it accepts.
std::string Shaped(const std::string& text) { return *text::ShapeForDisplay(text, {true, true}); }

class LocalizedTextTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        texts->arabicSupportedFont = "ArabicFont";
        // Loads the table before any label exists, so a test may create labels before it first
        // calls UseLanguage.
        texts->SortLanguagesData(kTable, false);
    }
    // A text object with its scene text; the wrapper (if any) and localizer are added as a
    // scene would list them.
    template <class Wrapper = void, class Localizer = LocalizeText>
    GameObject* MakeText(const std::string& shown, const std::string& font = "Sans", bool active = true) {
        GameObject* go = runtime->CreateObject("Label", &runtime->CreateObject("Panel")->transform());
        // Set before the components are added: with active false they do not start until the test
        // activates the object, which leaves room to call UpdateText first.
        go->SetActive(active);
        Text* t = go->AddComponent<Text>();
        t->text = shown;
        t->font = font;
        if constexpr (!std::is_void_v<Wrapper>) go->AddComponent<Wrapper>();
        go->AddComponent<Localizer>();
        return go;
    }
    static Text& TextOf(GameObject* go) { return *go->GetComponent<Text>(); }
};

TEST_F(LocalizedTextTest, ATextFollowsTheLanguageAndFallsBackToItsSource) {
    GameObject* hello = MakeText("Hello");
    GameObject* unknown = MakeText("Not in the table");
    UseLanguage(kDeutsch);
    // The table repeats this key in lower case with "zweite"; the earlier row is the one that
    // shows.
    EXPECT_EQ(TextOf(hello).text, "Hallo");
    EXPECT_EQ(TextOf(unknown).text, "Not in the table");

    // Code changes the source; the next language change re-applies that source.
    hello->GetComponent<LocalizeText>()->UpdateText("Short");
    EXPECT_EQ(TextOf(hello).text, "Short");  // no German cell
    UseLanguage(0);
    EXPECT_EQ(TextOf(hello).text, "Short");
    UseLanguage(kDeutsch);

    // A destroyed text leaves the registry.
    const size_t registered = texts->textUpdateCallbacks.size();
    // The registry is read only after a further frame, and the count was taken while the object
    // was still alive.
    runtime->Destroy(unknown);
    Step();
    EXPECT_EQ(texts->textUpdateCallbacks.size(), registered - 1);
}

TEST_F(LocalizedTextTest, ASourceGivenBeforeCreationIsNotReplacedByTheSceneText) {
    UseLanguage(kDeutsch);
    GameObject* label = MakeText("Scene text", "Sans", false);
    label->GetComponent<LocalizeText>()->UpdateText("Hello");
    label->SetActive(true);
    EXPECT_EQ(label->GetComponent<LocalizeText>()->textToDisplay, "Hello");
    EXPECT_EQ(TextOf(label).text, "Hallo");
}

TEST_F(LocalizedTextTest, RightToLeftTextsAreShapedInTheirFontAndGetTheirOwnFontBack) {
    GameObject* wrapped = MakeText<ArabicFix>("Hello", "Sans");
    GameObject* forced = MakeText<ArabicFix>(kHelloArabic);
    // This label's Arabic source is not a key in the table, so it falls back to itself in German
    // and is still shaped there.
    forced->GetComponent<ArabicFix>()->ignoreSelectedLanguage = true;
    GameObject* rich = MakeText<FixArabicRichText, LocalizeRichText>("Hello", "Rich");

    UseLanguage(kArabic);
    EXPECT_EQ(TextOf(wrapped).text, Shaped(kHelloArabic));
    // Guards the check above: if shaping changed nothing, comparing with Shaped would prove
    // little.
    EXPECT_NE(TextOf(wrapped).text, kHelloArabic);
    EXPECT_EQ(TextOf(wrapped).font, "ArabicFont");
    EXPECT_EQ(TextOf(rich).text, Shaped(kHelloArabic));
    // The rich text fixer shapes the text but leaves the font alone, while ArabicFix swaps in
    // arabicSupportedFont.
    EXPECT_EQ(TextOf(rich).font, "Rich");

    UseLanguage(kDeutsch);
    EXPECT_EQ(TextOf(wrapped).text, "Hallo");
    EXPECT_EQ(TextOf(wrapped).font, "Sans");
    EXPECT_FALSE(wrapped->GetComponent<ArabicFix>()->isArabicFontApplied);
    EXPECT_EQ(TextOf(forced).text, Shaped(kHelloArabic));  // shaped in every language
    EXPECT_EQ(TextOf(rich).font, "Rich");
}

TEST_F(LocalizedTextTest, ATextShapedBeforeItsWrapperStartedStillGetsItsFontBack) {
    UseLanguage(kArabic);
    GameObject* label = MakeText<ArabicFix>("Scene text", "Sans", false);
    // At this point the label may already carry the Arabic font. If creation then remembered that
    // one as the label's own, the German switch would restore "ArabicFont" instead of "Sans".
    label->GetComponent<LocalizeText>()->UpdateText("Hello");  // shaped before creation
    label->SetActive(true);                                    // creation remembers the font
    UseLanguage(kDeutsch);
    EXPECT_EQ(TextOf(label).font, "Sans");
    EXPECT_EQ(TextOf(label).text, "Hallo");
}

TEST_F(LocalizedTextTest, TextTheShaperRefusesStaysAsItWas) {
    UseLanguage(kArabic);
    // Invalid UTF-8: the first byte announces a continuation byte, and the second is a plain "(".
    const std::string broken = "\xC3\x28";
    for (bool rich : {false, true}) {
        GameObject* go = runtime->CreateObject(rich ? "Rich" : "Plain");
        Text* t = go->AddComponent<Text>();
        t->font = "Sans";
        ArabicFix* fix =
            rich ? static_cast<ArabicFix*>(go->AddComponent<FixArabicRichText>()) : go->AddComponent<ArabicFix>();
        // Declared inside the loop so that the plain and the rich fixer must each log the error
        // themselves.
        LogCapture log;
        fix->FixText(broken);
        EXPECT_EQ(t->text, broken) << rich;
        EXPECT_EQ(t->font, "Sans") << rich;
        fix->FixText();  // in place
        EXPECT_EQ(t->text, broken) << rich;
        EXPECT_TRUE(log.Contains("Some Error In Arabic Fixer")) << rich;
    }
}

TEST_F(LocalizedTextTest, ARichTextLogsWhereItIsOnEachLanguageChange) {
    MakeText<void, LocalizeRichText>("Hello");
    // Capture starts after the label is created, so only the language change can supply the line:
    // own name, six hyphens, parent name, then the source text rather than "Hallo".
    LogCapture log;
    UseLanguage(kDeutsch);
    EXPECT_TRUE(log.Contains("Label------Panel Hello"));
}

}  // namespace
