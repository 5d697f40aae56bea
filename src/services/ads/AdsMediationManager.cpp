/*
 * Takes ads from consent to display: a consent check leads to one start-up routine that brings up
 * both wrappers in turn, and show requests are then routed by mediationToUse. Update counts down
 * two separate timers, one holding back interstitials and one rewarded videos, and the show and
 * watch methods set them again. Consent answers and retries arrive later, through a callback or a
 * delayed call by name, so startupStarted_ keeps a repeated answer from starting the networks
 * twice.
 */
#include "services/ads/AdsMediationManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/SdkServices.h"
#include "services/FirebaseManager.h"
#include "services/InternetConnectivity.h"
#include "services/ServicesHost.h"
#include "services/ads/AdMobController.h"
#include "services/ads/MaxAdsManager.h"

using engine::Log;

AdsMediationManager* AdsMediationManager::instance = nullptr;

namespace {
void Fire(const std::string& name) {
    if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent(name);
}
// Read at each use, so a changed setting takes effect at the next timer restart.
float InterDelay() { return ServicesHost::Get().InterstitialDelay(); }
}  // namespace

// A duplicate that fails to register returns before it touches any state. For the registered one
// the first interstitial is at least 100 s away, whatever InterDelay says.
void AdsMediationManager::Awake() {
    if (!RegisterSingleInstance(this, instance, true)) return;
    admobAds = GetComponent<AdMobController>();
    maxAds = GetComponent<MaxAdsManager>();
    consentStatus = ConsentFetchStatus::Waiting;
    initializationStatus = PluginInitializationStatus::Loading;
    mediationToUse = 0;
    interAdDelayTimer = 100;
    interstitialSuccessCounter = 1;
}

void AdsMediationManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

// The interstitial timer may run on below zero because only its sign is tested. The cooldown is
// clamped at 0 because GetCoolDownTime formats its value.
void AdsMediationManager::Update() {
    float dt = engine::Time::deltaTime();
    interAdDelayTimer -= dt;
    if (rvCoolDownTimer > 0) rvCoolDownTimer = std::max(0.0f, rvCoolDownTimer - dt);
}

engine::sdk::ConsentForm* AdsMediationManager::Consent() const {
    engine::sdk::SdkServices* sdk = engine::sdk::SdkServices::Instance();
    return sdk ? &sdk->consent() : nullptr;
}

// ---------------- start-up ----------------

void AdsMediationManager::InitializeMediationAds(int mediation) {
    // Stored before the status test, so a call made while consent is under way or finished still
    // changes which network later show requests use.
    mediationToUse = mediation;
    if (consentStatus != ConsentFetchStatus::Waiting && consentStatus != ConsentFetchStatus::Failed) return;
    consentStatus = ConsentFetchStatus::Fetching;
    CheckForConsentGuarded();
}

void AdsMediationManager::CheckForConsentGuarded() {
    try {
        CheckForConsent();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception occured:") + e.what());
        // Failed, not Fetching: the next start asks again instead of leaving ads off for good.
        consentStatus = ConsentFetchStatus::Failed;
    }
}

void AdsMediationManager::CheckForConsent() {
    engine::sdk::ConsentForm* consent = Consent();
    if (!consent) {
        Log::Warning("No consent service installed; ads stay off");
        consentStatus = ConsentFetchStatus::Failed;
        return;
    }
    if (consent->CanRequestAds()) {
        consentStatus = ConsentFetchStatus::Fetched;
        StartAdsOnce();
        return;
    }
    // The answer may come after this component is gone, so the callback holds a handle and stops
    // when it yields null.
    engine::Handle<AdsMediationManager> self(this);
    consent->Gather([self](const std::string& error) {
        AdsMediationManager* m = self.Get();
        if (!m) return;
        if (!error.empty()) {
            Log::Error("Failed to gather consent with error: " + error);
            // An error schedules a retry but does not end the callback: the form may still allow
            // ad requests, and then ads start now. The retry runs all the same, and StartAdsOnce
            // ignores its second start.
            m->Invoke("RetryConsentRequest", 5);
        }
        m->consentStatus = ConsentFetchStatus::Fetched;
        engine::sdk::ConsentForm* form = m->Consent();
        if (form && form->CanRequestAds()) {
            Log::Info("should Initialize Ads");
            m->StartAdsOnce();
        }
    });
}

