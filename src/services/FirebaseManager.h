#pragma once
// The analytics service. Until the analytics stand-in arrives, starting always succeeds and
// every event goes to the log.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "services/ads/PluginInitializationStatus.h"

// One named value of an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class FirebaseManager : public engine::Component {
public:
    static FirebaseManager* instance;

    bool isInitialized = false;
    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;

    // Starts analytics once.
    void InitializeFirebase();
    // Logs one event by name.
    void CallFirebasEvent(const std::string& eventName);
    // Logs one event with its parameter list.
    void CallAdImpressionEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters);

    void Awake() override;
    void OnDestroy() override;
};
