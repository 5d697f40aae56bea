#pragma once
// The service stand-ins a phone's SDKs would be: consent, the two ad networks, analytics,
// remote configuration, push and in-app purchases. Installed in a runtime by EngineServices; each frame's
// backend-events phase delivers their answers, so every callback reaches the game on the main
// thread at least one frame after the call.
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/ServiceSettings.h"

namespace engine::sdk {

class AdNetwork;
class Analytics;
class ConsentForm;
class PurchaseService;
class PushService;
class RemoteConfigService;

class SdkServices : public RuntimeSystem {
public:
    explicit SdkServices(Runtime& runtime);
    ~SdkServices() override;
    SdkServices(const SdkServices&) = delete;
    SdkServices& operator=(const SdkServices&) = delete;

    // The installed services, or null when none are.
    static SdkServices* Instance();

    ServiceSettings& settings() { return settings_; }
    ConsentForm& consent() { return *consent_; }
    Analytics& analytics() { return *analytics_; }
    RemoteConfigService& remoteConfig() { return *remoteConfig_; }
    PushService& push() { return *push_; }
    PurchaseService& purchases() { return *purchases_; }
    // 0: the first network, 1: the second.
    AdNetwork& network(int which) { return *networks_[which]; }

    // Runs `answer` on the main thread once `delaySeconds` of real time have passed, never in
    // the frame of the call.
    void Post(float delaySeconds, std::function<void()> answer);
    // F10 at the window (or a test) cuts the simulated device off the network: probes fail
    // without a request, as in airplane mode.
    bool offlineSimulated() const { return offlineSimulated_; }
    void SetOfflineSimulated(bool offline);
    // Real seconds since the runtime started.
    double Now() const;
    Runtime& runtime() { return runtime_; }

    void PumpEvents() override;

private:
    void SetFullScreenAd(bool showing);

    struct Pending {
        double due;
        long long postedFrame;
        std::function<void()> answer;
    };
    Runtime& runtime_;
    ServiceSettings settings_;
    std::unique_ptr<ConsentForm> consent_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<PushService> push_;
    std::unique_ptr<PurchaseService> purchases_;
    std::vector<std::unique_ptr<AdNetwork>> networks_;
    std::vector<Pending> pending_;
    bool offlineSimulated_ = false;
    bool fullScreenAd_ = false;
    float timeScaleBeforeAd_ = 1;
};

}  // namespace engine::sdk
