/*
 * Covers the game clock, the day and night lighting sets, and the sound and music switches. The
 * clock tests run a real gameplay start and advance simulated time, while the lighting and sound
 * tests build only the objects they need. Lighting and audio are judged by what reaches their
 * recorders, which are cleared in SetUp because they are reached through global accessors and
 * would otherwise carry entries between tests.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CoreSceneTest.h"
#include "core/EnvironmentManager.h"
#include "core/GameController.h"
#include "core/GamePlaySound.h"
#include "core/SoundController.h"
#include "core/save/SerializationManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/lighting/Lighting.h"
#include "platform/runtime/Prefs.h"

using namespace engine;

namespace {

using GameClockTest = CoreSceneTest;

TEST_F(GameClockTest, ADayOfFourMinutesRollsOverAfter240SecondsOfPlay) {
    GameController* gc = StartGameplay();
    ASSERT_TRUE(EnvironmentManager::instance->startTime);
    EXPECT_EQ(EnvironmentManager::instance->dayCycleMinute, 4);
    GameData& clock = *gc->gameData;
    // Starting from zero keeps the sums simple: a day of 4 minutes is 240 seconds, so 239.5 is
    // still day 1, and one more second gives 240.5, which is day 2 with about 0.5 seconds on the
    // clock.
    clock.currentTime = 0;
    Advance(239.5);
    EXPECT_EQ(clock.currentDay, 1);
    EXPECT_NEAR(clock.currentTime, 239.5, 0.05);
    Advance(1);
    EXPECT_EQ(clock.currentDay, 2);
    EXPECT_LT(clock.currentTime, 1);
    // Paused, the clock stands still.
    Time::SetTimeScale(0);
    float stood = clock.currentTime;
    Advance(5);
    EXPECT_EQ(clock.currentTime, stood);
}

TEST_F(GameClockTest, ASavedClockOutOfRangeStillRunsAndTheDayNeverOverflows) {
    // Saved values no game writes: the largest day, and a time so far below zero that adding a
    // frame to it changes nothing.
    ASSERT_TRUE(
        SerializationManager::Save(R"({"_gameData":{"currentDay":2147483647,"currentTime":-1e30}})", "AllGameData"));
    // The capture has to exist before the start-up, because the warning about the stored time is
    // logged while the save is loaded.
    LogCapture log;
    GameController* gc = StartGameplay();
    GameData& clock = *gc->gameData;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Loaded _gameData.currentTime was"));
    EXPECT_GE(clock.currentTime, 0);
    // 241 seconds are enough to pass the end of a 240-second day from any valid time. Adding 1 to
    // 2147483647 would overflow a signed int, so the day has to stay at INT_MAX.
    Advance(241);
    EXPECT_EQ(clock.currentDay, INT_MAX);  // the day rolled over without wrapping
    EXPECT_LT(clock.currentTime, 2);
}

// Set 0 of lightingData is day and set 1 is night. Each replaces only part of the two scene
// lightmaps, so the tests can see which textures fall back to the scene's own.
class LightingTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        lighting::Recorder().Clear();
        lighting::Recorder().SetLightmaps({{"sceneDir0", "sceneColor0"}, {"sceneDir1", "sceneColor1"}});
        sign = runtime->CreateObject("Sign");
        env = runtime->CreateObject("Environment")->AddComponent<EnvironmentManager>();
        env->envObjectMaterials = {"Neon"};
        env->textMeshes = {sign};
        EnvLightingData day, night;
        day.skyboxMaterial = "DaySky";
        day.lightMapDirs = {"dayDir0"};
        day.objectsEmissionColor = {{"Neon", {0, 0, 0, 1}}};
        day.textMaterials = {{"Sign", "DayText"}};
        night.skyboxMaterial = "NightSky";
        night.lightMapColors = {"", "nightColor1"};
        night.objectsEmissionColor = {{"Neon", {1, 0, 0, 1}}};
        night.textMaterials = {{"Sign", "NightText"}};
        env->lightingData = {day, night};
    }
    GameObject* sign = nullptr;
    EnvironmentManager* env = nullptr;
};

TEST_F(LightingTest, SetsAreBuiltFromTheSceneLightMapsAndSwappedOnlyOnAChange) {
    auto& applied = lighting::Recorder();
    env->SetEnvironmentLights();
    // The day set names one direction map and no colours: index 0 becomes dayDir0 with the scene's
    // colour, and index 1 keeps the scene's pair.
    EXPECT_EQ(applied.lightmaps, (std::vector<LightmapData>{{"dayDir0", "sceneColor0"}, {"sceneDir1", "sceneColor1"}}));
    EXPECT_EQ(applied.skybox, "DaySky");

    applied.skybox.clear();
    env->UpdateTimeSpan(EnvironmentManager::CurrentTimeSpan::Day);  // already day
    EXPECT_EQ(applied.skybox, "");

    env->UpdateTimeSpan(EnvironmentManager::CurrentTimeSpan::Night);
    // dayDir0 is gone again: the night set is built on the scene's lightmaps, not on those the day
    // set applied.
    EXPECT_EQ(applied.lightmaps,
              (std::vector<LightmapData>{{"sceneDir0", "sceneColor0"}, {"sceneDir1", "nightColor1"}}));
    EXPECT_EQ(applied.skybox, "NightSky");
    EXPECT_EQ(applied.materialColors.at("Neon._EmissionColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(applied.rendererMaterials.at("Sign"), "NightText");
}

TEST_F(LightingTest, AMissingSetLeavesTheLightingAsItIs) {
    // Only the day set at index 0 is left, so night has nothing to apply and the skybox stays as
    // SetUp cleared it.
    env->lightingData.resize(1);
    LogCapture log;
    env->UpdateTimeSpan(EnvironmentManager::CurrentTimeSpan::Night);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No lighting set 1"));
    EXPECT_EQ(lighting::Recorder().skybox, "");
}

class SoundTest : public HeadlessFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        audio::Recorder().Clear();
        GameObject* root = runtime->CreateObject("Sound");
        // The sources are made children of Sound, which is why a stop is recorded under the path
        // Sound/Music.
        auto source = [&](const char* name, const char* clip) {
            auto* s = runtime->CreateObject(name, &root->transform())->AddComponent<AudioSource>();
            s->clip = clip;
            return s;
        };
        music = source("Music", "music.wav");
        clicks = source("Clicks", "");
        horn = source("Horn", "horn.wav");
        sound = root->AddComponent<SoundController>();
        sound->bgMusicPlayer = music;
        sound->interactionSoundPlayer = clicks;
        sound->hornSound = horn;
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> clips;
        for (auto& p : audio::Recorder().played) clips.push_back(p.clip);
        return clips;
    }
    SoundController* sound = nullptr;
    AudioSource *music = nullptr, *clicks = nullptr, *horn = nullptr;
};

TEST_F(SoundTest, SoundOffSilencesClicksAndTheHornWhileMusicFollowsItsOwnSwitch) {
    sound->OnSoundChanged(0);
    sound->OnMusicChanged(1);
    sound->OnPlayInteractionSound("click.wav");
    sound->OnPlayHornSound("");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"music.wav"}));
    EXPECT_EQ(Prefs::GetInt("Sound", -1), 0);
    EXPECT_EQ(Prefs::GetInt("Music", -1), 1);

    sound->OnSoundChanged(1);
    sound->OnPlayInteractionSound("click.wav");
    sound->OnPlayHornSound("");
    // The recorder was not cleared in between, so the list still begins with the music and index 1
    // is the click, which has to play as a one-shot.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"music.wav", "click.wav", "horn.wav"}));
    EXPECT_TRUE(audio::Recorder().played[1].oneShot);

    sound->OnMusicChanged(0);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(audio::Recorder().stopped, (std::vector<std::string>{"Sound/Music"}));
}

TEST_F(SoundTest, TheGameplayPlayerPlaysItsClipOnlyWithSoundOn) {
    auto* player = runtime->CreateObject("GamePlaySound")->AddComponent<GamePlaySound>();
    // The player gets an audio source but no link to the SoundController, yet its clip must obey
    // the switch set there.
    player->gameSound = clicks;
    sound->OnSoundChanged(0);
    player->GameSound("door.wav");
    EXPECT_TRUE(PlayedClips().empty());
    sound->OnSoundChanged(1);
    player->GameSound("door.wav");
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"door.wav"}));
}

}  // namespace
