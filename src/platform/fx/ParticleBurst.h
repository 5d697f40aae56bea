#pragma once
// A burst of particles at the object's pose: Play emits emitCount particles and plays for
// `duration` scaled seconds (or until Stop when looping). Headless counts the plays; the
// desktop renderer draws the particles.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::fx {

class ParticleBurst : public Component {
public:
    int emitCount = 20;
    float duration = 1;  // seconds
    bool loop = false;
    bool playOnAwake = false;
    Color color{1, 1, 1, 1};
    MOTEL_FIELDS(ParticleBurst, FIELD(emitCount), FIELD(duration), FIELD(loop), FIELD(playOnAwake), FIELD(color))

    // Starts over from the beginning, also while playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    int playCount() const { return playCount_; }
    int emittedCount() const { return emitted_; }

    void Awake() override;

private:
    bool playing_ = false;
    double startedAt_ = 0;
    int playCount_ = 0;
    int emitted_ = 0;
};

}  // namespace engine::fx
