/*
 * Plays a new player's first minutes through the language panel, using taps, clicks and typing
 * instead of direct handler calls. One test checks the five buttons and the highlight that follows
 * each tap; the other goes on through profile and garage until the gameplay scene is up in the
 * chosen language. Both need the text table loaded first, which SetUp waits for.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreSceneTest.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "ui/localization/LocalizationManager.h"

using namespace engine;

namespace {

// The comparisons are strict, so rectangles that only share an edge do not overlap: with spans 0
// to 10 and 10 to 20, 10 < 10 is false.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// A new player's menu with the game's own text table.
class MenuLanguagePanelTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        StartMenu();
        // The table may need some frames to arrive. The loop gives it at most ten, and the
        // assertion after it stops the test if that was too few.
        for (int i = 0; i < 10 && !LocalizationManager::instance->IsLocalizationDataFethced(); ++i) Step();
        ASSERT_TRUE(LocalizationManager::instance->IsLocalizationDataFethced());
        gm = GameManager::instance;
        // The tests index the buttons 0 to 4 directly, so a different count has to stop them here.
        ASSERT_EQ(gm->languageButtons.size(), 5u);
    }
    ui::Rect ScreenRect(int button) const {
        return gm->languageButtons[button]->GetComponent<ui::RectTransform>()->ScreenRect();
    }
    GameManager* gm = nullptr;
};

TEST_F(MenuLanguagePanelTest, EachLanguageHasItsOwnReadableButtonAndATapPicksTheOneTapped) {
    ASSERT_TRUE(gm->selectLanguagePanel->activeInHierarchy());
    Step();  // the panel's layout runs after the frame's updates
    for (int i = 0; i < 5; ++i) {
        for (int j = i + 1; j < 5; ++j) EXPECT_FALSE(Overlap(ScreenRect(i), ScreenRect(j))) << i << " and " << j;
        // Without a sprite the button is a plain white box, and its white label unreadable.
        EXPECT_NE(gm->languageButtons[i]->GetComponent<ui::Image>()->sprite, "") << i;
    }
    ui::UiInput hands(*runtime);
    // After the last pick, 0, the neighbour checked is button 1, which was tapped two picks
    // earlier. That shows an old choice gets its plain image back.
    for (int pick : {3, 1, 4, 0}) {
        ASSERT_TRUE(hands.Tap(ScreenRect(pick).center()).ok()) << pick;
        EXPECT_EQ(PlayerDataManager::instance->playerData->selectedLanguage, pick);
        EXPECT_EQ(gm->languageButtons[pick]->GetComponent<ui::Image>()->sprite, gm->initialLnguageBtnImgs.at(1));
        EXPECT_EQ(gm->languageButtons[(pick + 1) % 5]->GetComponent<ui::Image>()->sprite,
                  gm->initialLnguageBtnImgs.at(0));
    }
}

TEST_F(MenuLanguagePanelTest, ContinueAppliesTheLanguageAndANewPlayerGoesOnThroughTheGarage) {
    ui::UiInput hands(*runtime);
    // Button 4 is German, which the "SPEICHERN" label at the end confirms.
    ASSERT_TRUE(hands.Click("PersistentManagers/ManagersCanvas/SelectLanguagePanel/Languages/LanguageButton_4").ok());
    ASSERT_TRUE(hands.Click("PersistentManagers/ManagersCanvas/SelectLanguagePanel/ContinueButton").ok());
    // A new player creates a profile, then the garage opens on the first truck. The loading
    // screen shows only while the texts take the language.
    for (int i = 0; i < 20 && gm->loadingScreenShown; ++i) Step();
    EXPECT_FALSE(gm->loadingScreenShown);
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/NameField", "Ana").ok());
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/CompanyField", "Ana Haulage").ok());
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/CreateButton").ok());
    ASSERT_TRUE(runtime->Find("MenuCanvas/VehicleSelectionPanel")->activeInHierarchy());
    ASSERT_TRUE(hands.Click("MenuCanvas/VehicleSelectionPanel/BuyButton").ok());
    EXPECT_TRUE(gm->loadingScreenShown);
    EXPECT_EQ(gm->currentSelectedTruck, 0);
    // The instance is tested before its flag because it can be null until the gameplay scene has
    // created its controller.
    for (int i = 0; i < 600 && !(GameController::instance && GameController::instance->isDataInitialized); ++i) Step();
    ASSERT_TRUE(GameController::instance && GameController::instance->isDataInitialized);
    EXPECT_EQ(runtime->ActiveSceneName(), "gameplay");
    EXPECT_FALSE(gm->selectLanguagePanel->activeInHierarchy());
    EXPECT_EQ(LocalizationManager::instance->curSelectedLanguage, 4);
    // This label belongs to the gameplay scene, so its text shows that the choice outlived the
    // change of scene.
    EXPECT_EQ(hands.ReadText("Canvas/FPSModePanel/SaveButton"), "SPEICHERN");
}

}  // namespace
