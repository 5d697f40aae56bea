#pragma once
// One ad kind of one network wrapper: loading with retries after 2^min(attempts, 7) s, showing,
// and for rewarded ads the reward bookkeeping. The wrapper keeps the fields (the ad manager and
// the tests read them by name); its slot works on them under the wrapper's own rules, so the
// two networks share one load/show path and differ only in what the rules say.
#include <functional>
#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/AdNetwork.h"
#include "services/ads/AdsMediationManager.h"

class AdSlot {
public:
    using AdNetwork = engine::sdk::AdNetwork;

    // Texts are debug-log lines; an empty one is not logged.
    struct Rules {
        AdNetwork::Kind kind = AdNetwork::Kind::Interstitial;
        // The wrapper's registered method the delayed retry runs by name.
        std::string retryMethod;
        // Forget the current ad while its replacement loads.
        bool forgetAdBeforeLoad = false;
        // A loaded ad restarts the retry delays from 2 s.
        bool resetRetriesOnLoad = false;
        std::string loaded;
        std::function<std::string(const AdNetwork::LoadResult&)> loadFailed;
        // Runs after a loaded ad is stored.
        std::function<void()> onLoaded;
        std::string opened;
        std::string closed;
        // Followed by the SDK's error.
        std::string failedToShow;
        // The wrapper's request for the next ad; called only while the wrapper lives.
        std::function<void()> reload;
        std::function<void(const AdNetwork::Paid&)> paid;
    };

    AdSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Rules rules);
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    void Load(AdNetwork* sdk, const std::string& unitId);
    bool CanShow(const AdNetwork* sdk) const { return sdk && ad_ && sdk->CanShow(ad_); }

protected:
    // The opened and paid events every shown ad has.
    AdNetwork::ShowEvents BaseEvents() const;

    engine::Component& owner_;
    AdNetwork::AdPtr& ad_;
    int& retryAttempt_;
    Rules rules_;
};

class InterstitialSlot : public AdSlot {
public:
    // reportCloseFirst: the ad manager hears of the close before the next ad is requested.
    InterstitialSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Rules rules,
                     bool reportCloseFirst);
    // The caller has checked that the ad can show.
    void Show(AdNetwork* sdk);

private:
    bool reportCloseFirst_;
};

class RewardedSlot : public AdSlot {
public:
    using Response = AdsMediationManager::RewardedVieoResponse;

    struct RewardRules {
        // Texts for the caller's callbacks.
        std::string notReady;
        std::string showFailed;
        std::string earned;
        // Debug-log lines; empty ones are not logged.
        std::string rewardArrived;
        std::string checking;
        // The ads timer is reset before the success callback runs, not after.
        bool resetTimerBeforeSuccess = false;
        // The next ad is requested when the ad closes, not after the reward check.
        bool reloadOnClose = false;
    };

    struct Bookkeeping {
        bool& rewardReceived;
        Response& success;
        Response& failure;
    };

    RewardedSlot(engine::Component& owner, AdNetwork::AdPtr& ad, int& retryAttempt, Bookkeeping books, Rules rules,
                 RewardRules rewardRules);
    // readySdk: the SDK when its rewarded ad can show, else null (the failure hears notReady).
    void Show(AdNetwork* readySdk, Response success, Response failure);

private:
    engine::Routine CheckReward(long long adId);

    Bookkeeping books_;
    RewardRules rewardRules_;
    // The rewarded ad on screen: a reward is paid only to the ad it came with.
    long long shownId_ = 0;
};
