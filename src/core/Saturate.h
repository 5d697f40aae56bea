#pragma once
// Balances and thresholds are computed in 64 bits and brought back into int range, so that a
// huge reward or price can never wrap a balance around.
#include <algorithm>
#include <climits>
#include <cstdint>

inline int SaturateToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }
