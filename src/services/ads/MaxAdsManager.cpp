/*
 * Wraps network 1 of the SDK services: Awake reads the unit ids, InitializeAds starts the SDK
 * once, and two slots then load and show the ads under rules built here. The slots work on this
 * component's own fields and call back into it through the reload and paid rules. Awake has to run
 * before InitializeAds, since a kind whose unit id is empty is not set up. Paid events from both
 * slots meet in OnPaid, which passes them to analytics and attribution.
 */
#include "services/ads/MaxAdsManager.h"

#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SdkServices.h"
#include "services/FirebaseManager.h"
#include "services/TenjinManager.h"
#include "services/ads/AdUnitIds.h"

using engine::Log;
using engine::sdk::AdNetwork;

namespace {
// With no ad manager present, ads count as not removed.
bool AdsRemoved() { return AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved; }
}  // namespace

// The slots keep references to these fields, and the rules capture this, so the component must
// stay at one address. The success and failure callbacks share a type, so swapping them in the
// braces would still compile.
MaxAdsManager::MaxAdsManager()
    : interstitial_(*this, interstitialAd, interstitialRetryAttempt, InterstitialRules(), /*reportCloseFirst=*/true),
      rewarded_(*this, rewardedAd, rewardedRetryAttempt, {rvRewardReceived, rvSuccessResponse, rvFailureResponse},
                RewardedRules(), RewardTexts()) {}

AdSlot::Rules MaxAdsManager::InterstitialRules() {
    AdSlot::Rules r;
    r.kind = AdNetwork::Kind::Interstitial;
    // Must match a name registered at the end of the file, because the delayed retry finds the
    // method by that string.
    r.retryMethod = "LoadInterstitial";
    r.resetRetriesOnLoad = true;
    r.loaded = "Interstitial loaded";
    r.loadFailed = [](const AdNetwork::LoadResult& res) {
        return "Interstitial failed to load with error code: " + std::to_string(res.errorCode);
    };
    r.closed = "Interstitial dismissed";
    r.failedToShow = "Interstitial failed to display with error code: ";
    // Going through LoadInterstitial picks up the current SDK and unit id for each request.
    r.reload = [this] { LoadInterstitial(); };
    r.paid = [this](const AdNetwork::Paid& p) { OnPaid("Interstitial revenue paid", p); };
    return r;
}

AdSlot::Rules MaxAdsManager::RewardedRules() {
    AdSlot::Rules r;
    r.kind = AdNetwork::Kind::Rewarded;
    r.retryMethod = "LoadRewardedAd";
    r.resetRetriesOnLoad = true;
    r.loaded = "Rewarded ad loaded";
    r.loadFailed = [](const AdNetwork::LoadResult& res) {
        return "Rewarded ad failed to load with error code: " + std::to_string(res.errorCode);
    };
    r.opened = "Rewarded ad displayed";
    r.closed = "Rewarded ad dismissed";
    r.failedToShow = "Rewarded ad failed to display with error code: ";
    r.reload = [this] { LoadRewardedAd(); };
    r.paid = [this](const AdNetwork::Paid& p) { OnPaid("Rewarded ad revenue paid", p); };
    return r;
}

RewardedSlot::RewardRules MaxAdsManager::RewardTexts() {
    RewardedSlot::RewardRules r;
    r.notReady = "Rewarded Ad Not Loaded!";
    r.showFailed = "Failed To display Rewarded Ad!";
    r.earned = "Reward Received!";
    r.rewardArrived = "Rewarded ad received reward";
    r.resetTimerBeforeSuccess = true;
    // The request for the next ad does not have to wait for the reward check to finish.
    r.reloadOnClose = true;
    return r;
}

std::string MaxAdsManager::ToJson(const ApplovinImpressionData& d) {
    // The ordered type keeps the keys in the order they are added; the plain json type would sort
    // them by name.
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
    // Loading and the banner read these three copies, so changing an android field after Awake has
    // no effect.
    InterstitialAdUnitId = androidInterstitialAdUnitId;
    RewardedAdUnitId = androidRewardedAdUnitId;
    BannerAdUnitId = androidBannerAdUnitId;
}

