#include "services/ads/MaxAdsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SdkServices.h"
#include "services/FirebaseManager.h"
#include "services/ServicesHost.h"
#include "services/TenjinManager.h"
#include "services/ads/AdUnitIds.h"

using engine::Log;
using engine::sdk::AdNetwork;

namespace {
bool AdsRemoved() { return AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved; }
}  // namespace

std::string MaxAdsManager::ToJson(const ApplovinImpressionData& d) {
    nlohmann::ordered_json j;
    j["creative_id"] = d.creative_id;
    j["placement"] = d.placement;
    j["format"] = d.format;
    j["country"] = d.country;
    j["ad_revenue_currency"] = d.ad_revenue_currency;
    j["network_placement"] = d.network_placement;
    j["publisher_revenue_decimal"] = d.publisher_revenue_decimal;
    j["revenue_precision"] = d.revenue_precision;
    j["ad_unit_id"] = d.ad_unit_id;
    j["publisher_revenue_micro"] = d.publisher_revenue_micro;
    j["revenue"] = d.revenue;
    j["network_name"] = d.network_name;
    return j.dump();
}

void MaxAdsManager::Awake() {
    // The settings replace the placeholders; a placeholder left in them counts as unset.
    androidInterstitialAdUnitId = AdUnitIds::Read("maxInterstitialId");
    androidRewardedAdUnitId = AdUnitIds::Read("maxRewardedId");
    androidBannerAdUnitId = AdUnitIds::Read("maxBannerId");
    InterstitialAdUnitId = androidInterstitialAdUnitId;
    RewardedAdUnitId = androidRewardedAdUnitId;
    BannerAdUnitId = androidBannerAdUnitId;
}

AdNetwork* MaxAdsManager::Sdk() const {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->network(1) : nullptr;
}

void MaxAdsManager::InitializeAds(bool loadAds) {
    Log::Info(std::string("Initializing Max Ads -") + (isInitialized ? "True" : "False"));
    if (!isInitialized) {
        // A start before the SDK has answered only adds its wish to load ads: one handler,
        // one initialisation, one attribution subscription.
        pendingLoadAds_ = pendingLoadAds_ || loadAds;
        if (initializing_) return;
        AdNetwork* sdk = Sdk();
        if (!sdk) {
            Log::Warning("No ad SDK installed; the second network stays off");
            return;
        }
        Log::Info("Initializing MAx Ads-------------");
        initializing_ = true;
        engine::Handle<MaxAdsManager> self(this);
        sdk->Initialize([self] {
            if (MaxAdsManager* m = self.Get()) m->OnInitialized(m->pendingLoadAds_);
        });
        return;
    }
    if (loadAds && !initiallyAdsLoaded) {
        InitializeInterstitialAds();
        InitializeRewardedAds();
        initiallyAdsLoaded = true;
    }
}

void MaxAdsManager::OnInitialized(bool loadAds) {
    initializing_ = false;
    if (TenjinManager::instance) TenjinManager::instance->SubscibeApplovinImpressions();
    Log::Info("MAX SDK Initialized");
    isInitialized = true;
    if (loadAds && !initiallyAdsLoaded) {
        InitializeInterstitialAds();
        InitializeRewardedAds();
        initiallyAdsLoaded = true;
    }
}

// ---------------- interstitial ----------------

void MaxAdsManager::InitializeInterstitialAds() {
    if (InterstitialAdUnitId.empty() || AdsRemoved() || interstitialSetUp_) return;
    interstitialSetUp_ = true;
    Log::Info("Requesting Interstitial");
    LoadInterstitial();
}

void MaxAdsManager::LoadInterstitial() {
    AdNetwork* sdk = Sdk();
    if (!sdk || InterstitialAdUnitId.empty()) return;
    engine::Handle<MaxAdsManager> self(this);
    sdk->Load(AdNetwork::Kind::Interstitial, InterstitialAdUnitId, [self](const AdNetwork::LoadResult& r) {
        MaxAdsManager* m = self.Get();
        if (!m) return;
        if (!r.ad) {
            m->interstitialRetryAttempt += 1;
            Log::Info("Interstitial failed to load with error code: " + std::to_string(r.errorCode));
            m->Invoke("LoadInterstitial", AdUnitIds::RetryDelay(m->interstitialRetryAttempt));
            return;
        }
        Log::Info("Interstitial loaded");
        m->interstitialRetryAttempt = 0;
        m->interstitialAd = r.ad;
    });
}

bool MaxAdsManager::IsInterstitialLoaded() const {
    AdNetwork* sdk = Sdk();
    return isInitialized && sdk && interstitialAd && sdk->CanShow(interstitialAd);
}

void MaxAdsManager::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return;
    engine::Handle<MaxAdsManager> self(this);
    AdNetwork::ShowEvents events;
    events.closed = [self] {
        AdsMediationManager* ads = AdsMediationManager::instance;
        if (ads) ads->OnInterstitialClosed();
        Log::Info("Interstitial dismissed");
        if (MaxAdsManager* m = self.Get()) m->LoadInterstitial();
        if (ads && ads->sessionFirstInterstitial) {
            if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent("Usr_Af_FrstInter");
            ads->sessionFirstInterstitial = false;
        }
    };
    events.failedToShow = [self](const std::string& error) {
        Log::Info("Interstitial failed to display with error code: " + error);
        if (MaxAdsManager* m = self.Get()) m->LoadInterstitial();
    };
    events.paid = [self](const AdNetwork::Paid& p) {
        if (MaxAdsManager* m = self.Get()) m->OnPaid("Interstitial revenue paid", p);
    };
    Sdk()->Show(interstitialAd, std::move(events));
    if (AdsMediationManager::instance && AdsMediationManager::instance->sessionFirstInterstitial &&
        FirebaseManager::instance)
        FirebaseManager::instance->CallFirebasEvent("Usr_BF_FrstInter");
}

// ---------------- rewarded ----------------

void MaxAdsManager::InitializeRewardedAds() {
    if (RewardedAdUnitId.empty() || rewardedSetUp_) return;
    rewardedSetUp_ = true;
    LoadRewardedAd();
}

void MaxAdsManager::LoadRewardedAd() {
    AdNetwork* sdk = Sdk();
    if (!sdk || RewardedAdUnitId.empty()) return;
    engine::Handle<MaxAdsManager> self(this);
    sdk->Load(AdNetwork::Kind::Rewarded, RewardedAdUnitId, [self](const AdNetwork::LoadResult& r) {
        MaxAdsManager* m = self.Get();
        if (!m) return;
        if (!r.ad) {
            m->rewardedRetryAttempt += 1;
            Log::Info("Rewarded ad failed to load with error code: " + std::to_string(r.errorCode));
            m->Invoke("LoadRewardedAd", AdUnitIds::RetryDelay(m->rewardedRetryAttempt));
            return;
        }
        Log::Info("Rewarded ad loaded");
        m->rewardedRetryAttempt = 0;
        m->rewardedAd = r.ad;
    });
}

bool MaxAdsManager::CanShowRewardedVideo() const {
    AdNetwork* sdk = Sdk();
    return isInitialized && sdk && rewardedAd && sdk->CanShow(rewardedAd);
}

