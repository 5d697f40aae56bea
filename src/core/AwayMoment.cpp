/*
 * Turns the moment the player left into stored text and back, and measures the time since.
 * StampNow writes the record through Format; MinutesAway reads such text through Parse and
 * compares it with a now the caller supplies. An empty optional stands for every unusable value,
 * so callers must tell it apart from zero minutes.
 */
#include "core/AwayMoment.h"

#include <charconv>

#include "core/PlayerData.h"
#include "platform/runtime/WallClock.h"

namespace AwayMoment {

namespace {
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t kLocalKind = 0x8000'0000'0000'0000ull;
constexpr int kKindShift = 62;
constexpr uint64_t kUnspecified = 0;
// 9999-12-31 23:59:59.9999999, the calendar's last tick.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
constexpr double kTicksPerMinute = 60.0 * engine::WallClock::kTicksPerSecond;
}  // namespace

std::string Format(int64_t utcTicks) {
    // The mask keeps the ticks out of the two kind bits; tick 0 becomes -9223372036854775808.
    const uint64_t bits = kLocalKind | (static_cast<uint64_t>(utcTicks) & kTicksMask);
    return std::to_string(static_cast<int64_t>(bits));
}

std::optional<int64_t> Parse(const std::string& text, int64_t localOffsetTicks) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is not a digit, so "12x" parses as 12 and only
    // the end check rejects it.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    const uint64_t bits = static_cast<uint64_t>(value);
    const int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    const uint64_t kind = bits >> kKindShift;
    // Universal and local moments hold universal ticks; an unspecified one is a clock time of
    // this device.
    const int64_t utc = kind == kUnspecified ? ticks - localOffsetTicks : ticks;
    // The range is checked after the offset too: with an offset of 72000000000 ticks (two hours),
    // an unspecified 71999999999 gives -1 and is refused.
    if (ticks > kMaxTicks || utc < 0 || utc > kMaxTicks) return std::nullopt;
    return utc;
}

std::optional<double> MinutesAway(const std::optional<std::string>& stored, int64_t nowUtcTicks,
                                  int64_t localOffsetTicks) {
    if (!stored || stored->empty()) return std::nullopt;
    std::optional<int64_t> left = Parse(*stored, localOffsetTicks);
    if (!left || *left > nowUtcTicks) return std::nullopt;
    return static_cast<double>(nowUtcTicks - *left) / kTicksPerMinute;
}

void StampNow(PlayerData& player) { player.utcforwelcomebackreward = Format(engine::WallClock::UtcTicks()); }

}  // namespace AwayMoment
