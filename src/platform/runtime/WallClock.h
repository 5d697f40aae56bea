#pragma once
// The device's calendar clock, for what people count in hours and days (time away from the
// game), never for frames: those run on the runtime's clock. Real in both backends.
#include <cstdint>

namespace engine {

struct WallClock {
    // 100-nanosecond ticks in a second.
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Universal time now: 100-nanosecond ticks since 0001-01-01 00:00:00 of the proleptic
    // Gregorian calendar.
    static int64_t UtcTicks();
    // The device's offset from universal time now, in ticks (positive east of Greenwich).
    static int64_t LocalOffsetTicks();
};

}  // namespace engine
