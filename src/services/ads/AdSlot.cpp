/*
 * Runs the load, show and reward cycle that the ad wrappers share, with texts and differences
 * supplied as rules. Load fills the wrapper's ad pointer or schedules a retry; Show passes that ad
 * to the SDK with a set of event callbacks, and closing or failing to show leads to a reload. SDK
 * events can arrive after the wrapper is gone, so callbacks test a handle to the owner before they
 * touch the slot. A rewarded ad is settled by CheckReward shortly after it closes, matched by the
 * ad's id.
 */
#include "services/ads/AdSlot.h"

#include "platform/runtime/Handle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "services/FirebaseManager.h"
#include "services/ServicesHost.h"
#include "services/ads/AdUnitIds.h"

using engine::Log;

namespace {
// An empty text is how a rule says that an event should not be logged.
void LogIfAny(const std::string& line) {
    if (!line.empty()) Log::Info(line);
}
}  // namespace

AdSlot::AdSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Rules rules)
    : owner_(owner), ad_(ad), retryAttempt_(retryAttempt), rules_(std::move(rules)) {}

// A missing SDK or an empty unit id ends here without scheduling a retry, so that ad kind stays
// off until Load is called again.
void AdSlot::Load(AdNetwork* sdk, const std::string& unitId) {
    if (!sdk || unitId.empty()) return;
    // Drops the old ad at once, so it cannot be shown while its replacement loads or if that load
    // fails.
    if (rules_.forgetAdBeforeLoad) ad_ = nullptr;
    engine::Handle<engine::Component> owner(&owner_);
    // The slot lives as long as its wrapper, so the handle guards `this` too.
    sdk->Load(rules_.kind, unitId, [this, owner](const AdNetwork::LoadResult& r) {
        if (!owner.Get()) return;
        if (!r.ad) {
            // Counted before the delay is worked out, so the first failure waits 2^1 = 2 s, the
            // second 4 s, and from the seventh on 128 s.
            retryAttempt_ += 1;
            if (rules_.loadFailed) LogIfAny(rules_.loadFailed(r));
            // Calls the wrapper's method and not Load, so the wrapper's own conditions are tested
            // again at that time.
            owner_.Invoke(rules_.retryMethod, AdUnitIds::RetryDelay(retryAttempt_));
            return;
        }
        Log::Info(rules_.loaded);
        if (rules_.resetRetriesOnLoad) retryAttempt_ = 0;
        ad_ = r.ad;
        if (rules_.onLoaded) rules_.onLoaded();
    });
}

// The opened event carries its own copy of the text and needs no owner. The paid event reads the
// rules from the slot and therefore tests the handle first.
AdSlot::AdNetwork::ShowEvents AdSlot::BaseEvents() const {
    engine::Handle<engine::Component> owner(&owner_);
    AdNetwork::ShowEvents events;
    if (!rules_.opened.empty()) events.opened = [line = rules_.opened] { Log::Info(line); };
    events.paid = [this, owner](const AdNetwork::Paid& p) {
        if (owner.Get() && rules_.paid) rules_.paid(p);
    };
    return events;
}

// ---------------- interstitial ----------------

InterstitialSlot::InterstitialSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Rules rules,
                                   bool reportCloseFirst)
    : AdSlot(owner, ad, retryAttempt, std::move(rules)), reportCloseFirst_(reportCloseFirst) {}

void InterstitialSlot::Show(AdNetwork* sdk) {
    engine::Handle<engine::Component> owner(&owner_);
    AdNetwork::ShowEvents events = BaseEvents();
    // What runs after the wrapper is gone is captured by value.
    events.closed = [this, owner, line = rules_.closed, reportFirst = reportCloseFirst_] {
        AdsMediationManager* ads = AdsMediationManager::instance;
        if (reportFirst && ads) ads->OnInterstitialClosed();
        Log::Info(line);
        if (owner.Get())
            rules_.reload();
        else if (!reportFirst)
            return;
        if (!ads) return;
        if (!reportFirst) ads->OnInterstitialClosed();
        if (ads->sessionFirstInterstitial) {
            if (FirebaseManager::instance) FirebaseManager::instance->CallFirebasEvent("Usr_Af_FrstInter");
            // Cleared on the first close even if no event could be sent, so later closes do not
            // count as the first. A failed show leaves it set.
            ads->sessionFirstInterstitial = false;
        }
    };
    events.failedToShow = [this, owner, line = rules_.failedToShow](const std::string& error) {
        Log::Info(line + error);
        if (owner.Get()) rules_.reload();
    };
    sdk->Show(ad_, std::move(events));
    if (AdsMediationManager::instance && AdsMediationManager::instance->sessionFirstInterstitial &&
        FirebaseManager::instance)
        FirebaseManager::instance->CallFirebasEvent("Usr_BF_FrstInter");
}

