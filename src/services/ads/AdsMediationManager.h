#pragma once
#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"

// Ad mediation over the two ad networks.
class AdsMediationManager : public engine::Component {
public:
    static AdsMediationManager* instance;

    // The rewarded-video callback taking the message to show.
    using RewardedVieoResponse = std::function<void(const std::string&)>;

    bool CanShowInterstitial() const { return false; }
    void ShowInterstitial() {}

    void Awake() override;
    void OnDestroy() override;
};