void MaxAdsManager::ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                                   AdsMediationManager::RewardedVieoResponse failure) {
    if (!CanShowRewardedVideo()) {
        if (failure) failure("Rewarded Ad Not Loaded!");
        return;
    }
    rvSuccessResponse = std::move(success);
    rvFailureResponse = std::move(failure);
    // A reward reported for an earlier ad must not pay this one.
    rvRewardReceived = false;
    long long adId = rewardedAd->id;
    shownRewardedId_ = adId;
    engine::Handle<MaxAdsManager> self(this);
    AdNetwork::ShowEvents events;
    events.opened = [] { Log::Info("Rewarded ad displayed"); };
    events.rewarded = [self, adId] {
        Log::Info("Rewarded ad received reward");
        MaxAdsManager* m = self.Get();
        if (m && m->shownRewardedId_ == adId) m->rvRewardReceived = true;
    };
    events.closed = [self, adId] {
        Log::Info("Rewarded ad dismissed");
        MaxAdsManager* m = self.Get();
        if (!m) return;
        m->LoadRewardedAd();
        m->StartRoutine(m->CheckReward(adId));
    };
    events.failedToShow = [self](const std::string& error) {
        Log::Info("Rewarded ad failed to display with error code: " + error);
        MaxAdsManager* m = self.Get();
        if (!m) return;
        auto failed = std::move(m->rvFailureResponse);
        m->rvFailureResponse = nullptr;
        m->rvSuccessResponse = nullptr;
        m->shownRewardedId_ = 0;
        if (failed) failed("Failed To display Rewarded Ad!");
        m->LoadRewardedAd();
    };
    events.paid = [self](const AdNetwork::Paid& p) {
        if (MaxAdsManager* m = self.Get()) m->OnPaid("Rewarded ad revenue paid", p);
    };
    Sdk()->Show(rewardedAd, std::move(events));
}

engine::Routine MaxAdsManager::CheckReward(long long adId) {
    co_await engine::WaitSeconds{0.1f};
    if (shownRewardedId_ != adId) co_return;
    shownRewardedId_ = 0;
    auto success = std::move(rvSuccessResponse);
    auto failure = std::move(rvFailureResponse);
    rvSuccessResponse = nullptr;
    rvFailureResponse = nullptr;
    bool earned = rvRewardReceived;
    rvRewardReceived = false;
    if (earned) {
        ServicesHost::Get().ResetAdsTimer();
        if (success) success("Reward Received!");
        if (AdsMediationManager::instance) AdsMediationManager::instance->OnRVWatchSuccess();
    } else if (failure) {
        // The caller hears once that no reward came, so nothing waits for ever.
        failure("Reward Failed!");
    }
}

// ---------------- banner and revenue ----------------

void MaxAdsManager::InitializeBannerAds() {
    if (BannerAdUnitId.empty() || AdsRemoved()) return;
    DisplayBanner();
}

void MaxAdsManager::DisplayBanner() {
    AdNetwork* sdk = Sdk();
    if (!sdk) return;
    if (isBannerShowing)
        sdk->HideBanner();
    else
        sdk->ShowBanner(BannerAdUnitId, [](const AdNetwork::Paid&) { Log::Info("Banner ad revenue paid"); });
    isBannerShowing = !isBannerShowing;
}

void MaxAdsManager::HideBanner() {
    if (isBannerShowing)
        if (AdNetwork* sdk = Sdk()) sdk->HideBanner();
}

void MaxAdsManager::OnPaid(const char* what, const AdNetwork::Paid& p) {
    Log::Info(what);
    double revenue = p.valueMicros / 1000000.0;
    if (FirebaseManager::instance)
        FirebaseManager::instance->CallAdImpressionEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                                           {"ad_source", p.networkName},
                                                                           {"ad_unit_name", p.unitId},
                                                                           {"ad_format", p.format},
                                                                           {"value", revenue},
                                                                           {"currency", std::string("USD")}});
    ApplovinImpressionData data;
    data.creative_id = p.creativeId;
    data.placement = p.placement;
    data.format = p.format;
    data.network_placement = p.unitId;
    data.revenue_precision = p.precision;
    data.ad_unit_id = p.unitId;
    data.network_name = p.networkName;
    data.country = p.country;
    data.ad_revenue_currency = "USD";
    data.publisher_revenue_decimal = revenue;
    data.revenue = revenue;
    data.publisher_revenue_micro = revenue * 1000000.0;
    char line[512];
    std::snprintf(line, sizeof line, "Received Impression Data - %g - %s - %s - %s", revenue, data.ad_unit_id.c_str(),
                  data.network_name.c_str(), data.network_placement.c_str());
    Log::Info(line);
    if (TenjinManager::instance) TenjinManager::instance->ApplovinImpressionJson(ToJson(data));
}

MOTEL_REGISTER_COMPONENT(MaxAdsManager, MOTEL_METHOD(MaxAdsManager, LoadInterstitial),
                         MOTEL_METHOD(MaxAdsManager, LoadRewardedAd));
