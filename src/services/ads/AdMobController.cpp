#include "services/ads/AdMobController.h"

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
constexpr float kInterstitialLifetime = 180;
}

std::string AdMobController::ToJson(const AdmobImpressionData& d) {
    nlohmann::ordered_json j;
    j["ad_unit_id"] = d.ad_unit_id;
    j["currency_code"] = d.currency_code;
    j["response_id"] = d.response_id;
    j["mediation_adapter_class_name"] = d.mediation_adapter_class_name;
    j["precision_type"] = d.precision_type;
    j["publisher_revenue_micro"] = d.publisher_revenue_micro;
    j["publisher_revenue_decimal"] = d.publisher_revenue_decimal;
    j["value_micros"] = d.value_micros;
    return j.dump();
}

void AdMobController::Awake() {
    androidBannerId = AdUnitIds::Read("admobBannerId");
    androidInterstitialId = AdUnitIds::Read("admobInterstitialId");
    androidRewardedVideoId = AdUnitIds::Read("admobRewardedId");
}

AdNetwork* AdMobController::Sdk() const {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->network(0) : nullptr;
}

void AdMobController::InitializeAds(bool loadAds, bool loadBanner) {
    Log::Info(std::string("Initializing Admob Ads -") + (isInitialized ? "True" : "False"));
    if (!isInitialized) {
        // One initialisation at a time: a repeated start before it completes adds nothing.
        if (initializing_) return;
        AdNetwork* sdk = Sdk();
        if (!sdk) {
            Log::Warning("No ad SDK installed; the first network stays off");
            return;
        }
        loadBannerMust = loadBanner;
        initializing_ = true;
        engine::Handle<AdMobController> self(this);
        sdk->Initialize([self] {
            if (AdMobController* c = self.Get()) c->OnInitialized();
        });
        return;
    }
    if (loadAds && !initiallyAdsLoaded) {
        initiallyAdsLoaded = true;
        RequestAndLoadRewardedAd();
        RequestAndLoadInterstitialAd();
    }
    if (loadBanner) RequestBannerAd();
}

void AdMobController::OnInitialized() {
    initializing_ = false;
    Log::Info("Adapter: TestAdapterA, Status: Ready");
    isInitialized = true;
    if (loadBannerMust) RequestBannerAd();
    initiallyAdsLoaded = true;
    RequestAndLoadRewardedAd();
    RequestAndLoadInterstitialAd();
}

void AdMobController::Update() {
    if (!isInitialized || interstitialLoadTime <= 0) return;
    interstitialLoadTime -= engine::Time::deltaTime();
    if (interstitialLoadTime > 0) return;
    // A stale interstitial on screen is not pulled away; it is replaced once it closes.
    AdNetwork* sdk = Sdk();
    if (sdk && sdk->showing()) {
        interstitialLoadTime = 0.5f;
        return;
    }
    RequestAndLoadInterstitialAd();
}

// ---------------- interstitial ----------------

void AdMobController::RequestAndLoadInterstitialAd() {
    Log::Info("Requesting Admob Interstitial ad.");
    bool removed = AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved;
    AdNetwork* sdk = Sdk();
    if (androidInterstitialId.empty() || removed || !sdk) return;
    DestroyInterstitialAd();
    engine::Handle<AdMobController> self(this);
    sdk->Load(AdNetwork::Kind::Interstitial, androidInterstitialId, [self](const AdNetwork::LoadResult& r) {
        AdMobController* c = self.Get();
        if (!c) return;
        if (!r.ad) {
            c->interRetryAttempt += 1;
            c->Invoke("RequestAndLoadInterstitialAd", AdUnitIds::RetryDelay(c->interRetryAttempt));
            Log::Info(r.errorCode ? "Interstitial ad failed to load with error: " + r.message
                                  : std::string("Interstitial ad failed to load."));
            return;
        }
        Log::Info("Interstitial ad loaded.");
        c->interstitialAd = r.ad;
        c->interstitialLoadTime = kInterstitialLifetime;
    });
}

bool AdMobController::IsInterstitialLoaded() const {
    AdNetwork* sdk = Sdk();
    return isInitialized && sdk && interstitialAd && sdk->CanShow(interstitialAd);
}

void AdMobController::ShowInterstitialAd() {
    AdNetwork* sdk = Sdk();
    if (!IsInterstitialLoaded()) return;
    engine::Handle<AdMobController> self(this);
    AdNetwork::ShowEvents events;
    events.opened = [] { Log::Info("Interstitial ad opened."); };
    events.closed = [self] {
        Log::Info("Interstitial ad closed.");
        AdMobController* c = self.Get();
        if (!c) return;
        c->RequestAndLoadInterstitialAd();
        AdsMediationManager* ads = AdsMediationManager::instance;
        if (!ads) return;
        ads->OnInterstitialClosed();
        if (ads->sessionFirstInterstitial) {
            if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent("Usr_Af_FrstInter");
            ads->sessionFirstInterstitial = false;
        }
    };
    events.failedToShow = [self](const std::string& error) {
        Log::Info("Interstitial ad failed to show with error: " + error);
        if (AdMobController* c = self.Get()) c->RequestAndLoadInterstitialAd();
    };
    events.paid = [self](const AdNetwork::Paid& p) {
        if (AdMobController* c = self.Get()) c->OnPaid("Interstitial ad received a paid event.", p);
    };
    sdk->Show(interstitialAd, std::move(events));
    if (AdsMediationManager::instance && AdsMediationManager::instance->sessionFirstInterstitial &&
        FirebaseManager::instance)
        FirebaseManager::instance->CallFirebasEvent("Usr_BF_FrstInter");
}

// ---------------- rewarded ----------------

