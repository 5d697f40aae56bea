/*
 * Checks how experience turns into levels and how a level-up pays. One test calls the threshold
 * rule alone; the others start the gameplay scene and write XP, level and balances straight into
 * the player record before they call the level manager or the panel. CheckForLevelUp reads that
 * record, raises the level, opens the panel with the reward and starts a save pass. The scene
 * lives for a whole test, so the case tables set the fields they depend on again for each case.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CoreSceneTest.h"
#include "core/LevelManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/fx/ParticleBurst.h"
#include "services/ads/AdsMediationManager.h"
#include "ui/UIController.h"
#include "ui/panels/LevelUpUiManager.h"

using namespace engine;

namespace {

// The rule works out as 100 * L * (L + 3): level 4 needs 100 * 4 * 7 = 2800. Levels at or below
// zero need 0, and level 50000 would need about 250 billion, so it stops at INT_MAX.
TEST(LevelRules, ThresholdsFollowTheQuadraticRuleAndSaturate) {
    struct Case {
        int level, xp;
    };
    for (Case c : {Case{-3, 0}, Case{0, 0}, Case{1, 400}, Case{2, 1000}, Case{3, 1800}, Case{4, 2800}, Case{5, 4000},
                   Case{1000, 100300000}, Case{50000, INT_MAX}})
        EXPECT_EQ(LevelManager::GetLeveRequiredXPs(c.level), c.xp) << c.level;
}

class LevelManagerTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        gc = StartGameplay();
        levels = LevelManager::Instance;
        panel = LevelUpUiManager::Instance;
        ASSERT_TRUE(gc && levels && panel);
        // A pass still running here would hold isSavingData true before any level-up, and the
        // check for a started save would prove nothing.
        FinishSavePass();  // a first start may have merged menu copies
    }
    bool PanelShown() const { return panel->levelUpPanel->activeSelf(); }
    GameController* gc = nullptr;
    LevelManager* levels = nullptr;
    LevelUpUiManager* panel = nullptr;
};

TEST_F(LevelManagerTest, TheBarFillsThroughTheCurrentLevel) {
    struct Case {
        int level, xp;
        float fill;
    };
    // The bar runs from the previous threshold to the current one: level 2 at 700 XP gives (700 -
    // 400) / (1000 - 400) = 0.5. Level 0 fills like level 1, and 1300 XP gives 1.5 because the
    // value is not clamped.
    for (Case c : {Case{2, 700, 0.5f}, Case{1, 0, 0}, Case{1, 200, 0.5f}, Case{0, 200, 0.5f}, Case{2, 1300, 1.5f}}) {
        Player().playerLevel = c.level;
        Player().playerXP = c.xp;
        EXPECT_FLOAT_EQ(levels->GetLevelBarFillValue(), c.fill) << c.level << "/" << c.xp;
    }
    Player().playerLevel = 3;
    Player().playerXP = 1200;
    EXPECT_EQ(levels->GetCurrentAndNextLevelRequiredXPS(), "1200/1800");
}

TEST_F(LevelManagerTest, ACheckRaisesOneLevelAtMostAndSaves) {
    LogCapture log;
    Player().playerXP = 399;
    levels->CheckForLevelUp();
    EXPECT_EQ(Player().playerLevel, 1);
    EXPECT_FALSE(PanelShown());

    audio::Recorder().Clear();
    Player().playerXP = 1500;  // past the thresholds of levels 1 and 2
    levels->CheckForLevelUp();
    EXPECT_EQ(Player().playerLevel, 2);
    EXPECT_TRUE(log.Contains("Level_1_Up"));
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(gc->isSavingData);
    ASSERT_FALSE(audio::Recorder().played.empty());
    EXPECT_EQ(audio::Recorder().played.back().clip, "sounds/LevelUp.wav");
    auto bursts = panel->levelUpVFX->GetComponentsInChildren<fx::ParticleBurst>();
    ASSERT_EQ(bursts.size(), 4u);
    for (auto* burst : bursts) EXPECT_EQ(burst->playCount(), 1);

    FinishSavePass();
    // 1500 XP also covers the 1000 of level 2 but not the 1800 of level 3, so the level comes to
    // rest at 3.
    levels->CheckForLevelUp();  // the next check catches up with the next threshold
    EXPECT_EQ(Player().playerLevel, 3);
    EXPECT_TRUE(log.Contains("Level_2_Up"));
}

TEST_F(LevelManagerTest, TheRewardComesFromTheTableUntilItsLastEntryThenFromTheRule) {
    levels->levels.assign(10, LevelData{});
    for (int i = 0; i < 10; ++i) levels->levels[i] = {i + 1, 0, 10 + i, 1000 * (i + 1)};
    struct Case {
        int newLevel, cash, blitz;
    };
    // Level N reads entry N - 1: level 9 takes levels[8], which is 9000 cash and 18 Blitz. Level
    // 10 already leaves the ten-entry table for the rule: 10 * (10 - 1) = 90 cash, and Blitz equal
    // to the level.
    for (Case c : {Case{2, 2000, 11}, Case{9, 9000, 18}, Case{10, 90, 10}, Case{25, 240, 25}}) {
        Player().playerLevel = c.newLevel;
        Player().playerCash = 0;
        Player().playerBlitz = 0;
        panel->SetDataOnLevelUp();
        EXPECT_EQ(Player().playerCash, c.cash) << c.newLevel;
        EXPECT_EQ(Player().playerBlitz, c.blitz) << c.newLevel;
        EXPECT_EQ(panel->currentLevelupText->text, "LEVEL " + std::to_string(c.newLevel));
        EXPECT_EQ(panel->CashRewardText->text, "$" + std::to_string(c.cash));
        EXPECT_EQ(panel->BlitzRewardText->text, std::to_string(c.blitz));
    }
}

TEST_F(LevelManagerTest, DoublingPaysTheRewardAgainOrLeavesTheButtonForAnotherTry) {
    Player().playerXP = 400;
    levels->CheckForLevelUp();
    int cash = Player().playerCash, blitz = Player().playerBlitz;
    // Both balances already hold the first payment. A reward of 0 would let the doubling check
    // further down pass with nothing paid.
    ASSERT_GT(panel->currancyEarned, 0);

    // No ad is ready, or the cooldown runs: the banner says why, the button works again and
    // nothing is paid.
    struct Case {
        float cooldown;
        const char* says;
    };
    for (Case c : {Case{0, "Ad Not Available!"}, Case{720, "Rewarded Video Will Be Available In 12:00"}}) {
        AdsMediationManager::instance->rvCoolDownTimer = c.cooldown;
        panel->OnDoubleLevelUpReward();
        EXPECT_NE(UIController::instance->instructionShown.find(c.says), std::string::npos) << c.says;
        EXPECT_TRUE(panel->doubleRewardButton->interactable) << c.says;
        EXPECT_EQ(Player().playerCash, cash) << c.says;
        EXPECT_TRUE(PanelShown()) << c.says;
    }

    panel->OnAdSuccess("");
    EXPECT_EQ(Player().playerCash, cash + panel->currancyEarned);
    EXPECT_EQ(Player().playerBlitz, blitz + panel->blitzEarned);
    EXPECT_EQ(UIController::instance->instructionShown, "2x Reward Has been Aded");
    EXPECT_FALSE(PanelShown());
}

TEST_F(LevelManagerTest, NoThanksAppearsTwoSecondsAfterThePanel) {
    Player().playerXP = 400;
    levels->CheckForLevelUp();
    GameObject* noThanks = panel->noThankxButton.Get();
    Advance(1.9);
    EXPECT_FALSE(noThanks->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(noThanks->activeSelf());
}

}  // namespace
