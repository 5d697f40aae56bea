/*
 * Tests the menu start-up and what the GameManager does after it: quality levels, languages, sound
 * switches, settings, the loading screen and the copies saved on pause. A test first writes the
 * save copies, preferences or device settings it needs, because the start-up reads them, then
 * calls StartMenu and checks the live record, the panels and the log. Clicks go through UiInput by
 * object path, so they also prove that the buttons are wired to their handlers. Several tests go
 * on to a gameplay start or a new runtime to check what carries over.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>

#include "CoreSceneTest.h"
#include "core/SoundController.h"
#include "core/save/SerializationManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/device/DeviceProfile.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Prefs.h"
#include "platform/ui/UiInput.h"
#include "ui/localization/LocalizationManager.h"

using namespace engine;

namespace {

// Ends in a slash so that panel names can be appended directly. These panels hang under the
// persistent managers, not under the menu scene's MenuCanvas.
constexpr const char* kManagersCanvas = "PersistentManagers/ManagersCanvas/";

class GameManagerTest : public CoreSceneTest {
protected:
    GameManager* gm() const { return GameManager::instance; }
    // Positions of the start-up's step lines in the log, in the order given; -1 when absent.
    static std::vector<int> StepPositions(const LogCapture& log, const std::vector<std::string>& steps) {
        std::vector<int> at;
        auto lines = log.Lines();
        for (const std::string& step : steps) {
            int found = -1;
            // The loop stops at the first match, so a step logged twice reports its earliest line.
            // The whole text is compared, so a longer message that merely contains the step name
            // does not count.
            for (size_t i = 0; i < lines.size() && found < 0; ++i)
                if (lines[i].text == "Menu start-up: " + step) found = static_cast<int>(i);
            at.push_back(found);
        }
        return at;
    }
    GameObject* Find(const std::string& path) const { return runtime->Find(path); }
};

TEST_F(GameManagerTest, TheMenuStartUpRunsItsStepsInOrderAndASecondStartSkipsTheFirstRun) {
    LogCapture log;
    StartMenu();
    const std::vector<std::string> steps = {
        "started", "loading files (first run of the process)", "player and profile", "quality and store",
        "ads",     "analytics and remote configuration",       "languages",          "menu",
        "finished"};
    std::vector<int> at = StepPositions(log, steps);
    // Each step must be present and strictly later than the one before. Checking for -1 first
    // tells a missing step from one that ran out of order.
    for (size_t i = 0; i < at.size(); ++i) {
        EXPECT_GE(at[i], 0) << steps[i];
        if (i) {
            EXPECT_GT(at[i], at[i - 1]) << steps[i];
        }
    }
    EXPECT_EQ(log.Count("AutoQlty_3"), 1);
    EXPECT_FALSE(gm()->loadingScreenShown);
    EXPECT_EQ(gm()->itemCategories.size(), static_cast<size_t>(kCategoryCount));
    // A new player: no profile, in Frankfurt; the creation panel opens and Play waits for it.
    EXPECT_EQ(Player().currentCitySelectedId, 1);
    EXPECT_FALSE(Find("MenuCanvas/MainMenuPanel/PlayButton")->activeSelf());
    EXPECT_TRUE(Find("MenuCanvas/CreateProfilePanel")->activeSelf());

    // Back from a game: the leaving save put the live record into the dictionary.
    GameController* gc = StartGameplay();
    // The save pass has to finish before the menu starts again, since the second start-up takes
    // the player from what this save left behind.
    gc->SaveData(true);
    FinishSavePass();
    // Without clearing, StepPositions would find the lines of the first start-up and the checks
    // for absent steps would fail.
    log.Clear();
    StartMenu();
    at = StepPositions(log, steps);
    // The numbers are indexes into steps: 1 is the first-run loading, 5 the analytics and 2 the
    // player and profile, which has to run on every start.
    EXPECT_EQ(at[1], -1) << "no second first run";
    EXPECT_EQ(at[5], -1) << "analytics already started";
    EXPECT_GE(at[2], 0);
    EXPECT_FALSE(log.Contains("Loaded 4 vehicles"));
    EXPECT_FALSE(log.Contains("AutoQlty_"));
    EXPECT_TRUE(log.Contains("Low quality settings applied."));  // the quality is applied again
}

TEST_F(GameManagerTest, TheCommandLineRunsTheMenuStartUpToItsEnd) {
    // This runs the built program in a process of its own. The quotes keep paths with spaces
    // whole, and 2>&1 joins the error stream to the output, so the finishing line is found on
    // whichever stream it is written.
    std::string command = "'" MOTEL_SIM_EXE "' --headless --scene menu --seconds 5 --data-dir '" + dataDir + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // The output is read to its end before pclose, so the child cannot block on a full pipe; fread
    // returning 0 ends the loop.
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose returns a wait status, not the exit code. WEXITSTATUS has meaning only after
    // WIFEXITED says that the process ended normally, so a crash counts as a failure too.
    int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("Menu start-up: finished"), std::string::npos) << output;
}

TEST_F(GameManagerTest, AProfileWithoutATruckOpensTheGarage) {
    PlayerData profile;
    profile.isProfileCreated = true;
    profile.currentCitySelectedId = 4;
    // The copy must be on disk before StartMenu, which loads it. City 4 differs from the 1 given
    // to a new player, so the last check proves that this profile was used.
    SerializationManager::Save(profile, "MPlayer");
    StartMenu();
    EXPECT_TRUE(Find("MenuCanvas/VehicleSelectionPanel")->activeSelf());
    EXPECT_FALSE(Find("MenuCanvas/MainMenuPanel")->activeSelf());
    EXPECT_EQ(Player().currentCitySelectedId, 4);
}

TEST_F(GameManagerTest, QualityIsDetectedFromTheDeviceProfile) {
    StartMenu();
    struct Case {
        int memory, graphicsMemory;
        const char* api;
        int level;
    };
    // The cases sit on the limits. System memory below 2000 gives level 1, from 2000 level 2 and
    // from 4000 level 3. Graphics memory of 512 or the OpenGLES2 interface forces level 1 even
    // with 8000 MB of system memory, while 513 is enough for level 3.
    for (Case c :
         {Case{1999, 1024, "OpenGLCore", 1}, Case{2000, 513, "OpenGLCore", 2}, Case{3999, 4096, "Vulkan", 2},
          Case{4000, 513, "OpenGLES3", 3}, Case{8000, 512, "OpenGLCore", 1}, Case{8000, 4096, "OpenGLES2", 1}}) {
        SetDevice("{\"systemMemorySize\": " + std::to_string(c.memory) + ", \"graphicsMemorySize\": " +
                  std::to_string(c.graphicsMemory) + ", \"graphicsDeviceType\": \"" + c.api + "\"}");
        gm()->DecideQualitySettings();
        EXPECT_EQ(gm()->deviceQltyIndex, c.level) << c.memory << " MB, " << c.graphicsMemory << " MB, " << c.api;
    }
    // A damaged override keeps the shipped settings (a high-end desktop here).
    LogCapture log;
    // The text is cut off before its value, so it cannot be parsed.
    SetDevice("{\"systemMemorySize\": ");
    gm()->DecideQualitySettings();
    EXPECT_EQ(gm()->deviceQltyIndex, 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Device settings file is damaged"));
}

TEST_F(GameManagerTest, ALowDeviceCanChooseAtMostMedium) {
    StartMenu();
    struct Case {
        int device, stored, entry;
        int wantLevel, wantEntryShown;
        bool sends;
    };
    // Entries count from 0 and levels from 1, so entry 2 asks for level 3. On a level 1 device
    // that becomes level 2 and the list goes back to entry 1. The second case already has level 2
    // stored, so nothing changes and no event is sent. A level 2 device may still choose 3.
    for (Case c : {Case{1, 1, 2, 2, 1, true}, Case{1, 2, 2, 2, 1, false}, Case{1, 1, 1, 2, 1, true},
                   Case{2, 2, 2, 3, 2, true}, Case{3, 3, 0, 1, 0, true}}) {
        // A fresh capture for each case matters: the first case logs PlyrQlty_2, which would
        // otherwise make the second case look as if it had sent the event.
        LogCapture log;
        gm()->deviceQltyIndex = c.device;
        Player().selectedQualitySettings = c.stored;
        // Setting the value without notifying leaves the explicit call below as the only run of
        // the handler.
        gm()->avlQualityStngs->SetValueWithoutNotify(c.entry);  // what the player picked
        gm()->UpdateQualitySettings(c.entry);
        std::string label = std::to_string(c.device) + "/" + std::to_string(c.entry);
        EXPECT_EQ(Player().selectedQualitySettings, c.wantLevel) << label;
        EXPECT_EQ(gm()->avlQualityStngs->value(), c.wantEntryShown) << label;
        EXPECT_EQ(log.Contains("PlyrQlty_" + std::to_string(c.wantLevel)), c.sends) << label;
        if (c.sends) {
            EXPECT_EQ(QualitySettings::GetQualityLevel(), c.wantLevel) << label;
        }
    }
    LogCapture log;
    // The list has entries 0 to 2, so 3 is refused and the level 1 stored by the last case stays.
    gm()->UpdateQualitySettings(3);
    EXPECT_EQ(Player().selectedQualitySettings, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Quality entry 3"));
}

TEST_F(GameManagerTest, AStoredQualityThatIsNoLevelIsChosenAgain) {
    PlayerData saved;
    saved.selectedQualitySettings = 9;
    SerializationManager::Save(saved, "MPlayer");
    // 3000 MB lies between the limits of 2000 and 4000, so the new choice is level 2, shown as
    // entry 1.
    SetDevice("{\"systemMemorySize\": 3000}");
    LogCapture log;
    StartMenu();
    EXPECT_EQ(Player().selectedQualitySettings, 2);
    EXPECT_EQ(gm()->avlQualityStngs->value(), 1);
    EXPECT_TRUE(log.Contains("AutoQlty_2"));
}

// Adds a text table with three languages, so that the language list and the buttons of the
// first-run panel have known contents.
class LanguagePanelTest : public GameManagerTest {
protected:
    // Starts the menu and lets a small text table (English, German, French) be read.
    void StartMenuWithLanguages() {
        // The settings file has to be in place before StartMenu, because the localization reads
        // its table from there during the start-up.
        files::CreateDirectories(dataDir + "/settings");
        files::AtomicWrite(
            dataDir + "/settings/localization.json",
            "{\"localizationDataUrl\": \"\", \"localTable\": \"../tests/core/catalogue/Languages.tsv\"}");
        StartMenu();
        // The table is not ready at once, so up to 10 frames are stepped until it is. The
        // assertion after the loop ends only this helper on failure; the calling test carries on.
        for (int i = 0; i < 10 && !LocalizationManager::instance->IsLocalizationDataFethced(); ++i) Step();
        ASSERT_TRUE(LocalizationManager::instance->IsLocalizationDataFethced());
    }
    Color LabelColor(int i) const {
        // The label is the button's first child, and its colour is what marks the selected
        // language.
        return gm()->languageButtons[i]->transform().GetChild(0)->gameObject().GetComponent<ui::Text>()->color;
    }
};

TEST_F(LanguagePanelTest, AStoredLanguageOutsideTheListSelectsTheFirstAndTheFirstRunPanelPicksOne) {
    PlayerData saved;
    // The table has three languages, with indexes 0 to 2, so 5 points past the end and must fall
    // back to 0.
    saved.selectedLanguage = 5;
    SerializationManager::Save(saved, "MPlayer");
    StartMenuWithLanguages();
    EXPECT_EQ(Player().selectedLanguage, 0);
    ui::Dropdown* list = gm()->availableLanguages.Get();
    EXPECT_TRUE(list->gameObject().activeSelf());
    EXPECT_EQ(list->options.size(), 3u);
    EXPECT_EQ(list->captionText->text, "English");

    // The first run fills the language panel; button 0 starts selected.
    ASSERT_TRUE(gm()->selectLanguagePanel->activeSelf());
    ASSERT_EQ(gm()->languageButtons.size(), 3u);
    // Entry 0 of the colours is for a button that is not selected and entry 1 for the selected
    // one.
    const Color normal = gm()->lngugBtnColors.at(0), selected = gm()->lngugBtnColors.at(1);
    EXPECT_EQ(LabelColor(0), selected);
    EXPECT_EQ(LabelColor(2), normal);
    ui::UiInput hands(*runtime);
    std::string panel = std::string(kManagersCanvas) + "SelectLanguagePanel/";
    EXPECT_EQ(hands.ReadText(panel + "Languages/LanguageButton_2"), "Français");
    ASSERT_TRUE(hands.Click(panel + "Languages/LanguageButton_2").ok());
    // The click already stores the choice in the player record; the language in use is checked
    // only after Continue.
    EXPECT_EQ(Player().selectedLanguage, 2);
    EXPECT_EQ(LabelColor(0), normal);
    EXPECT_EQ(LabelColor(2), selected);
    ASSERT_TRUE(hands.Click(panel + "ContinueButton").ok());
    EXPECT_FALSE(gm()->selectLanguagePanel->activeSelf());
    EXPECT_EQ(LocalizationManager::instance->curSelectedLanguage, 2);
    Advance(0.6);
    EXPECT_EQ(list->captionText->text, "Français");

    // A drop-down entry past the list is ignored.
    gm()->OnChangeLanguage(7);
    EXPECT_EQ(Player().selectedLanguage, 2);
}

TEST_F(LanguagePanelTest, AnEmptyLanguageListIndexesNothing) {
    StartMenuWithLanguages();
    // Emptying the list after the start leaves the stored index 2 pointing at nothing. The refresh
    // has to reset it to 0, and the two change handlers must then leave it there without reading
    // an entry.
    LocalizationManager::instance->languages.clear();
    Player().selectedLanguage = 2;
    LocalizationManager::instance->uiUpdateAction();
    EXPECT_EQ(Player().selectedLanguage, 0);
    EXPECT_EQ(gm()->availableLanguages->captionText->text, "");
    gm()->OnChangeLanguage(1);
    gm()->OnChangeLocalizationLanguage();
    EXPECT_EQ(Player().selectedLanguage, 0);
}

TEST_F(GameManagerTest, SoundSwitchesFollowTheirPreferencesAndFlipBackAndForth) {
    Prefs::SetInt("Sound", 7);  // damaged: counts as off
    Prefs::SetInt("Music", 1);
    audio::Recorder().Clear();
    StartMenu();
    // Short names replace the shipped sprites so that the checks below can tell them apart: index
    // 0 is off and index 1 is on.
    gm()->soundBtnSprites = {"off", "on"};
    EXPECT_EQ(gm()->soundCounter, 0);
    EXPECT_FALSE(SoundController::instance->isSoundOn);
    // Sound is off here, yet the menu music plays, because music has a preference of its own.
    ASSERT_FALSE(audio::Recorder().played.empty());
    EXPECT_EQ(audio::Recorder().played[0].clip, "sounds/MenuMusic.wav");

    audio::Recorder().Clear();
    gm()->OnPressSettings();  // sound off: no click
    EXPECT_TRUE(audio::Recorder().played.empty());
    ui::UiInput hands(*runtime);
    std::string sound = std::string(kManagersCanvas) + "SettingPanel/SoundButton";
    ASSERT_TRUE(hands.Click(sound).ok());
    EXPECT_EQ(Prefs::GetInt("Sound"), 1);
    EXPECT_EQ(gm()->soundBtn->sprite, "on");
    EXPECT_EQ(audio::Recorder().played.size(), 1u);  // the click, now that sound is on
    ASSERT_TRUE(hands.Click(sound).ok());
    EXPECT_EQ(Prefs::GetInt("Sound"), 0);
    EXPECT_EQ(gm()->soundBtn->sprite, "off");

    // Music follows its own switch.
    gm()->OnChangeMusic();
    EXPECT_EQ(Prefs::GetInt("Music"), 0);
    EXPECT_FALSE(SoundController::instance->bgMusicPlayer->isPlaying());
}

TEST_F(GameManagerTest, TheSettingsPanelOpensFromTheMenuAndStoresItsValues) {
    StartMenu();
    LogCapture log;
    ui::UiInput hands(*runtime);
    ASSERT_TRUE(hands.Click("MenuCanvas/MainMenuPanel/SettingsButton").ok());
    std::string settings = std::string(kManagersCanvas) + "SettingPanel/";
    EXPECT_TRUE(gm()->SettingPanel->activeSelf());
    EXPECT_EQ(hands.ReadText(settings + "Version"), "v " + App::Version());
    EXPECT_TRUE(log.Contains("OnSettingPrs"));
    ASSERT_TRUE(hands.SetSlider(settings + "Sensitivity", 12).ok());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Sensitivity"), 12);
    ASSERT_TRUE(hands.Click(settings + "PrivacyButton").ok());
    EXPECT_EQ(App::OpenedUrls().back(), gm()->privacyPolicyUrl);
    // Entry 0 is the lowest quality and is stored as level 1.
    ASSERT_TRUE(hands.Select(settings + "Quality", 0).ok());
    EXPECT_EQ(Player().selectedQualitySettings, 1);
    ASSERT_TRUE(hands.Click(settings + "CloseButton").ok());
    EXPECT_FALSE(gm()->SettingPanel->activeSelf());
}

TEST_F(GameManagerTest, TheLoadingScreenAndTheRemoteHooks) {
    StartMenu();
    gm()->loadingImages = {"a.png", "b.png"};
    gm()->EnableLoadingScreen(true, "Please Wait...");
    EXPECT_TRUE(gm()->loadingPanel->activeSelf());
    EXPECT_EQ(gm()->loadingIns->text, "Please Wait...");
    std::string background = gm()->loadingPanel->GetComponentInChildren<ui::Image>(true)->sprite;
    // Either image may be picked as the background, so the check accepts both and does not depend
    // on the choice.
    EXPECT_TRUE(background == "a.png" || background == "b.png") << background;
    gm()->EnableLoadingScreen(false, "");
    EXPECT_FALSE(gm()->loadingPanel->activeSelf());

    gm()->UpdateInGameAdsTimer(60);
    gm()->UpdateInterstitialDelayTimer(45);
    EXPECT_EQ(gm()->inGameAdsTimer, 60);
    EXPECT_EQ(gm()->interDalayTime, 45);
    gm()->UpdateCustomNotification("Happy holidays");
    EXPECT_TRUE(gm()->notificationMsgBar->activeSelf());
    EXPECT_EQ(gm()->notificationMsgText->text, "Happy holidays");
    gm()->UpdateCustomNotification("");
    EXPECT_FALSE(gm()->notificationMsgBar->activeSelf());

    LogCapture log;
    gm()->CallFireBase("cross_promo_click", std::vector<AnalyticsParameter>{{"campaign", std::string("orlisk")}});
    EXPECT_TRUE(log.Contains("cross_promo_click (campaign=orlisk)"));
}

TEST_F(GameManagerTest, PausingInTheMenuWritesTheMenuCopies) {
    // Only the scene is loaded here, without the start-up, so there is no player data yet. A copy
    // written at this point would hold defaults and could later be merged over real progress.
    ASSERT_TRUE(LoadScene("menu"));
    runtime->SendApplicationPause(true);  // before anything is loaded: nothing to write
    EXPECT_FALSE(SerializationManager::HasFile("MPlayer"));

    StartMenu();
    PlayerDataManager::instance->UpdateCash(-1234);
    runtime->SendApplicationPause(true);
    auto copy = SerializationManager::LoadFile<PlayerData>("MPlayer");
    ASSERT_TRUE(copy);
    // A new player starts with 10000, so the copy must hold 8766: the pause writes the live
    // record, not the values from the start.
    EXPECT_EQ(copy->playerCash, 10000 - 1234);
    EXPECT_TRUE(SerializationManager::HasFile("_MvehiclesData"));

    // The next process finds them and the gameplay start merges them into the save file.
    NewRuntime();
    StartGameplay();
    EXPECT_EQ(Player().playerCash, 10000 - 1234);
    // The copy is removed once merged, so a later start cannot apply it a second time over newer
    // progress.
    EXPECT_FALSE(SerializationManager::HasFile("MPlayer"));
}

TEST_F(GameManagerTest, AGameplayStartWithoutTheMenuLoadsTheFirstRunData) {
    // No menu has run in this process, so the gameplay start has to load the categories, vehicles
    // and player data itself and also choose a quality level.
    StartGameplay();
    EXPECT_TRUE(gm()->isDataLoaded);
    EXPECT_EQ(gm()->itemCategories.size(), static_cast<size_t>(kCategoryCount));
    EXPECT_FALSE(gm()->allVehicles.empty());
    EXPECT_TRUE(PlayerDataManager::instance->isDataInitialized);
    EXPECT_EQ(Player().selectedQualitySettings, 3);
}

}  // namespace
