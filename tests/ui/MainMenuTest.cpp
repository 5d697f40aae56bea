/*
 * Runs the menu scene headlessly and checks the MainMenu handlers for cash, level, quality and
 * sign-in. The tests write the player's data or call a handler directly, then compare the stored
 * values with what the widgets under MenuCanvas show. Start-up finishes in SetUp, so a test begins
 * with a live menu and a new player. Where a result takes time, as with the sign-in and its
 * countdown, the test moves the simulated clock itself and expects exact values at chosen moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreSceneTest.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiInput.h"
#include "ui/MainMenu.h"

using namespace engine;

namespace {

// A new player's menu, its start-up finished.
class MainMenuTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        StartMenu();
        menu = MainMenu::instance;
        ASSERT_NE(menu, nullptr);
    }
    std::string Read(const std::string& path) const {
        return ui::UiInput(*runtime).ReadText("MenuCanvas/" + path).value_or("<none>");
    }
    // The path must exist below MainMenuPanel and carry a RectTransform, because both lookups are
    // dereferenced directly.
    ui::RectTransform& Rect(const std::string& path) const {
        return *runtime->Find("MenuCanvas/MainMenuPanel/" + path)->GetComponent<ui::RectTransform>();
    }
    bool EnterUsable() const { return menu->AuthCancelPanelEnterBtn->GetComponent<ui::Button>()->interactable; }
    MainMenu* menu = nullptr;
};

TEST_F(MainMenuTest, VideoCashShowsTheBareSumAndIsWrittenAtOnce) {
    const int before = Player().playerCash;
    // Any save left by the start-up goes first, so the load below can only find what OnAdSuccess
    // itself wrote.
    SerializationManager::DeleteFile("MPlayer");
    menu->OnAdSuccess("Reward Earned!");
    EXPECT_EQ(Player().playerCash, before + 40);
    EXPECT_EQ(Read("MainMenuPanel/CashText"), std::to_string(before + 40));
    EXPECT_EQ(Read("ResponseBox/ResponseText"), "Reward Earned!");
    // Written without a pause or a save pass: killing the app now loses nothing.
    auto saved = SerializationManager::LoadFile<PlayerData>("MPlayer");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerCash, before + 40);
    // The same label has two formats: the reward writes the bare sum, and this general refresh
    // writes it again with " $" behind it.
    menu->UpdateCashAndBiltz();
    EXPECT_EQ(Read("MainMenuPanel/CashText"), std::to_string(before + 40) + " $");
    menu->OnAdFailed("Ad Not Available!");
    EXPECT_EQ(Player().playerCash, before + 40);
    menu->UpdateRVCashAmount(300);
    EXPECT_EQ(Read("MainMenuPanel/VideoCashButton/Amount"), "+300");
}

TEST_F(MainMenuTest, TheLevelBarFillsTheCurrentLevelsShare) {
    struct Case {
        int level, xp;
        float fill;
    };
    // The cases fix the level bounds: 200 XP is half of level 1, so that level spans 400. At level
    // 2, 500 XP is 100 into a span of 600, which ends at 1000, where level 3 starts with an empty
    // bar.
    for (const Case& c : {Case{1, 0, 0}, Case{1, 200, 0.5f}, Case{2, 500, 100.0f / 600}, Case{3, 1000, 0}}) {
        Player().playerLevel = c.level;
        Player().playerXP = c.xp;
        menu->UpdateLevelAndXPBar();
        EXPECT_NEAR(menu->xpBar->fillAmount, c.fill, 1e-5) << c.level << " " << c.xp;
        EXPECT_EQ(Read("MainMenuPanel/LevelText"), "LEVEL " + std::to_string(c.level));
    }
}

TEST_F(MainMenuTest, TheQualityPanelRecommendsTheCurrentLevelAndClosingWithNoChoiceKeepsIt) {
    struct Case {
        int current;
        const char* recommended;
        int toggleOn;  // -1: none
    };
    // Stored levels count from 1 and toggles from 0, so level 2 lights toggle 1. Level 0 matches
    // no toggle, yet the text still recommends "High".
    for (const Case& c : {Case{1, "Low", 0}, Case{2, "Medium", 1}, Case{3, "High", 2}, Case{0, "High", -1}}) {
        Player().selectedQualitySettings = c.current;
        menu->DisplayInitialQualityPanel();
        EXPECT_TRUE(Player().qualityPnlDisplayed);
        EXPECT_EQ(Read("QualityPanel/Box/Recommendation"),
                  std::string("We recommend the ") + c.recommended + " quality settings for your device");
        for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->qltyToggles[i]->isOn(), i == c.toggleOn) << c.current << " " << i;
    }
    // Nothing on (a stored level outside the list): the quality stays.
    menu->OnCloseQltyPnael();
    EXPECT_FALSE(runtime->Find("MenuCanvas/QualityPanel")->activeSelf());
    EXPECT_EQ(Player().selectedQualitySettings, 0);
    // One choice at a time; the one on when the panel closes is applied.
    Player().selectedQualitySettings = 3;
    menu->DisplayInitialQualityPanel();
    // Stored level 3 has put toggle 2 on, so switching toggle 0 on must release it. Closing then
    // stores the toggle's index plus one, here 1.
    menu->qltyToggles[0]->SetIsOn(true);
    EXPECT_FALSE(menu->qltyToggles[2]->isOn());
    menu->OnCloseQltyPnael();
    EXPECT_EQ(Player().selectedQualitySettings, 1);
}

TEST_F(MainMenuTest, AGuestPlaysBesideTheSignInButtonAndAFailedSignInOffersTheWaitingEnterButton) {
    EXPECT_EQ(Read("MainMenuPanel/PlayButton"), "PLAY AS GUEST");
    EXPECT_EQ(Rect("SignInButton").anchoredPosition, Rect("PosNearPlayBtn").anchoredPosition);
    EXPECT_EQ(Rect("VideoCashButton").anchoredPosition, Rect("PosNearDiscordBtn").anchoredPosition);
    menu->SwapPositionOfSignInAndRVBtn(true);
    EXPECT_EQ(Rect("VideoCashButton").anchoredPosition, Rect("PosNearPlayBtn").anchoredPosition);
    EXPECT_EQ(Read("MainMenuPanel/PlayButton"), "PLAY");

    // The sign-in runs the start-up again and does not go through.
    LogCapture log;
    menu->SignInBtnClicked();
    // The capture exists before the click, so the finishing line cannot be missed. The 600 frames
    // are a bound: a start-up that hangs ends in a failed check instead of an endless loop.
    for (int i = 0; i < 600 && !log.Contains("Menu start-up: finished"); ++i) Step();
    ASSERT_TRUE(runtime->Find("MenuCanvas/AuthCancelPanel")->activeInHierarchy());
    EXPECT_FALSE(EnterUsable());
    EXPECT_EQ(Read("AuthCancelPanel/Box/EnterButton/Countdown"), "(4s)");  // truncated after its first frame
    Advance(4);
    // The wait is five seconds and its first frame is already used up, so after four more a little
    // under one second remains and the button stays locked. The next 1.2 seconds carry it past
    // zero.
    EXPECT_FALSE(EnterUsable());
    Advance(1.2);
    EXPECT_TRUE(EnterUsable());
    EXPECT_EQ(Read("AuthCancelPanel/Box/EnterButton/Countdown"), "");
    EXPECT_FALSE(menu->isAuthCancelPanelEnable);
    // The timer is back at its full length, ready for the next time the panel opens.
    EXPECT_EQ(menu->waitTimerForEnterBtn, 5);

    // Entering as a guest once: later failed sign-ins do not ask again.
    menu->OnStartGame();
    EXPECT_EQ(Prefs::GetInt("IsAuthCancelShow", 0), 1);
    // A second capture is needed because the first one already holds the finishing line and would
    // end the wait at once.
    LogCapture again;
    menu->SignInBtnClicked();
    for (int i = 0; i < 600 && !again.Contains("Menu start-up: finished"); ++i) Step();
    EXPECT_FALSE(runtime->Find("MenuCanvas/AuthCancelPanel")->activeInHierarchy());
}

}  // namespace
