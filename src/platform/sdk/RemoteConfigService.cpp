/*
 * Moves configuration values through three sets: SetDefaults fills the fallbacks, Fetch fills a
 * waiting set, and Activate copies that into the active set which Value reads first. Each
 * operation returns a shared task at once and completes it later. Fetched values stay invisible
 * until Activate has run.
 */
#include "platform/sdk/RemoteConfigService.h"

#include <cctype>

#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"
#include "platform/web/WebRequests.h"

namespace engine::sdk {

namespace {
// Gives a null value on failure, so callers must test is_object before using the result.
nlohmann::ordered_json ParseObject(const std::string& text, const std::string& from) {
    // The depth-checked parser: a value nested too deep would overflow the stack when copied.
    std::string error;
    std::optional<nlohmann::ordered_json> parsed = json::ParseJson(text, &error);
    if (parsed && parsed->is_object()) return std::move(*parsed);
    Log::Warning("Remote configuration from " + from + " is not a JSON object" + (parsed ? "" : " (" + error + ")") +
                 "; ignored");
    return nullptr;
}
}  // namespace

RemoteConfigService::TaskPtr RemoteConfigService::Step(const std::string& name, std::function<bool()> work) {
    auto task = std::make_shared<Task>();
    // Step "Fetch" reads its delay from "remoteConfigFetchSeconds" and fails when
    // "remoteConfigFail" is "fetch", in lower case.
    std::string key = "remoteConfig" + name + "Seconds";
    float delay = static_cast<float>(services_.settings().Number(key, 0.2));
    std::string failing = services_.settings().String("remoteConfigFail");
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool fails = failing == lower;
    services_.Post(delay, [task, work, fails] {
        // A scripted failure skips the work entirely, leaving the stored values unchanged.
        task->faulted = fails || !work();
        task->completed = true;
    });
    return task;
}

RemoteConfigService::TaskPtr RemoteConfigService::SetDefaults(nlohmann::ordered_json defaults) {
    return Step("Defaults", [this, defaults] {
        defaults_ = defaults;
        return true;
    });
}

// The data dir's file is applied second and wins key by key: {"a":1,"b":2} followed by {"b":3}
// gives a=1, b=3. Having neither file is still a success, with an empty set.
bool RemoteConfigService::ReadFetchedFile() {
    fetched_ = nlohmann::ordered_json::object();
    for (const std::string& path : {services_.runtime().AssetsRoot() + "/settings/remote_config.json",
                                    App::PersistentDataPath() + "/remote_config.json"}) {
        std::optional<std::string> text = files::ReadText(path);
        if (!text) continue;
        nlohmann::ordered_json values = ParseObject(*text, path);
        if (values.is_object()) fetched_.update(values);
    }
    return true;
}

bool RemoteConfigService::ReadFetchedBody(const std::string& body) {
    nlohmann::ordered_json values = ParseObject(body, "the fetched body");
    if (!values.is_object()) return false;
    // Replaced only after a good parse, so a bad body keeps the previous fetch.
    fetched_ = std::move(values);
    return true;
}

RemoteConfigService::TaskPtr RemoteConfigService::Fetch() {
    std::string url = services_.settings().String("remoteConfigUrl");
    // Only this file route goes through Step; the scripted delay and failure do not apply to a web
    // fetch.
    if (url.empty()) return Step("Fetch", [this] { return ReadFetchedFile(); });
    auto task = std::make_shared<Task>();
    web::WebRequests* web = web::WebRequests::Instance();
    // A prefix test: rfind from position 0 can match only at the start.
    if (url.rfind("https://", 0) != 0 || !web) {
        Log::Warning("Remote configuration address is not https, or no web requests run; the fetch fails");
        services_.Post(0, [task] { task->faulted = task->completed = true; });
        return task;
    }
    web->Get(url, 10, [this, task](const web::Response& r) {
        if (!r.ok) {
            task->faulted = task->completed = true;
            return;
        }
        task->faulted = !ReadFetchedBody(r.body);
        task->completed = true;
    });
    return task;
}

RemoteConfigService::TaskPtr RemoteConfigService::Activate() {
    return Step("Activate", [this] {
        // The whole set is replaced, so a key absent from the latest fetch falls back to its
        // default.
        active_ = fetched_;
        return true;
    });
}

// A key found in neither set gives null.
nlohmann::ordered_json RemoteConfigService::Value(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return *it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return *it;
    return nullptr;
}

}  // namespace engine::sdk
