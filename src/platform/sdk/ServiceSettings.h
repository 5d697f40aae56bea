#pragma once
// The services' settings: assets/settings/services.json, with the data dir's services.json
// laid over it key by key. In a headless run each file's "headless" section counts too, so that
// scripts and tests see the stand-ins' quiet answers unless their data dir asks otherwise.
#include <nlohmann/json.hpp>
#include <string>

namespace engine::sdk {

class ServiceSettings {
public:
    // Reads the bundled file under `assetsRoot` and the override in `dataDir`; a damaged file
    // is logged and skipped.
    void Load(const std::string& assetsRoot, const std::string& dataDir, bool headless);

    std::string String(const std::string& key, const std::string& fallback = "") const;
    double Number(const std::string& key, double fallback) const;
    bool Flag(const std::string& key, bool fallback) const;

    // Sets one value (tests script the stand-ins through this).
    template <class T>
    void Set(const std::string& key, T value) {
        values_[key] = value;
    }

private:
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

}  // namespace engine::sdk