// While offline this only reschedules itself every 5 s. Once online it calls the check directly,
// because InitializeMediationAds would turn it away with the status at Fetched.
void AdsMediationManager::RetryConsentRequest() {
    if (!InternetConnectivity::Online()) {
        Invoke("RetryConsentRequest", 5);
        return;
    }
    CheckForConsentGuarded();
}

void AdsMediationManager::StartAdsOnce() {
    // A consent retry that succeeds must not start the wrappers a second time.
    if (startupStarted_) return;
    startupStarted_ = true;
    StartRoutine(InitializeAds());
}

engine::Routine AdsMediationManager::InitializeAds() {
    Log::Info("Initializing Ads:  " + std::to_string(mediationToUse));
    if (!admobAds || !maxAds) {
        Log::Error("The ad wrappers are not beside the ad manager; no ads start");
        co_return;
    }
    if (mediationToUse == 0) {
        maxAds->InitializeAds(true);
        while (!maxAds->isInitialized) co_await engine::WaitSeconds{0.1f};
        admobAds->InitializeAds(mediationToUse == 1, displayAdmobBanner);
        while (!admobAds->isInitialized) co_await engine::WaitSeconds{0.1f};
    } else {
        admobAds->InitializeAds(mediationToUse == 1, displayAdmobBanner);
        while (!admobAds->isInitialized) co_await engine::WaitSeconds{0.1f};
        // The mediation value is read again after the wait, so a change to 0 in the meantime makes
        // this wrapper load ads too; otherwise its SDK is initialised without loading any.
        maxAds->InitializeAds(mediationToUse == 0);
        while (!maxAds->isInitialized) co_await engine::WaitSeconds{0.1f};
    }
}

bool AdsMediationManager::IsAdsInitialized() const {
    return admobAds && maxAds && admobAds->isInitialized && maxAds->isInitialized;
}

// ---------------- interstitials ----------------

bool AdsMediationManager::CanShowInterstitial() const {
    // A timer at exactly 0 counts as ready. The answer covers the primary network alone, not the
    // fallback that ShowInterstitial tries under mediation 0.
    if (isAdsRemoved || interAdDelayTimer > 0) return false;
    if (mediationToUse == 0) return maxAds && maxAds->IsInterstitialLoaded();
    return admobAds && admobAds->IsInterstitialLoaded();
}

void AdsMediationManager::ShowInterstitial() {
    if (isAdsRemoved || interAdDelayTimer > 0) return;
    Fire("AdTimeChckPsd");
    // Restarted before an ad is looked for, so a request that finds none loaded also uses up the
    // delay.
    interAdDelayTimer = InterDelay();
    if (mediationToUse == 0) {
        if (maxAds && maxAds->IsInterstitialLoaded()) {
            maxAds->ShowInterstitial();
            Fire("MaxAdAvl");
            return;
        }
        Fire("MaxAdNotAvl");
        if (admobAds && admobAds->IsInterstitialLoaded()) {
            admobAds->ShowInterstitialAd();
            Fire("AdmobAvl");
        } else {
            Fire("AdmobNotAvl");
        }
        return;
    }
    if (admobAds && admobAds->IsInterstitialLoaded()) admobAds->ShowInterstitialAd();
}

void AdsMediationManager::ShowTestInterstitial() {
    if (mediationToUse == 0) {
        if (maxAds && maxAds->IsInterstitialLoaded()) maxAds->ShowInterstitial();
    } else if (admobAds && admobAds->IsInterstitialLoaded()) {
        admobAds->ShowInterstitialAd();
    }
}