void AdMobController::RequestAndLoadRewardedAd() {
    AdNetwork* sdk = Sdk();
    if (androidRewardedVideoId.empty() || !sdk) return;
    DestroyRewardedAd();
    engine::Handle<AdMobController> self(this);
    sdk->Load(AdNetwork::Kind::Rewarded, androidRewardedVideoId, [self](const AdNetwork::LoadResult& r) {
        AdMobController* c = self.Get();
        if (!c) return;
        if (!r.ad) {
            if (r.errorCode)
                Log::Info("Rewarded ad failed to load with error: " + r.message + "--" + std::to_string(r.errorCode));
            c->rvRetryAttempt += 1;
            c->Invoke("RequestAndLoadRewardedAd", AdUnitIds::RetryDelay(c->rvRetryAttempt));
            return;
        }
        Log::Info("Rewarded ad loaded.");
        c->rewardedAd = r.ad;
    });
}

bool AdMobController::CanShowRewaredVideo() const {
    AdNetwork* sdk = Sdk();
    return isInitialized && sdk && rewardedAd && sdk->CanShow(rewardedAd);
}

void AdMobController::ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                                     AdsMediationManager::RewardedVieoResponse failure) {
    if (!CanShowRewaredVideo()) {
        if (failure) failure("Failed To Load Ad!");
        return;
    }
    rvSuccessEvent = std::move(success);
    rvFailEvent = std::move(failure);
    rvRewardReceived = false;
    long long adId = rewardedAd->id;
    shownRewardedId_ = adId;
    engine::Handle<AdMobController> self(this);
    AdNetwork::ShowEvents events;
    events.opened = [] { Log::Info("Rewarded ad opened."); };
    events.rewarded = [self, adId] {
        AdMobController* c = self.Get();
        if (c && c->shownRewardedId_ == adId) c->rvRewardReceived = true;
    };
    events.closed = [self, adId] {
        Log::Info("Rewarded ad closed.");
        if (AdMobController* c = self.Get()) c->StartRoutine(c->CheckReward(adId));
    };
    events.failedToShow = [self](const std::string& error) {
        Log::Info("Rewarded ad failed to show with error: " + error);
        AdMobController* c = self.Get();
        if (!c) return;
        auto failed = std::move(c->rvFailEvent);
        c->rvSuccessEvent = nullptr;
        c->rvFailEvent = nullptr;
        c->shownRewardedId_ = 0;
        if (failed) failed("Failed To Show Ad!");
        c->RequestAndLoadRewardedAd();
    };
    events.paid = [self](const AdNetwork::Paid& p) {
        if (AdMobController* c = self.Get()) c->OnPaid("Rewarded ad received a paid event.", p);
    };
    Sdk()->Show(rewardedAd, std::move(events));
}

engine::Routine AdMobController::CheckReward(long long adId) {
    co_await engine::WaitSeconds{0.1f};
    Log::Info("Checking Reward Earned");
    if (shownRewardedId_ != adId) co_return;
    auto success = std::move(rvSuccessEvent);
    auto failure = std::move(rvFailEvent);
    rvSuccessEvent = nullptr;
    rvFailEvent = nullptr;
    bool earned = rvRewardReceived;
    rvRewardReceived = false;
    shownRewardedId_ = 0;
    if (earned) {
        if (success) success("Reward Earned!");
        ServicesHost::Get().ResetAdsTimer();
        if (AdsMediationManager::instance) AdsMediationManager::instance->OnRVWatchSuccess();
    } else if (failure) {
        failure("Reward Failed!");
    }
    RequestAndLoadRewardedAd();
}

// ---------------- banner and revenue ----------------

void AdMobController::RequestBannerAd() {
    bool removed = AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved;
    AdNetwork* sdk = Sdk();
    if (androidBannerId.empty() || removed || !sdk) return;
    sdk->HideBanner();
    engine::Handle<AdMobController> self(this);
    sdk->ShowBanner(androidBannerId, [self](const AdNetwork::Paid& p) {
        if (AdMobController* c = self.Get()) c->OnPaid("Banner ad received a paid event.", p);
    });
    bannerShown = sdk->bannerShowing();
    if (bannerShown) Log::Info("Banner Ad Loaded");
}

void AdMobController::DisplayBanner() {
    if (isInitialized && loadBannerMust) RequestBannerAd();
}

void AdMobController::RemoveBanner() {
    if (isInitialized) DestroyBannerAd();
}

void AdMobController::DestroyBannerAd() {
    if (AdNetwork* sdk = Sdk()) sdk->HideBanner();
    bannerShown = false;
}

void AdMobController::OnPaid(const char* what, const AdNetwork::Paid& p) {
    char line[256];
    std::snprintf(line, sizeof line, "%s (currency: %s, value: %lld", what, p.currency.c_str(),
                  static_cast<long long>(p.valueMicros));
    Log::Info(line);
    AdmobImpressionData data;
    data.ad_unit_id = p.unitId;
    data.response_id = p.responseId;
    data.mediation_adapter_class_name = p.adapterClass;
    data.currency_code = p.currency;
    data.precision_type = p.precision;
    double value = static_cast<double>(static_cast<float>(p.valueMicros) / 1000000.0f);
    data.publisher_revenue_micro = value;
    data.publisher_revenue_decimal = value;
    data.value_micros = value;
    if (TenjinManager::instance) TenjinManager::instance->AdmobImpressionJson(ToJson(data));
}

MOTEL_REGISTER_COMPONENT(AdMobController, MOTEL_METHOD(AdMobController, RequestAndLoadInterstitialAd),
                         MOTEL_METHOD(AdMobController, RequestAndLoadRewardedAd));
