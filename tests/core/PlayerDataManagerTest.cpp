/*
 * Checks the rules for the player's balances, where the player record is loaded from, and how it
 * reaches the save. Most tests run on bare managers without a gameplay scene: they fill the
 * sources (binary files, the store's dictionary, preferences), call LoadPlayerData, and look at
 * the one live record that Player() returns. Loading picks a source, brings its fields into range
 * and merges the preferences. The last test plays through the real scene, lets a save pass finish
 * and starts again from what was written.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CoreSceneTest.h"
#include "core/LevelManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/Prefs.h"
#include "services/ads/AdsMediationManager.h"

using namespace engine;

namespace {

class PlayerDataManagerTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // The three managers sit on one object with no scene behind them. No record is loaded
        // here, so a test can prepare its sources first and then call LoadPlayerData itself.
        GameObject* managers = runtime->CreateObject("Managers");
        store = managers->AddComponent<PlayServicesManager>();
        players = managers->AddComponent<PlayerDataManager>();
        ads = managers->AddComponent<AdsMediationManager>();
    }
    PlayServicesManager* store = nullptr;
    PlayerDataManager* players = nullptr;
    AdsMediationManager* ads = nullptr;
};

TEST_F(PlayerDataManagerTest, CashAndSpendingFollowTheBalanceRules) {
    struct Case {
        int cash, spending, change;
        int wantCash, wantSpending;
    };
    // Spending counts the amount asked for, not the amount the balance could cover: 300 - 500
    // leaves 0 cash but counts 500, which ends the counter at -1. In the same way 499 + 1 reaches
    // 500. The INT_MIN row guards the sign change, since its positive value does not fit an int.
    const Case cases[] = {
        {300, 0, -500, 0, -1},  // the counter reaches 500 and stops for good
        {300, 0, -200, 100, 200},
        {1000, 499, -1, 999, -1},
        {1000, -1, -50, 950, -1},           // once -1 it no longer counts
        {1000, 120, 400, 1400, 120},        // income never counts as spending
        {INT_MAX - 5, 0, 100, INT_MAX, 0},  // saturates instead of wrapping
        {50, 0, INT_MIN, 0, -1},
    };
    for (const Case& c : cases) {
        Player().playerCash = c.cash;
        Player().playerTotalSpending = c.spending;
        players->UpdateCash(c.change);
        EXPECT_EQ(Player().playerCash, c.wantCash) << c.cash << " + " << c.change;
        EXPECT_EQ(Player().playerTotalSpending, c.wantSpending) << c.cash << " + " << c.change;
    }
}

TEST_F(PlayerDataManagerTest, BlitzStaysAtOrAboveZeroAndXpHasNoLowerLimit) {
    struct Case {
        int before, change, after;
    };
    for (Case c : {Case{100, -1000, 0}, Case{100, 50, 150}, Case{INT_MAX, 1, INT_MAX}}) {
        Player().playerBlitz = c.before;
        players->UpdateBlitz(c.change);
        EXPECT_EQ(Player().playerBlitz, c.after) << c.before << " + " << c.change;
    }
    // XP may go below zero, 10 - 500 = -490, and is held just at the limits of int: INT_MIN + 1 -
    // 5 stays at INT_MIN. A negative value lasts until the next load, which raises it to 0.
    for (Case c : {Case{10, -500, -490}, Case{INT_MIN + 1, -5, INT_MIN}, Case{INT_MAX - 1, 10, INT_MAX}}) {
        Player().playerXP = c.before;
        players->UpdateXP(c.change, true);
        EXPECT_EQ(Player().playerXP, c.after) << c.before << " + " << c.change;
    }
}

TEST_F(PlayerDataManagerTest, TheFirstSourceThatHasARecordWins) {
    // Each source carries its own cash so the winner can be told apart.
    enum Source { MenuCopy = 1, Dictionary = 2, OlderFile = 4 };
    // The bits of present choose the sources, so 0 to 7 covers every combination. With 6 the
    // dictionary and the older file exist and 222 wins; with 0 a new record starts with 10000.
    for (int present = 0; present < 8; ++present) {
        // All three sources are emptied first, or a menu copy left by an earlier round would win
        // over the ones set up for this round.
        SerializationManager::DeleteFile("MPlayer");
        SerializationManager::DeleteFile("Player");
        store->ClearDictionary();
        auto withCash = [](int cash) {
            auto record = std::make_shared<PlayerData>();
            record->playerCash = cash;
            return record;
        };
        if (present & MenuCopy) SerializationManager::Save(*withCash(111), "MPlayer");
        if (present & Dictionary) store->AddFileInGameData("Player", withCash(222));
        if (present & OlderFile) SerializationManager::Save(*withCash(333), "Player");

        players->LoadPlayerData();
        int want = (present & MenuCopy) ? 111 : (present & Dictionary) ? 222 : (present & OlderFile) ? 333 : 10000;
        EXPECT_EQ(Player().playerCash, want) << "sources " << present;
        EXPECT_TRUE(players->isDataInitialized);
    }
}

TEST_F(PlayerDataManagerTest, ALoadedRecordIsBroughtIntoRangeWithOneWarningPerField) {
    const std::string longName(25, 'n');
    store->gameDataDict.Set(
        "Player",
        GameDataValue::Parsed(R"({"playerName":")" + longName +
                              R"(","playerCash":-5,"playerBlitz":7,"playerXP":-100,"playerLevel":-3,)"
                              R"("selectedLanguage":-1,"currentCitySelectedId":99,"playerTotalSpending":900})"));
    LogCapture log;
    players->LoadPlayerData();
    const PlayerData& p = Player();
    EXPECT_EQ(p.playerName, std::string(PlayerDataManager::kMaxNameLength, 'n'));
    EXPECT_EQ(p.playerCash, 0);
    EXPECT_EQ(p.playerBlitz, 7);  // in range: untouched, no warning
    EXPECT_EQ(p.playerXP, 0);
    EXPECT_EQ(p.playerLevel, 1);
    EXPECT_EQ(p.selectedLanguage, 0);
    EXPECT_EQ(p.currentCitySelectedId, PlayerDataManager::kLastCityId);
    EXPECT_EQ(p.playerTotalSpending, 500);
    int warnings = 0;
    // rfind with position 0 matches at the start of the line alone, so this counts the lines that
    // begin with the prefix. Seven of the eight fields are out of range.
    for (const auto& line : log.Lines()) warnings += line.text.rfind("Loaded Player.", 0) == 0;
    EXPECT_EQ(warnings, 7);

    // A typed name is cut to the same length, never in the middle of a letter.
    players->UpdatePlayerName(std::string(30, 'x') + "\u00FC");
    EXPECT_EQ(Player().playerName, std::string(20, 'x'));
    // The limit counts letters, not bytes: 19 x and one two-byte letter make 20 letters in 21
    // bytes and stay whole, while the second such letter is dropped.
    players->UpdateCompanyName(std::string(19, 'x') + "\u00FC\u00FC");
    EXPECT_EQ(Player().companyName, std::string(19, 'x') + "\u00FC");
}

TEST_F(PlayerDataManagerTest, LoadingMergesThePreferences) {
    auto saved = std::make_shared<PlayerData>();
    saved->tutorialCompleteIndex = 2;
    saved->playerBlitz = -40;  // a damaged record
    store->AddFileInGameData("Player", saved);
    Prefs::SetInt("RemoveAds", 1);
    Prefs::SetInt("completeIndex", 5);
    Prefs::SetInt("MobileController", 7);  // no such layout
    PlayServicesManager::playerAccountId = "acct-1";

    players->LoadPlayerData();
    // The account id is static and outlives the runtime, so it is cleared before it can reach
    // another test.
    PlayServicesManager::playerAccountId.clear();
    EXPECT_TRUE(Player().isRemoveAdPurchase);
    EXPECT_TRUE(ads->isAdsRemoved);
    EXPECT_EQ(Player().tutorialCompleteIndex, 5);
    EXPECT_EQ(Player().mobileControllerIndex, 0);
    EXPECT_EQ(Player().playerAccountId, "acct-1");
    EXPECT_EQ(Player().playerBlitz, 0);

    // A record that says bought stays bought whatever the preference says.
    Prefs::SetInt("RemoveAds", 0);
    Prefs::SetInt("MobileController", 2);
    // The first load already put the purchase into the record, so a preference of 0 cannot take it
    // back. The layout does follow the preference, because 2 is a valid one.
    players->LoadPlayerData();
    EXPECT_TRUE(Player().isRemoveAdPurchase);
    EXPECT_EQ(Player().mobileControllerIndex, 2);
}

TEST_F(PlayerDataManagerTest, PausingOutsideGameplayPutsTheRecordIntoTheDictionaryOnly) {
    runtime->SendApplicationPause(true);
    EXPECT_FALSE(store->gameDataDict.Contains("Player"));  // not loaded yet: nothing to put
    players->LoadPlayerData();
    runtime->SendApplicationPause(true);
    // This compares pointers: the dictionary holds the live record itself, so later changes to the
    // player need no second put.
    EXPECT_EQ(store->FetchData<PlayerData>("Player"), players->playerData);
    EXPECT_FALSE(SerializationManager::HasFile("AllGameData"));
}

using PlayerPersistenceTest = CoreSceneTest;

TEST_F(PlayerPersistenceTest, CashXpAndLevelSurviveARestart) {
    GameController* gc = StartGameplay();
    ASSERT_NE(gc, nullptr);
    PlayerDataManager::instance->UpdateCash(-2500);
    PlayerDataManager::instance->UpdateXP(450, false);
    // A new player has 10000 cash, so 7500 remain after the spending, and anything above that is
    // the reward. 450 XP passes the 400 that level 1 needs.
    LevelManager::Instance->CheckForLevelUp();  // level 2: the reward is credited and a pass saves
    int cash = Player().playerCash;
    ASSERT_EQ(Player().playerLevel, 2);
    ASSERT_GT(cash, 7500);
    // The pass runs over several frames, so the file may be read once it has finished and not
    // before.
    FinishSavePass();
    auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(PlayServicesManager::LoadDataToDictionary(nrbf::ReadStringRoot(*bytes).value_or("")).Keys(),
              (std::vector<std::string>{"_gameData", "Player", "_vehiclesData", "UserID", "hauler100_loadout",
                                        "_vehicleSaveableData", "_completedJobs", "PurchasedItems", "_TruckData",
                                        "TutorialData", "NotificationData", "ObjectivesData"}));

    // The restart drops the live objects, so the values below must come from the file. XP is still
    // 450: a level-up does not use it up.
    NewRuntime();
    StartGameplay();
    EXPECT_EQ(Player().playerCash, cash);
    EXPECT_EQ(Player().playerXP, 450);
    EXPECT_EQ(Player().playerLevel, 2);
}

}  // namespace
