#pragma once
// Where sounds go. The headless output records what played; the desktop backend installs a
// real one. Game code only talks to AudioSource.
#include <string>
#include <vector>

namespace engine {

class AudioSource;

namespace audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `oneShot`: a clip laid over the source's own; otherwise the source's clip (re)starts.
    virtual void Play(const AudioSource& source, const std::string& clip, bool oneShot) = 0;
    virtual void Stop(const AudioSource& source) = 0;
};

// One sound that was started, as the recorder keeps it.
struct PlayedSound {
    std::string source;  // the source object's path
    std::string clip;
    bool oneShot = false;
    bool loop = false;
};

// Keeps every start and stop (headless runs and tests read it).
class RecordingAudioOutput : public AudioOutput {
public:
    void Play(const AudioSource& source, const std::string& clip, bool oneShot) override;
    void Stop(const AudioSource& source) override;

    std::vector<PlayedSound> played;
    std::vector<std::string> stopped;  // source paths
    void Clear() {
        played.clear();
        stopped.clear();
    }
};

// The output in use: the recorder unless a backend installed another.
AudioOutput& Output();
// Installs a backend's output; null goes back to the recorder. The caller keeps ownership.
void SetOutput(AudioOutput* output);
RecordingAudioOutput& Recorder();

}  // namespace audio
}  // namespace engine
