#pragma once
// The remote-configuration service's stand-in. Values come from a JSON object: the bundled
// assets/settings/remote_config.json, the data dir's remote_config.json over it, or, when the
// setting "remoteConfigUrl" holds an https address, the body fetched from there. Each step
// answers after "remoteConfig<Step>Seconds" of real time (Defaults, Fetch, Activate; 0.2 s
// each unless set) and fails when "remoteConfigFail" names the step ("defaults", "fetch",
// "activate"). A key the fetched values lack answers its registered default.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine::sdk {

class SdkServices;

class RemoteConfigService {
public:
    // One asynchronous step, polled by its caller each frame.
    struct Task {
        bool completed = false;
        bool faulted = false;
    };
    using TaskPtr = std::shared_ptr<Task>;

    explicit RemoteConfigService(SdkServices& services) : services_(services) {}

    TaskPtr SetDefaults(nlohmann::ordered_json defaults);
    TaskPtr Fetch();
    TaskPtr Activate();
    // The active value of `key`, else its default, else null.
    nlohmann::ordered_json Value(const std::string& key) const;

    // What a fetch reads: the two files, or a body fetched from the address. A text that is not
    // a JSON object (or nests too deep) is logged and ignored; a body's gives false.
    bool ReadFetchedFile();
    bool ReadFetchedBody(const std::string& body);

private:
    TaskPtr Step(const std::string& name, std::function<bool()> work);
    SdkServices& services_;
    nlohmann::ordered_json defaults_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json fetched_ = nlohmann::ordered_json::object();
    nlohmann::ordered_json active_ = nlohmann::ordered_json::object();
};

}  // namespace engine::sdk
