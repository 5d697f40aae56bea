#pragma once
#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"
#include "services/ads/PluginInitializationStatus.h"

// Ad mediation over the two ad networks. Until the networks are wired in, no ad is ever
// ready: interstitials do nothing and rewarded videos answer as they do when no ad is ready.
class AdsMediationManager : public engine::Component {
public:
    static AdsMediationManager* instance;

    // The rewarded-video callback taking the message to show.
    using RewardedVieoResponse = std::function<void(const std::string&)>;

    bool isAdsRemoved = false;
    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;
    int mediationToUse = 0;
    // Rewarded-video cooldown left, seconds.
    float rvCoolDownTimer = 0;

    // Stores the mediation value; starts consent and the networks when not yet under way.
    void InitializeMediationAds(int mediation);
    // Both network wrappers report initialised.
    bool IsAdsInitialized() const { return false; }
    bool CanShowInterstitial() const { return false; }
    void ShowInterstitial() {}
    // Refuses during the cooldown or when no ad is ready, through `failure` (when given).
    void ShowRewardedVideo(RewardedVieoResponse success, RewardedVieoResponse failure);
    // Switches interstitials and banners off for good.
    void OnRemoveAds() { isAdsRemoved = true; }
    // The cooldown left as "mm:ss".
    std::string GetCoolDownTime() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
