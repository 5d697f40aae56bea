/*
 * Turns the system clock's time since 1970 into 100-nanosecond ticks counted from year 1, and asks
 * the C library for the local offset.
 */
#include "platform/runtime/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {
// From 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
}  // namespace

int64_t WallClock::UtcTicks() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

int64_t WallClock::LocalOffsetTicks() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    // tm_gmtoff is in seconds, daylight saving included: 3600 becomes 36'000'000'000 ticks.
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

}  // namespace engine
