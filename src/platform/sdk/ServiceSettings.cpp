#include "platform/sdk/ServiceSettings.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"

namespace engine::sdk {

namespace {

nlohmann::ordered_json ReadObject(const std::string& path) {
    std::optional<std::string> text = files::ReadText(path);
    if (!text) return nlohmann::ordered_json::object();
    // The depth-checked parser: a value nested too deep would overflow the stack when copied.
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = json::ParseJson(*text, &error);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("Service settings " + path + " are not a JSON object" + (parsed ? "" : " (" + error + ")") +
                     "; ignored");
        return nlohmann::ordered_json::object();
    }
    return std::move(*parsed);
}

// Lays `from`'s plain values over `into`, then in a headless run its "headless" section.
void LayOver(nlohmann::ordered_json& into, const nlohmann::ordered_json& from, bool headless) {
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it.key() != "headless") into[it.key()] = it.value();
    auto section = from.find("headless");
    if (headless && section != from.end() && section->is_object())
        for (auto it = section->begin(); it != section->end(); ++it) into[it.key()] = it.value();
}

}  // namespace

void ServiceSettings::Load(const std::string& assetsRoot, const std::string& dataDir, bool headless) {
    values_ = nlohmann::ordered_json::object();
    // The data dir's file wins over the bundle whatever the backend, so a test's data dir can
    // ask a headless run for what a window shows.
    LayOver(values_, ReadObject(assetsRoot + "/settings/services.json"), headless);
    LayOver(values_, ReadObject(dataDir + "/services.json"), headless);
}

std::string ServiceSettings::String(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

double ServiceSettings::Number(const std::string& key, double fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<double>() : fallback;
}

bool ServiceSettings::Flag(const std::string& key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace engine::sdk
