/*
 * Mixes the game's clips in memory and checks loudness and the number of voices. No device pulls
 * the sound, so time passes for the mixer only when Peak() asks for samples; its calls therefore
 * both measure and move playback on, and their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/desktop/SdlAudio.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using engine::desktop::SdlAudio;

namespace {

// The mixer without a device, on the game's own clips.
class SdlAudioTest : public HeadlessFixture {
protected:
    AudioSource* Source(const std::string& clip, bool loop = false) {
        auto* s = runtime->CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        return s;
    }
    // The loudest sample of the next `seconds`.
    float Peak(double seconds) {
        // Two floats, left and right, for each frame, while Mix is given the number of frames:
        // hence times 2 here and half the size below.
        std::vector<float> buffer(static_cast<size_t>(seconds * SdlAudio::kRate) * 2);
        mixer.Mix(buffer.data(), static_cast<int>(buffer.size() / 2));
        float peak = 0;
        for (float v : buffer) peak = std::max(peak, std::fabs(v));
        return peak;
    }
    SdlAudio mixer{MOTEL_ASSETS_DIR, false};
};

TEST_F(SdlAudioTest, ClipsPlayToTheirEndAndLoopsUntilStopped) {
    AudioSource* click = Source("sounds/Click.wav");  // 30 ms
    mixer.Play(*click, click->clip, false);
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_GT(Peak(0.02), 0.1f);
    // Called only to move on. With the 20 ms before it that makes 70 ms, past the end of the 30 ms
    // clip, so its voice must be gone.
    Peak(0.05);
    EXPECT_EQ(mixer.voiceCount(), 0);
    EXPECT_EQ(Peak(0.01), 0);

    AudioSource* engineSound = Source("sounds/EngineRunning.wav", true);  // 2 s
    // Looping comes from the source's own flag. The last argument says whether the sound is a
    // one-shot.
    mixer.Play(*engineSound, engineSound->clip, false);
    // Two and a half times the clip's length, so the voice must have wrapped round to be alive.
    Peak(5);
    EXPECT_EQ(mixer.voiceCount(), 1);
    EXPECT_GT(Peak(0.1), 0.05f);
    mixer.Stop(*engineSound);
    EXPECT_EQ(Peak(0.1), 0);
}

TEST_F(SdlAudioTest, PlayingAgainRestartsTheSourceWhileOneShotsLayerOverIt) {
    AudioSource* horn = Source("sounds/Horn.wav");
    mixer.Play(*horn, horn->clip, false);
    // The second Play takes over the source's voice and adds none.
    mixer.Play(*horn, horn->clip, false);
    EXPECT_EQ(mixer.voiceCount(), 1);
    mixer.Play(*horn, "sounds/Click.wav", true);
    mixer.Play(*horn, "sounds/Click.wav", true);
    // One voice for the source and one for each one-shot: 1 + 2 = 3. Stop takes away only the
    // first.
    EXPECT_EQ(mixer.voiceCount(), 3);
    mixer.Stop(*horn);  // the one-shots finish on their own
    EXPECT_EQ(mixer.voiceCount(), 2);
}

TEST_F(SdlAudioTest, VolumeScalesTheSound) {
    AudioSource* loud = Source("sounds/Horn.wav");
    mixer.Play(*loud, loud->clip, false);
    const float full = Peak(0.3);
    // Stopped before the quieter run, so that both peaks are measured over the same first 0.3
    // seconds of the clip.
    mixer.Stop(*loud);
    loud->volume = 0.25f;
    mixer.Play(*loud, loud->clip, false);
    EXPECT_NEAR(Peak(0.3), full * 0.25f, 0.01f);
}

TEST_F(SdlAudioTest, ClipNamesFindTheirFileAndAMissingOneIsWarnedOnce) {
    const std::string click = mixer.ResolveClip("sounds/Click.wav");
    ASSERT_FALSE(click.empty());
    EXPECT_EQ(mixer.ResolveClip("Sounds/Click.wav"), click);  // scenes write either case
    EXPECT_EQ(mixer.ResolveClip("Sounds/Click"), click);      // and leave out the extension
    // A path that climbs out of the assets folder finds nothing, even when it names a real clip.
    EXPECT_EQ(mixer.ResolveClip("../assets/sounds/Click.wav"), "");
    EXPECT_EQ(mixer.ResolveClip("sounds/Nothing.wav"), "");

    AudioSource* s = Source("sounds/Nothing.wav");
    LogCapture log;
    mixer.Play(*s, s->clip, false);
    mixer.Play(*s, s->clip, false);
    // Two attempts, one warning, and no voice left behind by either.
    EXPECT_EQ(log.Count("sounds/Nothing.wav"), 1);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

}  // namespace
