/*
 * Follows the clear-data button from the tap to the menu that comes after it. Progress is first
 * written to each place the game reads it from; then the button is pressed and frames run until
 * the log reports a finished menu start-up or a refusal. Purchases are carried across in flags of
 * the restore manager, which the new menu start-up turns into fresh saved records. The tests check
 * both the live managers and the files, for a full reset, a reset with little or nothing bought,
 * and a deletion that fails.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CoreSceneTest.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/RestoreDataManager.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Prefs.h"
#include "services/ads/AdsMediationManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The clear-data button of the settings and what follows it: the deletion, back to a fresh
// menu, and the purchases that outlive the reset.
class ClearDataTest : public CoreSceneTest {
protected:
    void SetUp() override {
        // The flag is set before the base set-up so that it already holds when that code runs.
        withServices = true;
        CoreSceneTest::SetUp();
    }
    // Every place progress is read from: the save file, a menu copy, an older single-record file.
    void SaveProgressEverywhere() {
        GameController* gc = StartGameplay();
        ASSERT_NE(gc, nullptr);
        // The amount only has to differ from a new player's cash, so that a leftover record can be
        // told from a fresh one.
        Player().playerCash = 4321;
        gc->SaveData(true);
        FinishSavePass();
        ASSERT_TRUE(SerializationManager::Save(Player(), "MPlayer"));
        // The older file is a plain copy of the menu copy under its former path. copy_file throws
        // when the target exists, so this helper can run once per data directory.
        ASSERT_TRUE(
            fs::copy_file(SerializationManager::FilePath("MPlayer"), SerializationManager::LegacyPath("Player")));
    }
    bool AnyProgressLeft() const {
        // One remaining place is enough to count as progress, since each of them could bring the
        // old player back.
        return SerializationManager::HasFile("AllGameData") || SerializationManager::HasFile("MPlayer") ||
               fs::exists(SerializationManager::LegacyPath("Player"));
    }
    // The button, then frames until the deletion's outcome and the next menu start-up's end.
    void ClearData(LogCapture& log) {
        // The capture has to be opened after any earlier menu start-up, because a "finished" line
        // already in it would end the loop before the first frame. The limit of 900 frames keeps a
        // reset that never reports an outcome from hanging the test.
        GameManager::instance->OnClearDataBtnClicked();
        EXPECT_TRUE(GameManager::instance->loadingScreenShown);
        for (int i = 0; i < 900 && log.Count("Menu start-up: finished") == 0 && !log.Contains("Data not cleared"); ++i)
            Step();
    }
    std::shared_ptr<std::string> SavedText() const { return SerializationManager::LoadText("AllGameData"); }
    RestoreDataManager& Restore() const { return *RestoreDataManager::instance; }
};

TEST_F(ClearDataTest, TheGameStartsOverWithTheSellMachineAndTheAdRemovalStillBought) {
    StartMenu();
    SaveProgressEverywhere();
    // Neither purchase is saved after this point, so the reset has to take both from the live
    // records, not from the file.
    GameController::instance->gameData->sellmachinePurchased = true;  // bought, not saved yet
    AdsMediationManager::instance->OnRemoveAds();
    GameManager* before = GameManager::instance;

    LogCapture log;
    ClearData(log);
    EXPECT_EQ(log.Count("Game data deleted"), 1);
    EXPECT_EQ(log.Count("gamedatacleared"), 1);
    EXPECT_FALSE(log.Contains("Data not cleared"));
    EXPECT_TRUE(log.Contains("Menu start-up: restoring purchases"));
    EXPECT_FALSE(log.Contains("Progress Saved")) << "the gameplay scene that was left wrote nothing back";
    ASSERT_EQ(runtime->ActiveSceneIndex(), 0);
    // The old pointer is only compared, never followed, since its object went away with the scene.
    EXPECT_NE(GameManager::instance, before) << "fresh managers came with the menu";
    EXPECT_FALSE(GameManager::instance->loadingScreenShown);
    // The menu copy, if the new menu wrote one, is the new player's.
    if (auto copy = SerializationManager::LoadFile<PlayerData>("MPlayer")) {
        EXPECT_EQ(copy->playerCash, PlayerData{}.playerCash);
        EXPECT_FALSE(copy->isProfileCreated);
    }
    EXPECT_FALSE(fs::exists(SerializationManager::LegacyPath("Player")));
    // The flags must be lowered once they are used, or a later menu start-up would grant the
    // purchases again.
    EXPECT_FALSE(Restore().restorePurchasedInApps || Restore().purchasedRemoveAds || Restore().purchasedSellMachine);

    // The loaders made fresh records, and the purchases went into them.
    EXPECT_EQ(Player().playerCash, PlayerData{}.playerCash);
    EXPECT_FALSE(Player().isProfileCreated);
    EXPECT_TRUE(Player().isRemoveAdPurchase);
    EXPECT_TRUE(AdsMediationManager::instance->isAdsRemoved);
    // The checks above read memory; from here the file is read back, because a purchase kept only
    // in memory would be lost at the next start.
    auto text = SavedText();
    ASSERT_NE(text, nullptr);
    GameDataDictionary saved = PlayServicesManager::LoadDataToDictionary(*text);
    auto player = PlayServicesManager::FetchDataInDictFromString<PlayerData>(saved, "Player");
    auto business = PlayServicesManager::FetchDataInDictFromString<GameData>(saved, "_gameData");
    ASSERT_TRUE(player && business);
    EXPECT_TRUE(player->isRemoveAdPurchase);
    EXPECT_EQ(player->playerCash, PlayerData{}.playerCash);
    EXPECT_TRUE(business->sellmachinePurchased);
    // A default opening status next to the kept sell machine shows that the business record is new
    // and not the old one carried over.
    EXPECT_EQ(business->motelOpenStatus, GameData{}.motelOpenStatus);

    // The next business owns the sell machine.
    GameController* gc = StartGameplay();
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(gc->gameData->sellmachinePurchased);
}

TEST_F(ClearDataTest, TheDeletionTakesTheProgressAndTheDictionaryAndLeavesTheSettings) {
    StartMenu();
    SaveProgressEverywhere();
    ASSERT_TRUE(files::AtomicWrite(SerializationManager::LegacyPath("_vehiclesData"), std::string("old")));
    // A set-aside damaged save also counts as progress, so the deletion has to take the whole save
    // folder and not just the files it knows by name.
    ASSERT_TRUE(files::AtomicWrite(SerializationManager::FilePath("AllGameData") + ".damaged-1", std::string("x")));
    Prefs::SetInt("Sound", 0);
    PlayServicesManager* store = PlayServicesManager::instance;
    ASSERT_GT(store->gameDataDict.Count(), 0u);

    ASSERT_TRUE(store->DeleteLocalData());
    EXPECT_EQ(store->gameDataDict.Count(), 0u);
    EXPECT_FALSE(AnyProgressLeft());
    EXPECT_FALSE(fs::exists(SerializationManager::LegacyPath("_vehiclesData")));
    EXPECT_FALSE(fs::exists(SerializationManager::SaveFolder()));
    // No working folder of the deletion may stay behind either.
    EXPECT_FALSE(fs::exists(dataDir + "/.deleting"));
    // The device's settings are not progress.
    EXPECT_TRUE(fs::exists(dataDir + "/prefs.json"));
    // The settings are read again from disk, so the check does not pass on a value still in
    // memory. The fallback of 1 differs from the stored 0, so a lost key would fail too.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("Sound", 1), 0);
}

TEST_F(ClearDataTest, WithNothingBoughtNothingIsRestoredOrWritten) {
    StartMenu();
    LogCapture log;
    ClearData(log);
    EXPECT_EQ(log.Count("Game data deleted"), 1);
    EXPECT_FALSE(log.Contains("Menu start-up: restoring purchases"));
    EXPECT_FALSE(log.Contains("Kept across the reset"));
    // With no purchase to keep, the new menu has no reason to write a save, and the file stays
    // absent.
    EXPECT_FALSE(SerializationManager::HasFile("AllGameData"));
    EXPECT_FALSE(Player().isRemoveAdPurchase);
}

TEST_F(ClearDataTest, BeforeAnyBusinessOnlyTheAdRemovalIsKept) {
    StartMenu();
    // No gameplay scene has run, so there is no business record that could hold a sell machine.
    AdsMediationManager::instance->OnRemoveAds();
    LogCapture log;
    ClearData(log);
    EXPECT_TRUE(log.Contains("Kept across the reset: the ad removal"));
    EXPECT_FALSE(log.Contains("the sell machine"));
    EXPECT_TRUE(Player().isRemoveAdPurchase);
    auto text = SavedText();
    ASSERT_NE(text, nullptr);
    GameDataDictionary saved = PlayServicesManager::LoadDataToDictionary(*text);
    EXPECT_TRUE(saved.Contains("Player"));
    EXPECT_FALSE(saved.Contains("_gameData")) << "no business record is made for a sell machine never bought";
}

TEST_F(ClearDataTest, AFailedDeletionEndsOnceChangesNothingAndForgetsThePurchases) {
    StartMenu();
    SaveProgressEverywhere();
    AdsMediationManager::instance->OnRemoveAds();
    // The game returns to the menu before the manager and the cash are noted, so both describe the
    // scene in which the button is pressed.
    StartMenu();
    GameManager* before = GameManager::instance;
    const int cash = Player().playerCash;
    // Without its save store the deletion cannot run.
    runtime->Destroy(PlayServicesManager::instance);
    // A frame passes so that the store is gone before the button is pressed.
    Step();

    LogCapture log;
    GameManager::instance->OnClearDataBtnClicked();
    GameManager::instance->OnClearDataBtnClicked();  // a second tap while the first is on its way
    Advance(1);
    // Two taps give one outcome: the second is ignored while clearingData is set. The flag must be
    // lowered after the failure, or the button would stay dead.
    EXPECT_EQ(log.Count("Data not cleared"), 1);
    EXPECT_FALSE(log.Contains("Game data deleted"));
    EXPECT_EQ(GameManager::instance, before);
    EXPECT_FALSE(GameManager::instance->loadingScreenShown);
    EXPECT_FALSE(GameManager::instance->clearingData);
    EXPECT_TRUE(AnyProgressLeft());
    EXPECT_TRUE(SerializationManager::HasFile("AllGameData"));
    EXPECT_EQ(Player().playerCash, cash);
    // Purchases noted for a reset that did not happen must be dropped, or the next menu start-up
    // would restore them over intact progress.
    EXPECT_FALSE(Restore().restorePurchasedInApps || Restore().purchasedRemoveAds || Restore().purchasedSellMachine);

    // The button works again afterwards.
    GameManager::instance->OnClearDataBtnClicked();
    Advance(1);
    // The same capture is still open, so the total is 2: one failure from the double tap and one
    // from this new try.
    EXPECT_EQ(log.Count("Data not cleared"), 2);
}

}  // namespace
