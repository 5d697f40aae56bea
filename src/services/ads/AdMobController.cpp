/*
 * Connects the first ad network to two ad slots, a banner and the attribution wrapper.
 * InitializeAds starts the SDK, and its completion in OnInitialized requests the first ads; from
 * then on the slots reload themselves through the request methods named in their rules. Update
 * counts down the age of the loaded interstitial and asks for a new one when it runs out. The
 * slots work directly on this component's public fields, so the ad pointers, retry counts and
 * reward callbacks seen here are the slots' live state.
 */
#include "services/ads/AdMobController.h"

#include <cstdio>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SdkServices.h"
#include "services/TenjinManager.h"
#include "services/ads/AdUnitIds.h"

using engine::Log;
using engine::sdk::AdNetwork;

namespace {
// Seconds; a successful load sets the countdown to this value and Update takes it down.
constexpr float kInterstitialLifetime = 180;
}

// The ordered JSON type keeps the keys in the order they are inserted; the plain one would sort
// them by name. The order of these assignments is therefore the order in the output.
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

// Looked up on each use rather than kept, and null when no SDK services are installed, so callers
// have to handle null.
AdNetwork* AdMobController::Sdk() const {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->network(0) : nullptr;
}

// Has two phases. The first call only starts the SDK, and the loading follows in OnInitialized. A
// call after that loads the ads if they were not requested yet, and requests the banner whenever
// loadBanner is true.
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
        // Both fields are set before Initialize, so OnInitialized finds them even if the SDK
        // answers during the call itself.
        loadBannerMust = loadBanner;
        initializing_ = true;
        // The SDK may answer after this component is gone; the handle then yields null and the
        // answer is dropped.
        engine::Handle<AdMobController> self(this);
        sdk->Initialize([self] {
            if (AdMobController* c = self.Get()) c->OnInitialized();
        });
        return;
    }
    // The flag limits this to the first request, since a slot keeps itself filled afterwards by
    // reloading and retrying.
    if (loadAds && !initiallyAdsLoaded) {
        initiallyAdsLoaded = true;
        RequestAndLoadRewardedAd();
        RequestAndLoadInterstitialAd();
    }
    if (loadBanner) RequestBannerAd();
}

// isInitialized has to be true before ads can show, because both readiness checks test it first.
// Marking the ads as loaded here keeps a later InitializeAds from requesting them a second time.
void AdMobController::OnInitialized() {
    initializing_ = false;
    Log::Info("Adapter: TestAdapterA, Status: Ready");
    isInitialized = true;
    if (loadBannerMust) RequestBannerAd();
    initiallyAdsLoaded = true;
    RequestAndLoadRewardedAd();
    RequestAndLoadInterstitialAd();
}

// Zero or less means that no countdown is running, which is the state before the first load and
// after an expiry. Only a successful load starts it again, so a failed replacement is left to the
// slot's own retry and not requested anew on each frame.
void AdMobController::Update() {
    if (!isInitialized || interstitialLoadTime <= 0) return;
    interstitialLoadTime -= engine::Time::deltaTime();
    if (interstitialLoadTime > 0) return;
    // A stale interstitial on screen is not pulled away; it is replaced once it closes.
    AdNetwork* sdk = Sdk();
    if (sdk && sdk->showing()) {
        // Looks again in half a second. Leaving the value at or below zero would stop the
        // countdown for good, because the first test in this method would then return.
        interstitialLoadTime = 0.5f;
        return;
    }
    RequestAndLoadInterstitialAd();
}

// ---------------- interstitial ----------------

AdMobController::AdMobController()
    : interstitial_(*this, interstitialAd, interRetryAttempt, InterstitialRules(), /*reportCloseFirst=*/false),
      rewarded_(*this, rewardedAd, rvRetryAttempt, {rvRewardReceived, rvSuccessEvent, rvFailEvent}, RewardedRules(),
                RewardTexts()) {}

// The rules are handed to the slot while this component is being constructed. Their lambdas
// capture `this` but run only later, from SDK events.
AdSlot::Rules AdMobController::InterstitialRules() {
    AdSlot::Rules r;
    r.kind = AdNetwork::Kind::Interstitial;
    // Invoked by name after a failed load, so it must stay equal to the method name registered at
    // the end of the file.
    r.retryMethod = "RequestAndLoadInterstitialAd";
    r.forgetAdBeforeLoad = true;
    r.loaded = "Interstitial ad loaded.";
    r.loadFailed = [](const AdNetwork::LoadResult& res) {
        return res.errorCode ? "Interstitial ad failed to load with error: " + res.message
                             : std::string("Interstitial ad failed to load.");
    };
    // Restarts the full 180 s for the new ad, whatever was left from the one before.
    r.onLoaded = [this] { interstitialLoadTime = kInterstitialLifetime; };
    r.opened = "Interstitial ad opened.";
    r.closed = "Interstitial ad closed.";
    r.failedToShow = "Interstitial ad failed to show with error: ";
    // Goes through the request method and not straight to the slot, so that the ads-removed test
    // is made again before each reload.
    r.reload = [this] { RequestAndLoadInterstitialAd(); };
    r.paid = [this](const AdNetwork::Paid& p) { OnPaid("Interstitial ad received a paid event.", p); };
    return r;
}

