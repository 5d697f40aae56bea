#include <gtest/gtest.h>

#include <filesystem>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/runtime/Files.h"
#include "platform/scene/Camera.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"
#include "vehicles/jobs/JobsManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class GameControllerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
    }
    GameController* StartGameplay() {
        EXPECT_TRUE(RunGameplayStartUp(*runtime, *backend));
        return GameController::instance;
    }
    std::string SavedText() const {
        auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
        return bytes ? nrbf::ReadStringRoot(*bytes).value_or("") : "";
    }
    // Keys of the save file in their order.
    std::vector<std::string> SavedKeys() const { return PlayServicesManager::LoadDataToDictionary(SavedText()).Keys(); }
};

TEST_F(GameControllerTest, StartUpRunsToTheEndAndTheGameStarts) {
    LogCapture log;
    GameController* gc = StartGameplay();
    ASSERT_NE(gc, nullptr);
    EXPECT_TRUE(gc->gameStarted);
    EXPECT_FALSE(GameManager::instance->loadingScreenShown);
    for (const char* event : {"ScnLoaded", "DataLoaded", "CntrlGvn"}) EXPECT_TRUE(log.Contains(event)) << event;
    // The run's own four, the truck's loadout and fuel, the completed cargo jobs, then the placed
    // items, the delivery queue, the tutorial, the notification counts and the objectives.
    EXPECT_EQ(gc->savingActions.size(), 12u);
    // No menu copies existed, so the start-up did not save.
    EXPECT_FALSE(fs::exists(SerializationManager::FilePath("AllGameData")));
}

TEST_F(GameControllerTest, AutosaveWritesTheFileAndTheNextRunReadsItBack) {
    GameController* gc = StartGameplay();
    gc->gameData->motelName = "Sunset";
    LogCapture log;
    Advance(gc->autoSaveTimeInterval + 0.5);
    // One write per pass, holding every record: a kill during the pass leaves the old file or this.
    EXPECT_EQ(log.Count("in SaveData"), 1);
    EXPECT_EQ(SavedKeys(),
              (std::vector<std::string>{"_gameData", "Player", "_vehiclesData", "UserID", "hauler100_loadout",
                                        "_vehicleSaveableData", "_completedJobs", "PurchasedItems", "_TruckData",
                                        "TutorialData", "NotificationData", "ObjectivesData"}));

    NewRuntime();
    gc = StartGameplay();
    EXPECT_EQ(gc->gameData->motelName, "Sunset");
}

TEST_F(GameControllerTest, APassEndsAfterTwoRealSecondsAndDropsSavesAskedMeanwhile) {
    GameController* gc = StartGameplay();
    LogCapture log;
    gc->SaveData(false);
    gc->SaveData(false);  // same frame: one pass
    EXPECT_TRUE(gc->isSavingData);
    EXPECT_TRUE(UIController::instance->savingNoticeVisible);
    EXPECT_EQ(UIController::instance->savingNoticeText, "Progress Saved");
    Time::SetTimeScale(0);  // the closing notice runs on real time
    Advance(1.0);
    gc->SaveData(false);  // during the notice: dropped
    Advance(1.1);
    EXPECT_FALSE(gc->isSavingData);
    EXPECT_FALSE(UIController::instance->savingNoticeVisible);
    EXPECT_EQ(log.Count("in SaveData"), 1);
    // Paused: no timer advances.
    float before = gc->autoSaveTimer;
    Advance(5);
    EXPECT_EQ(gc->autoSaveTimer, before);
    EXPECT_EQ(gc->firebaseTimer, 0);
}

TEST_F(GameControllerTest, AFailedWriteShowsNotSavedAndStillEndsThePass) {
    GameController* gc = StartGameplay();
    // A folder where the file should be makes the final rename fail.
    fs::create_directories(SerializationManager::FilePath("AllGameData") + "/blocker");
    gc->SaveData(false);
    // The failure is reported in the notice, and the pass still goes through its normal closing.
    // If it did not, isSavingData would stay set and later saves would be dropped.
    EXPECT_EQ(UIController::instance->savingNoticeType, GameController::SavingMsgType::NotSaved);
    Advance(2.1);
    EXPECT_FALSE(gc->isSavingData);
}

TEST_F(GameControllerTest, ThePassEndsEvenWhenTheSceneGoesAway) {
    GameController* gc = StartGameplay();
    // The scene is replaced while the pass is still inside its two seconds, so the routine that
    // closes it outlives the controller and the HUD it would normally update.
    gc->SaveData(true);
    runtime->LoadScene("menu");
    Step();
    EXPECT_EQ(GameController::instance, nullptr);
    Advance(2.5);  // the closing routine on the persistent store finds no run and no HUD
    // Only the connectivity watchdog's probe, which runs for the whole process, is left.
    EXPECT_EQ(runtime->RunningRoutineCount(), 1);
}

TEST_F(GameControllerTest, AutosaveCountsOnlyOutsideCargoJobs) {
    GameController* gc = StartGameplay();
    Advance(10);
    float counted = gc->autoSaveTimer;
    EXPECT_NEAR(counted, 10, 0.1);
    // A job holds the timer without resetting it: 300 s add nothing, and afterwards counting goes
    // on from 10 to about 11.
    JobsManager::instance->isJobStarted = true;
    Advance(300);
    EXPECT_EQ(gc->autoSaveTimer, counted);
    JobsManager::instance->isJobStarted = false;
    Advance(1);
    EXPECT_NEAR(gc->autoSaveTimer, counted + 1, 0.1);
}