void AdsMediationManager::OnInterstitialClosed() {
    if (ServicesHost::Get().IsMenuShowing() || adCounterUpdating) return;
    adCounterUpdating = true;
    // The counter starts at 1 and goes back to 5 after an offer, so offers come at counted closes
    // 1, 6, 11 and so on. Closes over the menu, or within a second of a counted one, do not count.
    interstitialSuccessCounter -= 1;
    Invoke("ResetAdUpdating", 1);
    if (interstitialSuccessCounter <= 0 && !isAdsRemoved) {
        ServicesHost::Get().ShowRemoveAdsOffer();
        interstitialSuccessCounter = 5;
    }
}

// ---------------- rewarded videos ----------------

void AdsMediationManager::ShowRewardedVideo(RewardedVieoResponse success, RewardedVieoResponse failure) {
    if (rvCoolDownTimer > 0) {
        if (failure) failure("You Are On Cooldown Time! \n Rewarded Video Will Be Available In " + GetCoolDownTime());
        return;
    }
    if (mediationToUse != 0 && admobAds && admobAds->isInitialized && admobAds->CanShowRewaredVideo()) {
        // A rewarded video also restarts the interstitial delay, so an interstitial does not
        // follow right behind it. There is no fallback to the other network here.
        interAdDelayTimer = InterDelay();
        admobAds->ShowRewardedAd(std::move(success), std::move(failure));
        return;
    }
    if (mediationToUse == 0 && maxAds && maxAds->isInitialized && maxAds->CanShowRewardedVideo()) {
        interAdDelayTimer = InterDelay();
        maxAds->ShowRewardedAd(std::move(success), std::move(failure));
        return;
    }
    if (failure) failure("Ad Not Available!");
}

// Watches 5 and 10 send RVWatch_Grp_1 and RVWatch_Grp_2. Watch 25 sends group 5 and also starts a
// cooldown of 720 s, or 12 minutes.
void AdsMediationManager::OnRVWatchSuccess() {
    rvWatchCount += 1;
    if (rvWatchCount % 5 == 0) Fire("RVWatch_Grp_" + std::to_string(rvWatchCount / 5));
    if (rvWatchCount % 25 == 0) rvCoolDownTimer = 720;
}

std::string AdsMediationManager::GetCoolDownTime() const {
    // Fractions are dropped: 719.4 s left gives 719, shown as 11:59.
    int s = static_cast<int>(std::floor(rvCoolDownTimer));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
    return text;
}

// ---------------- banner and removal ----------------

void AdsMediationManager::DisplayBanner() {
    if (displayAdmobBanner && admobAds && admobAds->isInitialized && admobAds->loadBannerMust)
        admobAds->DisplayBanner();
}

void AdsMediationManager::RemoveBannerAd() {
    if (admobAds && admobAds->isInitialized) admobAds->RemoveBanner();
}

// Only the first call logs, but each call repeats the banner teardown, which skips a wrapper that
// is not yet initialised. Rewarded videos do not look at isAdsRemoved and stay available.
void AdsMediationManager::OnRemoveAds() {
    if (!isAdsRemoved) engine::Log::Info("Ads removed: no more interstitials or banners");
    isAdsRemoved = true;
    if (admobAds && admobAds->isInitialized) admobAds->DestroyBannerAd();
    if (maxAds && maxAds->isInitialized) maxAds->HideBanner();
}

// Invoke finds methods by these names, so renaming ResetAdUpdating or RetryConsentRequest means
// changing the strings passed to Invoke as well.
MOTEL_REGISTER_COMPONENT(AdsMediationManager, MOTEL_METHOD(AdsMediationManager, ResetAdUpdating),
                         MOTEL_METHOD(AdsMediationManager, RetryConsentRequest),
                         MOTEL_METHOD(AdsMediationManager, DisplayBanner),
                         MOTEL_METHOD(AdsMediationManager, RemoveBannerAd));
