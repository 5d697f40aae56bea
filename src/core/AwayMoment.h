#pragma once
// The moment the player left, as the player record keeps it (`utcforwelcomebackreward`): the
// decimal text of a signed 64-bit value whose top two bits give the kind of time (10 a local
// clock time, the kind written here; 01 universal; 00 unspecified) and whose low 62 bits count
// 100-nanosecond ticks since 0001-01-01 00:00:00, for a local time the universal time of the
// moment. A moment written here is therefore negative.
#include <cstdint>
#include <optional>
#include <string>

struct PlayerData;

namespace AwayMoment {

// The stored text of the universal moment `utcTicks`, as a local time.
std::string Format(int64_t utcTicks);
// The universal ticks of a stored text, read as a device `localOffsetTicks` from universal time
// reads it; none when the text is not a 64-bit number or its moment is outside the calendar.
std::optional<int64_t> Parse(const std::string& text, int64_t localOffsetTicks);
// Minutes from the stored moment to `nowUtcTicks`; none when nothing usable is stored (empty,
// unreadable, outside the calendar, or later than now).
std::optional<double> MinutesAway(const std::optional<std::string>& stored, int64_t nowUtcTicks,
                                  int64_t localOffsetTicks);
// The record's moment of leaving becomes now.
void StampNow(PlayerData& player);

}  // namespace AwayMoment
