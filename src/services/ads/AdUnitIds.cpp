/*
 * Looks up ad unit ids in the services settings and works out the wait between load retries for
 * both ad wrappers.
 */
#include "services/ads/AdUnitIds.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"

namespace AdUnitIds {

std::string Read(const std::string& key) {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    std::string id = sdk ? sdk->settings().String(key) : "";
    if (id.rfind("ENTER_", 0) == 0) {
        engine::Log::Error("Ad setting " + key + " is still a placeholder; that ad kind stays off");
        return "";
    }
    return id;
}

// One failure waits 2 s, three wait 8 s, and seven or more wait 128 s.
float RetryDelay(int failedAttempts) { return std::pow(2.0f, static_cast<float>(std::clamp(failedAttempts, 0, 7))); }

}  // namespace AdUnitIds
