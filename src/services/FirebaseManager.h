#pragma once
// The analytics wrapper: starts the analytics service once (then the remote configuration),
// logs events with their "_prm" parameter or a given list, and drops them while analytics is
// not initialised. In a runtime without the service stand-ins, events only go to the log.
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/sdk/Analytics.h"
#include "services/ads/PluginInitializationStatus.h"

// One named value of an analytics event.
using AnalyticsParameter = engine::sdk::Analytics::Parameter;

class FirebaseManager : public engine::Component {
public:
    static FirebaseManager* instance;

    bool isInitialized = false;
    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;

    // Starts analytics; a start while a check runs is skipped, a retry allowed after Failed.
    void InitializeFirebase();
    // Logs one event by name, with the parameter name + "_prm" = 1.
    void CallFirebasEvent(const std::string& eventName);
    // Logs one event with its parameter list.
    void CallAdImpressionEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
    bool GetFirebaseResponse() const { return initializationStatus != PluginInitializationStatus::Loading; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnDependencies(const std::string& status, const std::string& fault);
    void Fail();
    // Without an analytics service every event goes to the log, started or not.
    static void LogOnly(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);
    bool checking_ = false;
};
