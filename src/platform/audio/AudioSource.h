#pragma once
// A sound player on an object: one clip that plays and stops (music, a horn) plus one-shot
// clips laid over it (clicks, pick and place sounds). Clips are asset paths ("Sounds/Click.wav").
// The sound itself goes to the audio output (AudioOutput.h).
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    MOTEL_FIELDS(AudioSource, FIELD(clip), FIELD(loop), FIELD(playOnAwake), FIELD(volume))

    // Starts `clip` from the beginning (an empty clip plays nothing).
    void Play();
    void Stop();
    // Plays a clip once without touching `clip` or what is playing.
    void PlayOneShot(const std::string& oneShotClip);
    // Playing since the last Play and not stopped (the headless output knows no clip lengths).
    bool isPlaying() const { return playing_; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
};

}  // namespace engine
