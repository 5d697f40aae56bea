#pragma once
// The headless backend: no window, a simulated clock stepped by hand or as fast as it can.
#include "platform/runtime/Runtime.h"

namespace engine {

class HeadlessBackend {
public:
    explicit HeadlessBackend(Runtime& runtime) : runtime_(runtime) {}

    float frameTime = 1.0f / 60.0f;

    void Step() { runtime_.Frame(frameTime); }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Runs frames until the given seconds of simulated real time have passed.
    void Advance(double seconds) {
        double end = runtime_.time().unscaledTime + seconds - 1e-9;
        while (runtime_.time().unscaledTime < end) Step();
    }

private:
    Runtime& runtime_;
};

}  // namespace engine
