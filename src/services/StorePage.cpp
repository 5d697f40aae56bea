/*
 * Builds a store page address by checking the base, then appending the encoded package id; an
 * empty result tells the caller to open nothing.
 */
#include "services/StorePage.h"

#include <cctype>
#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"

namespace StorePage {

// Works on bytes, so a multi-byte character becomes several escapes: "a b" gives "a%20b".
std::string PercentEncode(const std::string& text) {
    std::string out;
    // unsigned char keeps bytes above 127 from reaching isalnum as negative values, which is
    // undefined.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminator.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string Address(const std::string& base, const std::string& packageId) {
    // rfind from position 0 is a prefix test; it is case-sensitive.
    if (base.rfind("https://", 0) != 0) return "";
    return base + PercentEncode(packageId);
}

std::string ConfiguredAddress(const std::string& packageId) {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    // Without SDK services the base counts as empty, which ends in the same warning.
    std::string address = Address(sdk ? sdk->settings().String("storePageBase") : "", packageId);
    if (address.empty()) engine::Log::Warning("No https store page address is configured; no store page opens");
    return address;
}

}  // namespace StorePage
