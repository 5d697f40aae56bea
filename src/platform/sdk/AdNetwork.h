#pragma once
// One ad network's SDK stand-in. Initialisation answers after "adInitSeconds" (0.5), a load
// after "adLoadSeconds" (1) with an ad, no fill or an error as "adFill" says ("fill", "noFill",
// "error" with "adErrorCode"). Ads are single-use. Shown ads are full-screen overlays in the
// network's own look: an interstitial offers Close after 2 s; a rewarded ad counts down 5 s,
// rewards, then offers Close (Skip before that gives nothing). With "rewardAfterCloseSeconds"
// >= 0 the reward arrives that long after the close instead. The banner is a 320x50 strip,
// shown only when "adFill" is "fill". Simulated offline, loads fail with a network error (2),
// shows fail and no banner shows.
// Every answer reaches the caller through SdkServices, a frame or more after the call.
#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/Overlay.h"

namespace engine::sdk {

class SdkServices;

class AdNetwork {
public:
    enum class Look { First, Second };
    enum class Kind { Interstitial, Rewarded, Banner };

    // One loaded ad; it can show once.
    struct Ad {
        long long id = 0;
        Kind kind = Kind::Interstitial;
        std::string unitId;
        bool used = false;
        std::string responseId;
    };
    using AdPtr = std::shared_ptr<Ad>;

    // No ad and no error code: no fill.
    struct LoadResult {
        AdPtr ad;
        int errorCode = 0;
        std::string message;
    };

    // A paid impression, with a fake value.
    struct Paid {
        double valueMicros = 0;
        std::string currency = "USD";
        std::string precision = "ESTIMATED";
        std::string networkName;
        std::string format;
        std::string unitId;
        std::string placement;
        std::string country = "DE";
        std::string creativeId;
        std::string responseId;
        std::string adapterClass;
    };

    struct ShowEvents {
        std::function<void()> opened;
        std::function<void()> rewarded;
        std::function<void()> closed;
        std::function<void(const std::string& error)> failedToShow;
        std::function<void(const Paid&)> paid;
    };

    AdNetwork(SdkServices& services, Look look);

    void Initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }
    void Load(Kind kind, const std::string& unitId, std::function<void(const LoadResult&)> done);
    // Loaded, not used yet, and nothing else on screen.
    bool CanShow(const AdPtr& ad) const;
    void Show(const AdPtr& ad, ShowEvents events);
    bool showing() const { return overlay_.IsOpen(); }

    void ShowBanner(const std::string& unitId, std::function<void(const Paid&)> paid);
    void HideBanner();
    bool bannerShowing() const { return banner_.IsOpen(); }
    // The network's own test screen of its ad sources; the stand-in only logs that it opened.
    void ShowMediationDebugger();

    const std::string& name() const { return name_; }
    // Counts of what it did, for tests.
    int initializeCalls = 0;
    int loadCalls = 0;
    int debuggerOpens = 0;

    void Tick();

private:
    Paid MakePaid(const Ad& ad) const;
    void Finish(bool skipped);
    std::string Setting(const std::string& key, const std::string& fallback) const;
    double Number(const std::string& key, double fallback) const;

    SdkServices& services_;
    Look look_;
    std::string name_;
    bool initialized_ = false;
    bool initializing_ = false;
    long long nextId_ = 1;
    Overlay overlay_;
    Overlay banner_;
    AdPtr current_;
    ShowEvents events_;
    double shownAt_ = 0;
    bool rewardGiven_ = false;
};

}  // namespace engine::sdk