AdSlot::Rules AdMobController::RewardedRules() {
    AdSlot::Rules r;
    r.kind = AdNetwork::Kind::Rewarded;
    r.retryMethod = "RequestAndLoadRewardedAd";
    r.forgetAdBeforeLoad = true;
    r.loaded = "Rewarded ad loaded.";
    // No fill retries without a log line.
    r.loadFailed = [](const AdNetwork::LoadResult& res) {
        // A message "timeout" with code 2 is logged as "Rewarded ad failed to load with error:
        // timeout--2". Code 0 gives an empty text, which the slot does not log.
        return res.errorCode
                   ? "Rewarded ad failed to load with error: " + res.message + "--" + std::to_string(res.errorCode)
                   : std::string();
    };
    r.opened = "Rewarded ad opened.";
    r.closed = "Rewarded ad closed.";
    r.failedToShow = "Rewarded ad failed to show with error: ";
    r.reload = [this] { RequestAndLoadRewardedAd(); };
    r.paid = [this](const AdNetwork::Paid& p) { OnPaid("Rewarded ad received a paid event.", p); };
    return r;
}

// These texts, apart from the checking line, are passed to the caller's success or failure
// callback.
RewardedSlot::RewardRules AdMobController::RewardTexts() {
    RewardedSlot::RewardRules r;
    r.notReady = "Failed To Load Ad!";
    r.showFailed = "Failed To Show Ad!";
    r.earned = "Reward Earned!";
    r.checking = "Checking Reward Earned";
    return r;
}

void AdMobController::RequestAndLoadInterstitialAd() {
    Log::Info("Requesting Admob Interstitial ad.");
    // Also ends the retry chain: a retry that arrives after ads were removed returns here and
    // schedules nothing more. Without a mediation manager, ads count as not removed. Rewarded ads
    // have no such test.
    if (AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved) return;
    interstitial_.Load(Sdk(), androidInterstitialId);
}

bool AdMobController::IsInterstitialLoaded() const { return isInitialized && interstitial_.CanShow(Sdk()); }

// Does nothing when no interstitial is ready, and the caller is not told.
void AdMobController::ShowInterstitialAd() {
    if (IsInterstitialLoaded()) interstitial_.Show(Sdk());
}

// ---------------- rewarded ----------------

void AdMobController::RequestAndLoadRewardedAd() { rewarded_.Load(Sdk(), androidRewardedVideoId); }

bool AdMobController::CanShowRewaredVideo() const { return isInitialized && rewarded_.CanShow(Sdk()); }

void AdMobController::ShowRewardedAd(AdsMediationManager::RewardedVieoResponse success,
                                     AdsMediationManager::RewardedVieoResponse failure) {
    // A null SDK is how the slot learns that nothing can show; it then calls `failure` at once and
    // leaves the stored callbacks alone.
    rewarded_.Show(CanShowRewaredVideo() ? Sdk() : nullptr, std::move(success), std::move(failure));
}

// ---------------- banner and revenue ----------------

void AdMobController::RequestBannerAd() {
    bool removed = AdsMediationManager::instance && AdsMediationManager::instance->isAdsRemoved;
    AdNetwork* sdk = Sdk();
    if (androidBannerId.empty() || removed || !sdk) return;
    // Takes down the current banner first, so a repeated request replaces it.
    sdk->HideBanner();
    engine::Handle<AdMobController> self(this);
    sdk->ShowBanner(androidBannerId, [self](const AdNetwork::Paid& p) {
        if (AdMobController* c = self.Get()) c->OnPaid("Banner ad received a paid event.", p);
    });
    // Reads the state back from the SDK, because a request alone does not mean that a banner is
    // up.
    bannerShown = sdk->bannerShowing();
    if (bannerShown) Log::Info("Banner Ad Loaded");
}

void AdMobController::DisplayBanner() {
    // loadBannerMust holds what the initialising call asked for, so a game started without a
    // banner does not get one here.
    if (isInitialized && loadBannerMust) RequestBannerAd();
}

void AdMobController::RemoveBanner() {
    if (isInitialized) DestroyBannerAd();
}

void AdMobController::DestroyBannerAd() {
    if (AdNetwork* sdk = Sdk()) sdk->HideBanner();
    bannerShown = false;
}

// Shared by all three ad kinds. The log line is cut at 255 characters by the buffer, while the
// attribution record is built from the full strings. Without an attribution wrapper only the log
// line remains.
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

// The two registered methods are the ones the slots name as retryMethod.
MOTEL_REGISTER_COMPONENT(AdMobController, MOTEL_METHOD(AdMobController, RequestAndLoadInterstitialAd),
                         MOTEL_METHOD(AdMobController, RequestAndLoadRewardedAd));