// Looked up on each call instead of being cached, and null while no SDK services are installed, so
// callers must allow for null.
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
            // initializing_ is still false here, so a later call can try again, and the wish to
            // load ads is kept in pendingLoadAds_.
            return;
        }
        Log::Info("Initializing MAx Ads-------------");
        // Set before the call because OnInitialized clears it: if the SDK answered at once,
        // setting it afterwards would leave it true.
        initializing_ = true;
        engine::Handle<MaxAdsManager> self(this);
        // The wish is read when the SDK answers, not when it is asked. A call with false followed
        // by one with true before the answer therefore still loads ads.
        sdk->Initialize([self] {
            if (MaxAdsManager* m = self.Get()) m->OnInitialized(m->pendingLoadAds_);
        });
        return;
    }
    // Reached once the SDK is up: a call with true loads the ads that an earlier start with false
    // left out, and initiallyAdsLoaded limits that to one time.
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
    // Set before the first loads; the ad manager's start-up routine polls this flag before it
    // moves on.
    isInitialized = true;
    if (loadAds && !initiallyAdsLoaded) {
        InitializeInterstitialAds();
        InitializeRewardedAds();
        initiallyAdsLoaded = true;
    }
}

// ---------------- interstitial ----------------

void MaxAdsManager::InitializeInterstitialAds() {
    // The flag is set only after these checks pass, so a call refused for an empty id or removed
    // ads does not block a later one. The rewarded set-up has no removal check, as those ads
    // outlast the purchase.
    if (InterstitialAdUnitId.empty() || AdsRemoved() || interstitialSetUp_) return;
    interstitialSetUp_ = true;
    Log::Info("Requesting Interstitial");
    LoadInterstitial();
}

void MaxAdsManager::LoadInterstitial() { interstitial_.Load(Sdk(), InterstitialAdUnitId); }

bool MaxAdsManager::IsInterstitialLoaded() const { return isInitialized && interstitial_.CanShow(Sdk()); }

void MaxAdsManager::ShowInterstitial() {
    if (IsInterstitialLoaded()) interstitial_.Show(Sdk());
}

// ---------------- rewarded ----------------

void MaxAdsManager::InitializeRewardedAds() {
    if (RewardedAdUnitId.empty() || rewardedSetUp_) return;
    rewardedSetUp_ = true;
    LoadRewardedAd();
}

void MaxAdsManager::LoadRewardedAd() { rewarded_.Load(Sdk(), RewardedAdUnitId); }

bool MaxAdsManager::CanShowRewardedVideo() const { return isInitialized && rewarded_.CanShow(Sdk()); }

void MaxAdsManager::ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                                   AdsMediationManager::RewardedVieoResponse failure) {
    // A null SDK makes the slot answer through the failure callback with the notReady text, so the
    // caller hears back even when no ad can show.
    rewarded_.Show(CanShowRewardedVideo() ? Sdk() : nullptr, std::move(success), std::move(failure));
}

// ---------------- banner and revenue ----------------

void MaxAdsManager::InitializeBannerAds() {
    if (BannerAdUnitId.empty() || AdsRemoved()) return;
    DisplayBanner();
}

engine::Routine MaxAdsManager::callSDkDebugger() {
    co_await engine::WaitSeconds{5};
    // Fetched after the wait, since the services may have changed during those 5 s.
    if (AdNetwork* sdk = Sdk()) sdk->ShowMediationDebugger();
}

// Works as a toggle: the first call shows the banner, the second hides it, the third shows it
// again.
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
    // Micros are millionths of a currency unit: 12500 becomes 0.0125, and the record below carries
    // both forms.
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
    // Text beyond 511 characters is cut, which affects this log line only; the JSON is built from
    // the full record.
    std::snprintf(line, sizeof line, "Received Impression Data - %g - %s - %s - %s", revenue, data.ad_unit_id.c_str(),
                  data.network_name.c_str(), data.network_placement.c_str());
    Log::Info(line);
    if (TenjinManager::instance) TenjinManager::instance->ApplovinImpressionJson(ToJson(data));
}

// The slots' retryMethod strings rely on these two names.
MOTEL_REGISTER_COMPONENT(MaxAdsManager, MOTEL_METHOD(MaxAdsManager, LoadInterstitial),
                         MOTEL_METHOD(MaxAdsManager, LoadRewardedAd));
