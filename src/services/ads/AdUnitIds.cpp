#include "services/ads/AdUnitIds.h"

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

}  // namespace AdUnitIds
