#pragma once
// Ad unit ids and SDK keys come from the services settings, never from the code; failed
// loads of either network retry on one schedule.
#include <string>

namespace AdUnitIds {

// The setting `key`, or empty (that ad kind off) when it is missing or still a placeholder
// ("ENTER_..."): a placeholder is a configuration error, logged once, not an id to retry with.
std::string Read(const std::string& key);

// Seconds before the next load after `failedAttempts` failures: 2^min(attempts, 7).
float RetryDelay(int failedAttempts);

}  // namespace AdUnitIds
