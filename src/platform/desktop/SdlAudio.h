#pragma once
// Sound through SDL2: WAV clips from the assets folder (loaded once, converted to the device's
// rate), mixed in the device's thread. A source's own clip restarts when played again and
// loops when the source says so; one-shots lay over it and end by themselves. Without a sound
// device the game plays on in silence (logged once).
//
// The device opens on a thread of its own: SDL's audio start can wait on its hot-plug
// detection (about 100 ms without a sound card), which must not hold up the first frame. What
// plays before it is open starts mixing once it is.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace engine::desktop {

class SdlAudio : public audio::AudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxVoices = 32;

    // `openDevice` false: mixes only when asked (tests call Mix themselves); true: opens the
    // device in the background.
    SdlAudio(std::string assetsRoot, bool openDevice);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void Play(const AudioSource& source, const std::string& clip, bool oneShot) override;
    void Stop(const AudioSource& source) override;

    // Adds the playing voices into `frames` stereo frames (left, right, ...), from silence.
    void Mix(float* out, int frames);
    int voiceCount() const;
    // The file a clip name means: the path under the assets folder, with ".wav" added when it
    // has no extension, matched without regard to case when the exact name is missing; empty
    // when there is no such file.
    std::string ResolveClip(const std::string& clip) const;

private:
    struct Clip {
        std::vector<float> samples;  // mono, kRate
    };
    struct Voice {
        const AudioSource* source;  // compared, never read: the source may be gone
        std::shared_ptr<const Clip> clip;
        size_t position = 0;
        bool loop = false;
        bool oneShot = false;
        float volume = 1;
    };
    std::shared_ptr<const Clip> Load(const std::string& clip);
    void OpenDevice();

    std::string assetsRoot_;
    std::thread opener_;
    unsigned device_ = 0;                                       // set by the opener; read only after it has been joined
    mutable std::mutex voicesLock_;                             // between the game and the device's mixing thread
    std::vector<Voice> voices_;                                 // guarded by voicesLock_
    std::map<std::string, std::shared_ptr<const Clip>> clips_;  // null: could not be read
};

}  // namespace engine::desktop
