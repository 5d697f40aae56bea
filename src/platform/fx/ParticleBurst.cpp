/*
 * Tracks plays of a burst as a start time and counters, and works out from the clock whether it is
 * still running.
 */
#include "platform/fx/ParticleBurst.h"

#include <algorithm>

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine::fx {

void ParticleBurst::Play() {
    playing_ = true;
    startedAt_ = gameObject().runtime().time().time;
    ++playCount_;
    emitted_ += std::max(emitCount, 0);
}

void ParticleBurst::Stop() { playing_ = false; }

bool ParticleBurst::isPlaying() const {
    // A looping burst runs until Stop; for others playing_ stays true even after the duration has
    // run out.
    if (!playing_ || loop) return playing_;
    return gameObject().runtime().time().time < startedAt_ + duration;
}

void ParticleBurst::Awake() {
    if (playOnAwake) Play();
}

MOTEL_REGISTER_COMPONENT(ParticleBurst, MOTEL_METHOD(ParticleBurst, Play), MOTEL_METHOD(ParticleBurst, Stop));

}  // namespace engine::fx
