#pragma once
// The first ad network's wrapper: initialises its SDK, keeps one interstitial and one
// rewarded ad loaded (retrying failed loads after 2^min(attempts, 7) s), replaces an
// interstitial unshown for 180 s, shows the banner at the top, decides after a rewarded ad
// closes whether the reward was earned, and hands each paid event to the attribution wrapper.
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdSlot.h"
#include "services/ads/AdsMediationManager.h"

class AdMobController : public engine::Component {
public:
    // The revenue record sent to attribution, its fields in this order.
    struct AdmobImpressionData {
        std::string ad_unit_id;
        std::string currency_code;
        std::string response_id;
        std::string mediation_adapter_class_name;
        std::string precision_type;
        double publisher_revenue_micro = 0;
        double publisher_revenue_decimal = 0;
        double value_micros = 0;
    };
    // Its JSON text, fields in declaration order.
    static std::string ToJson(const AdmobImpressionData& data);

    // Ad unit ids, from the services settings; an empty id switches that kind off.
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedVideoId;
    bool isInitialized = false;
    engine::sdk::AdNetwork::AdPtr interstitialAd;
    engine::sdk::AdNetwork::AdPtr rewardedAd;
    bool bannerShown = false;
    bool rvRewardReceived = false;
    bool initiallyAdsLoaded = false;
    bool loadBannerMust = false;
    int interRetryAttempt = 0;
    int rvRetryAttempt = 0;
    float interstitialLoadTime = 0;
    AdsMediationManager::RewardedVieoResponse rvSuccessEvent;
    AdsMediationManager::RewardedVieoResponse rvFailEvent;

    AdMobController();
    void InitializeAds(bool loadAds, bool loadBanner);
    void ShowInterstitialAd();
    // Initialised and the loaded interstitial can show (false before one has loaded).
    bool IsInterstitialLoaded() const;
    void DestroyInterstitialAd() { interstitialAd = nullptr; }
    void RequestAndLoadInterstitialAd();
    void ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                        AdsMediationManager::RewardedVieoResponse failure);
    bool CanShowRewaredVideo() const;
    void DestroyRewardedAd() { rewardedAd = nullptr; }
    void RequestAndLoadRewardedAd();
    void RequestBannerAd();
    void DisplayBanner();
    void RemoveBanner();
    void DestroyBannerAd();

    void Awake() override;
    void Update() override;

private:
    engine::sdk::AdNetwork* Sdk() const;
    void OnInitialized();
    void OnPaid(const char* what, const engine::sdk::AdNetwork::Paid& paid);
    AdSlot::Rules InterstitialRules();
    AdSlot::Rules RewardedRules();
    static RewardedSlot::RewardRules RewardTexts();
    bool initializing_ = false;
    // Declared after the fields they work on.
    InterstitialSlot interstitial_;
    RewardedSlot rewarded_;
};