// ---------------- rewarded ----------------

RewardedSlot::RewardedSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Bookkeeping books,
                           Rules rules, RewardRules rewardRules)
    : AdSlot(owner, ad, retryAttempt, std::move(rules)), books_(books), rewardRules_(std::move(rewardRules)) {}

// A non-null readySdk promises that an ad is loaded, since ad_->id is read below without a test.
void RewardedSlot::Show(AdNetwork* readySdk, Response success, Response failure) {
    if (!readySdk) {
        if (failure) failure(rewardRules_.notReady);
        return;
    }
    books_.success = std::move(success);
    books_.failure = std::move(failure);
    // A reward reported for an earlier ad must not pay this one.
    books_.rewardReceived = false;
    // The id is kept instead of the ad, because a reload can replace ad_ before the last events of
    // this showing arrive.
    long long adId = ad_->id;
    shownId_ = adId;
    engine::Handle<engine::Component> owner(&owner_);
    AdNetwork::ShowEvents events = BaseEvents();
    events.rewarded = [this, owner, adId, line = rewardRules_.rewardArrived] {
        LogIfAny(line);
        // Once the showing is settled or another has begun, shownId_ differs and a late reward is
        // ignored.
        if (owner.Get() && shownId_ == adId) books_.rewardReceived = true;
    };
    events.closed = [this, owner, adId, line = rules_.closed] {
        Log::Info(line);
        if (!owner.Get()) return;
        if (rewardRules_.reloadOnClose) rules_.reload();
        // The outcome is not decided here, because the SDK may report the reward just after the
        // close.
        owner_.StartRoutine(CheckReward(adId));
    };
    events.failedToShow = [this, owner, line = rules_.failedToShow](const std::string& error) {
        Log::Info(line + error);
        if (!owner.Get()) return;
        // The callbacks are moved out and the fields cleared before the call, so a callback that
        // starts another showing can store its own pair without losing it.
        auto failed = std::move(books_.failure);
        books_.success = nullptr;
        books_.failure = nullptr;
        shownId_ = 0;
        if (failed) failed(rewardRules_.showFailed);
        rules_.reload();
    };
    readySdk->Show(ad_, std::move(events));
}

// Settles one showing after a 0.1 s wait for a late reward, calling either success or failure and
// not both.
engine::Routine RewardedSlot::CheckReward(long long adId) {
    co_await engine::WaitSeconds{0.1f};
    LogIfAny(rewardRules_.checking);
    // Another showing has started during the wait, or this one is already settled; the stored
    // callbacks are then not this routine's to call.
    if (shownId_ != adId) co_return;
    shownId_ = 0;
    auto success = std::move(books_.success);
    auto failure = std::move(books_.failure);
    books_.success = nullptr;
    books_.failure = nullptr;
    bool earned = books_.rewardReceived;
    books_.rewardReceived = false;
    if (earned) {
        // The rule picks whether the ads countdown restarts before or after the success callback;
        // exactly one of the two calls runs.
        if (rewardRules_.resetTimerBeforeSuccess) ServicesHost::Get().ResetAdsTimer();
        if (success) success(rewardRules_.earned);
        if (!rewardRules_.resetTimerBeforeSuccess) ServicesHost::Get().ResetAdsTimer();
        if (AdsMediationManager::instance) AdsMediationManager::instance->OnRVWatchSuccess();
    } else if (failure) {
        // The caller hears once that no reward came, so nothing waits for ever.
        failure("Reward Failed!");
    }
    // Wrappers that did not reload at the close do it now, after the outcome has been reported.
    if (!rewardRules_.reloadOnClose) rules_.reload();
}