TEST_F(GameControllerTest, AnalyticsBeatEvery240Seconds) {
    StartGameplay();
    LogCapture log;
    // 239 s stay below the first beat and 241 s are past it. Another 240 s make 481, just past the
    // second beat at 480.
    Advance(239);
    EXPECT_FALSE(log.Contains("Q_1"));
    Advance(2);
    EXPECT_TRUE(log.Contains("Q_1"));
    Advance(240);
    EXPECT_TRUE(log.Contains("Q_2"));
}

TEST_F(GameControllerTest, WithoutAnInterstitialTheCountdownHoldsHidden) {
    GameController* gc = StartGameplay();
    Advance(200);
    // Five seconds short of the full 180. The timer waits here instead of running out, and -1
    // below means that no countdown is shown.
    EXPECT_NEAR(gc->adsTimer, 175, 0.05);  // held at its last five seconds
    EXPECT_EQ(UIController::instance->adsTimerShown, -1);
}

TEST_F(GameControllerTest, MenuCopiesAreMergedAndAPassFollowsAtOnce) {
    PlayerData copy;
    copy.playerCash = 4321;
    ASSERT_TRUE(SerializationManager::Save(copy, "MPlayer"));
    GameController* gc = StartGameplay();
    EXPECT_FALSE(SerializationManager::HasFile("MPlayer"));
    EXPECT_TRUE(gc->isSavingData);
    EXPECT_FALSE(UIController::instance->savingNoticeVisible &&
                 UIController::instance->savingNoticeText == "Saving Progress!");
    EXPECT_NE(SavedText().find("\"playerCash\":4321"), std::string::npos);
}

// The banner says whether anything of a damaged save was kept, once, and nothing for a whole save.
TEST_F(GameControllerTest, TheHudTellsOfADamagedSave) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string banner;
        int cash;
    };
    // The first text breaks off inside its second key, but the player record before it is
    // complete, so 4321 survives. The second is not a valid container at all, so the player starts
    // again with the 10000 of a new game. The third is whole and shows no banner.
    std::vector<Case> cases = {
        {"damaged after the player record", nrbf::WriteStringRoot(R"({"Player":{"playerCash":4321},"_vehicl)"),
         GameController::kDamagedSaveKeptMessage, 4321},
        {"nothing readable", {'h', 'e', 'l', 'l', 'o'}, GameController::kDamagedSaveLostMessage, 10000},
        {"whole", nrbf::WriteStringRoot(R"({"Player":{"playerCash":4321}})"), "", 4321},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole folder is emptied so that no file from the previous case can take part in the
        // loading.
        fs::remove_all(SerializationManager::SaveFolder());
        files::CreateDirectories(SerializationManager::SaveFolder());
        ASSERT_TRUE(files::AtomicWrite(SerializationManager::FilePath("AllGameData"), c.bytes));
        NewRuntime();
        StartGameplay();
        EXPECT_EQ(UIController::instance->instructionShown, c.banner);
        EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, c.cash);
        // Back in the motel later in the same run: told once only.
        runtime->LoadScene("menu");
        Step();
        StartGameplay();
        EXPECT_EQ(UIController::instance->instructionShown, "");
    }
}

TEST_F(GameControllerTest, ARecordWithoutASavingActionIsNotCarriedIntoTheFile) {
    GameController* gc = StartGameplay();
    // The record goes into the store's dictionary, but no saving action is registered for it. A
    // pass writes what the actions supply and does not copy the dictionary as it stands.
    PlayServicesManager::instance->AddFileInGameData("Orphan", std::make_shared<GameData>());
    gc->SaveData(false);
    EXPECT_EQ(SavedText().find("Orphan"), std::string::npos);
}

TEST_F(GameControllerTest, QualityChangesTheCameraAndPauseSaves) {
    GameController* gc = StartGameplay();
    struct Case {
        int quality;
        float fov, far;
    };
    for (Case c : {Case{1, 45, 150}, Case{2, 55, 200}, Case{3, 60, 300}, Case{7, 60, 300}}) {
        gc->UpdateGameQualitySettings(c.quality);
        EXPECT_EQ(gc->gameMainCamera->fieldOfView, c.fov) << c.quality;
        EXPECT_EQ(gc->gameMainCamera->farClipPlane, c.far) << c.quality;
    }
    runtime->SendApplicationPause(true);
    EXPECT_TRUE(gc->isSavingData);
    EXPECT_FALSE(SavedText().empty());
}

TEST(GameControllerRules, CalculateAdsRequired) {
    struct Case {
        int cost, ads;
    };
    for (Case c : {Case{0, 1}, Case{999, 1}, Case{1000, 2}, Case{2999, 4}, Case{3000, 5}, Case{4999, 6}, Case{5000, 7},
                   Case{9999, 11}, Case{10000, 10}, Case{25000, 25}})
        EXPECT_EQ(GameController::CalculateAdsRequired(c.cost), c.ads) << c.cost;
}

}  // namespace
