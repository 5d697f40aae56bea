/*
 * Passes the play and stop calls of a source to whichever audio output is installed, or to the
 * recorder when none is. The source itself keeps just a playing flag for its own clip, and
 * one-shots leave that flag alone.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioOutput.h"
#include "platform/runtime/Registry.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    // A source that is not playing sends no stop here, so none shows up in the recorder's list.
    if (playing_) Stop();
}

void AudioSource::Play() {
    if (clip.empty()) return;
    playing_ = true;
    audio::Output().Play(*this, clip, false);
}

void AudioSource::Stop() {
    playing_ = false;
    audio::Output().Stop(*this);
}

void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    if (oneShotClip.empty()) return;
    audio::Output().Play(*this, oneShotClip, true);
}

MOTEL_REGISTER_COMPONENT(AudioSource, MOTEL_METHOD(AudioSource, Play), MOTEL_METHOD(AudioSource, Stop),
                         MOTEL_METHOD(AudioSource, PlayOneShot));

namespace audio {
namespace {
AudioOutput* installed = nullptr;
}

void RecordingAudioOutput::Play(const AudioSource& source, const std::string& clip, bool oneShot) {
    // A one-shot is noted as not looping even when its source loops.
    played.push_back({source.transform().Path(), clip, oneShot, !oneShot && source.loop});
}

void RecordingAudioOutput::Stop(const AudioSource& source) { stopped.push_back(source.transform().Path()); }

RecordingAudioOutput& Recorder() {
    static RecordingAudioOutput recorder;
    return recorder;
}

AudioOutput& Output() { return installed ? *installed : Recorder(); }

void SetOutput(AudioOutput* output) { installed = output; }

}  // namespace audio
}  // namespace engine
