#pragma once
// The single entry point for ads: consent, the start-up of the two network wrappers in the
// order the "mediation" value gives, interstitial pacing, rewarded videos with a cooldown, the
// banner, the remove-ads offer after counted interstitial closes, and switching ads off.
// Mediation 0 makes the second network primary; any other value the first.
#include <functional>
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "services/ads/PluginInitializationStatus.h"

namespace engine::sdk {
class ConsentForm;
}
class AdMobController;
class MaxAdsManager;

class AdsMediationManager : public engine::Component {
public:
    // The rewarded-video callback taking the message meant for the player.
    using RewardedVieoResponse = std::function<void(const std::string&)>;
    enum class ConsentFetchStatus { Waiting = 0, Fetching = 1, Fetched = 2, Failed = 3 };

    bool isAdsRemoved = false;
    // Scene value: whether the first network shows a banner.
    bool displayAdmobBanner = true;
    MOTEL_FIELDS(AdsMediationManager, FIELD(displayAdmobBanner))
    static AdsMediationManager* instance;
    AdMobController* admobAds = nullptr;
    MaxAdsManager* maxAds = nullptr;
    PluginInitializationStatus initializationStatus = PluginInitializationStatus::Loading;
    int mediationToUse = -1;
    // Seconds before another interstitial may show.
    float interAdDelayTimer = 100;
    // Counted closes left until the remove-ads offer.
    int interstitialSuccessCounter = 1;
    bool sessionFirstInterstitial = true;
    int rvWatchCount = 0;
    // Rewarded-video cooldown left, seconds; 0 when none.
    float rvCoolDownTimer = 0;
    ConsentFetchStatus consentStatus = ConsentFetchStatus::Waiting;
    // One-second guard against a second close report.
    bool adCounterUpdating = false;

    // Stores the mediation value; starts consent and the networks when not yet under way.
    void InitializeMediationAds(int mediation);
    // Both wrappers report initialised.
    bool IsAdsInitialized() const;
    bool CanShowInterstitial() const;
    // A paced interstitial, falling back to the first network under mediation 0.
    void ShowInterstitial();
    // A rewarded video from the primary network; `failure` hears why when none shows.
    void ShowRewardedVideo(RewardedVieoResponse success, RewardedVieoResponse failure);
    void OnRVWatchSuccess();
    void OnInterstitialClosed();
    void ResetAdUpdating() { adCounterUpdating = false; }
    void RetryConsentRequest();
    void DisplayBanner();
    void RemoveBannerAd();
    void OnRemoveAds();
    // The cooldown left as "mm:ss".
    std::string GetCoolDownTime() const;
    bool GetInitializationResponse() const { return initializationStatus != PluginInitializationStatus::Loading; }
    // The primary network's interstitial, ignoring pacing and removal.
    void ShowTestInterstitial();
    // The network start-up routine has been started in this process.
    bool adsStartupStarted() const { return startupStarted_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckForConsent();
    // The consent check with its exception caught and logged.
    void CheckForConsentGuarded();
    void StartAdsOnce();
    engine::Routine InitializeAds();
    engine::sdk::ConsentForm* Consent() const;
    bool startupStarted_ = false;
};
