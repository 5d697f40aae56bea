#pragma once
// The second ad network's wrapper: initialises its SDK with the app's key, keeps one
// interstitial and one rewarded ad loaded (retries after 2^min(attempts, 7) s, restarting
// from 2 s after a success), decides after a rewarded ad closes whether the reward came, and
// reports each paid impression to analytics ("ad_impression") and to attribution.
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdSlot.h"
#include "services/ads/AdsMediationManager.h"

class MaxAdsManager : public engine::Component {
public:
    // The revenue record sent to attribution, its fields in this order.
    struct ApplovinImpressionData {
        std::string creative_id;
        std::string placement;
        std::string format;
        std::string country;
        std::string ad_revenue_currency;
        std::string network_placement;
        double publisher_revenue_decimal = 0;
        std::string revenue_precision;
        std::string ad_unit_id;
        double publisher_revenue_micro = 0;
        double revenue = 0;
        std::string network_name;
    };
    static std::string ToJson(const ApplovinImpressionData& data);

    std::string androidInterstitialAdUnitId = "ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string androidRewardedAdUnitId = "ENTER_ANDROID_REWARD_AD_UNIT_ID_HERE";
    std::string androidBannerAdUnitId = "ENTER_ANDROID_BANNER_AD_UNIT_ID_HERE";
    std::string InterstitialAdUnitId, RewardedAdUnitId, BannerAdUnitId;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    bool rvRewardReceived = false;
    bool isInitialized = false;
    bool initiallyAdsLoaded = false;
    AdsMediationManager::RewardedVieoResponse rvSuccessResponse;
    AdsMediationManager::RewardedVieoResponse rvFailureResponse;
    engine::sdk::AdNetwork::AdPtr interstitialAd;
    engine::sdk::AdNetwork::AdPtr rewardedAd;

    MaxAdsManager();
    void InitializeAds(bool loadAds);
    bool IsInterstitialLoaded() const;
    void ShowInterstitial();
    bool CanShowRewardedVideo() const;
    void ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                        AdsMediationManager::RewardedVieoResponse failure);
    void HideBanner();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void InitializeBannerAds();
    void DisplayBanner();
    // Opens the network's mediation debugger 5 s (game time) after it is started.
    engine::Routine callSDkDebugger();

    void Awake() override;

private:
    engine::sdk::AdNetwork* Sdk() const;
    void OnInitialized(bool loadAds);
    void OnPaid(const char* what, const engine::sdk::AdNetwork::Paid& paid);
    AdSlot::Rules InterstitialRules();
    AdSlot::Rules RewardedRules();
    static RewardedSlot::RewardRules RewardTexts();
    bool initializing_ = false;
    bool pendingLoadAds_ = false;
    bool interstitialSetUp_ = false;
    bool rewardedSetUp_ = false;
    // Declared after the fields they work on.
    InterstitialSlot interstitial_;
    RewardedSlot rewarded_;
};
