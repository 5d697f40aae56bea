#pragma once
// Store page addresses: the services setting "storePageBase" (https only) followed by a
// percent-encoded package id, as both the update prompt and the promotion boards open them.
#include <string>

namespace StorePage {

std::string PercentEncode(const std::string& text);
// `base` + the encoded package id; empty when `base` is not an https address.
std::string Address(const std::string& base, const std::string& packageId);
// The page of `packageId` under the configured base; empty (with a warning) when none is set.
std::string ConfiguredAddress(const std::string& packageId);

}  // namespace StorePage
