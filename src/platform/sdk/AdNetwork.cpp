/*
 * Imitates an ad SDK with settings, delayed answers and two overlays in place of real ads. Load
 * hands out a single-use ad; Show spends it and keeps it in current_, with the caller's callbacks
 * in events_ and the start time in shownAt_. Tick then drives the countdown from that time and has
 * to keep running while the ad is open, since it is what reveals the Close button. Finish ends the
 * showing and clears the shared state. Results go out through services_.Post, so the caller's code
 * does not run inside the call that caused them.
 */
#include "platform/sdk/AdNetwork.h"

#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/sdk/SdkServices.h"

namespace engine::sdk {

namespace {
constexpr double kInterstitialCloseAfter = 2;
constexpr double kRewardAfter = 5;
constexpr int kNetworkErrorCode = 2;
const char* const kOverlayTemplate = "templates/AdOverlay.json";
const char* const kBannerTemplate = "templates/AdBanner.json";

const char* KindName(AdNetwork::Kind kind) {
    switch (kind) {
        case AdNetwork::Kind::Interstitial: return "INTER";
        case AdNetwork::Kind::Rewarded: return "REWARDED";
        case AdNetwork::Kind::Banner: return "BANNER";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new Kind is left out.
    return "";
}
}  // namespace

AdNetwork::AdNetwork(SdkServices& services, Look look)
    : services_(services), look_(look), name_(look == Look::First ? "Test Network A" : "Test Network B") {}

// A key with this network's prefix wins over the shared key, and the fallback comes last. For the
// first look, "adFill" is sought as "firstNetwork.adFill", then as "adFill", so a test can script
// one network apart from the other.
std::string AdNetwork::Setting(const std::string& key, const std::string& fallback) const {
    const std::string prefix = look_ == Look::First ? "firstNetwork." : "secondNetwork.";
    return services_.settings().String(prefix + key, services_.settings().String(key, fallback));
}

double AdNetwork::Number(const std::string& key, double fallback) const {
    const std::string prefix = look_ == Look::First ? "firstNetwork." : "secondNetwork.";
    return services_.settings().Number(prefix + key, services_.settings().Number(key, fallback));
}

// The flag turns true only when the delay has passed; a Load made before that answers with error
// 1. The posted lambda holds `this`, so the network has to outlive the pending answer.
void AdNetwork::Initialize(std::function<void()> done) {
    ++initializeCalls;
    initializing_ = true;
    services_.Post(static_cast<float>(Number("adInitSeconds", 0.5)), [this, done] {
        initialized_ = true;
        initializing_ = false;
        if (done) done();
    });
}

// The outcome is settled at the call and only its delivery is delayed: a setting changed, or an
// initialisation finished, during the wait does not alter it. The checks run in order, so an
// uninitialised network reports that even when offline.
void AdNetwork::Load(Kind kind, const std::string& unitId, std::function<void(const LoadResult&)> done) {
    ++loadCalls;
    const std::string fill = Setting("adFill", "fill");
    const int errorCode = static_cast<int>(Number("adErrorCode", 3));
    LoadResult result;
    if (!initialized_) {
        result.errorCode = 1;
        result.message = "the SDK is not initialised";
    } else if (services_.offlineSimulated()) {
        result.errorCode = kNetworkErrorCode;
        result.message = "load failed (test): no network";
    } else if (fill == "error") {
        result.errorCode = errorCode;
        result.message = "load failed (test), code " + std::to_string(errorCode);
    } else if (fill == "fill") {
        auto ad = std::make_shared<Ad>();
        ad->id = nextId_++;
        ad->kind = kind;
        ad->unitId = unitId;
        ad->responseId = "test-response-" + std::to_string(ad->id);
        result.ad = ad;
    }
    // Any other "adFill" value gets here with no ad and code 0, which the caller reads as no fill.
    services_.Post(static_cast<float>(Number("adLoadSeconds", 1)), [done, result] {
        if (done) done(result);
    });
}

bool AdNetwork::CanShow(const AdPtr& ad) const { return ad && !ad->used && initialized_ && !overlay_.IsOpen(); }

void AdNetwork::Show(const AdPtr& ad, ShowEvents events) {
    if (!CanShow(ad)) {
        auto failed = events.failedToShow;
        services_.Post(0, [failed] {
            if (failed) failed("the ad cannot show (used, not loaded, or another on screen)");
        });
        return;
    }
    if (services_.offlineSimulated()) {
        // A loaded ad still fetches its creative when it shows: offline it fails, as on a device.
        auto failed = events.failedToShow;
        services_.Post(0, [failed] {
            if (failed) failed("the ad cannot show: no network");
        });
        return;
    }
    // Spent before the overlay opens, so an ad whose overlay fails to open cannot be tried again.
    // The refusals above leave the ad as it was.
    ad->used = true;
    if (!overlay_.Open(kOverlayTemplate)) {
        auto failed = events.failedToShow;
        services_.Post(0, [failed] {
            if (failed) failed("the ad's screen could not be made");
        });
        return;
    }
    current_ = ad;
    events_ = std::move(events);
    shownAt_ = services_.Now();
    rewardGiven_ = false;
    // The two networks look different: a blue and an orange test ad.
    if (look_ == Look::First)
        overlay_.SetColor("Panel", 0.10f, 0.22f, 0.45f, 0.97f);
    else
        overlay_.SetColor("Panel", 0.55f, 0.28f, 0.05f, 0.97f);
    bool rewarded = ad->kind == Kind::Rewarded;
    overlay_.SetText("Panel/Network", name_);
    overlay_.SetText("Panel/Title", rewarded ? "Rewarded video (test)" : "Interstitial ad (test)");
    overlay_.Show("Panel/CloseButton", false);
    overlay_.Show("Panel/SkipButton", rewarded);
    overlay_.OnClick("Panel/CloseButton", [this] { Finish(false); });
    overlay_.OnClick("Panel/SkipButton", [this] { Finish(true); });
    // Writes the first countdown text at once ("Reward in 5 s" for a rewarded ad). It has to
    // follow the lines that set current_, shownAt_ and rewardGiven_, because Tick reads all three.
    Tick();
    // Copied out of events_, because Finish may empty it before the posted call runs.
    auto opened = events_.opened;
    auto paid = events_.paid;
    Paid value = MakePaid(*ad);
    services_.Post(0, [opened, paid, value] {
        if (opened) opened();
        if (paid) paid(value);
    });
}

void AdNetwork::Tick() {
    if (!overlay_.IsOpen() || !current_) return;
    double elapsed = services_.Now() - shownAt_;
    if (current_->kind == Kind::Rewarded) {
        // rewardGiven_ lets this branch run once per showing, although Tick keeps coming after the
        // five seconds are over.
        if (!rewardGiven_ && elapsed >= kRewardAfter) {
            rewardGiven_ = true;
            overlay_.Show("Panel/SkipButton", false);
            overlay_.Show("Panel/CloseButton", true);
            overlay_.SetText("Panel/Countdown", "Reward earned");
            // A negative setting pays the reward now; zero or more leaves it to Finish. Both
            // places test the same setting, so one of them pays.
            if (Number("rewardAfterCloseSeconds", -1) < 0) {
                auto rewarded = events_.rewarded;
                services_.Post(0, [rewarded] {
                    if (rewarded) rewarded();
                });
            }
        } else if (!rewardGiven_) {
            // Rounded up so the text does not reach 0 while time is left: at 1.2 s elapsed, 3.8 s
            // remain and it reads "Reward in 4 s".
            int left = static_cast<int>(std::ceil(kRewardAfter - elapsed));
            overlay_.SetText("Panel/Countdown", "Reward in " + std::to_string(left) + " s");
        }
    } else {
        bool closable = elapsed >= kInterstitialCloseAfter;
        overlay_.Show("Panel/CloseButton", closable);
        int left = static_cast<int>(std::ceil(kInterstitialCloseAfter - elapsed));
        overlay_.SetText("Panel/Countdown", closable ? "" : "Close in " + std::to_string(left) + " s");
    }
}

// `skipped` is true from the Skip button, which is offered only until the reward is earned. The
// overlay check makes a second click harmless.
void AdNetwork::Finish(bool skipped) {
    if (!overlay_.IsOpen()) return;
    overlay_.Close();
    // The callbacks move to a local first, so they outlive the reset and a new Show can fill
    // events_ again.
    ShowEvents events = std::move(events_);
    events_ = {};
    current_ = nullptr;
    services_.Post(0, [closed = events.closed] {
        if (closed) closed();
    });
    double late = Number("rewardAfterCloseSeconds", -1);
    // The late reward needs a full watch and a setting of zero or more: with 3, it is posted three
    // seconds after the close.
    if (!skipped && rewardGiven_ && late >= 0)
        services_.Post(static_cast<float>(late), [rewarded = events.rewarded] {
            if (rewarded) rewarded();
        });
}

// A banner skips Load, so it does not raise loadCalls. When it is refused, `paid` is not called.
void AdNetwork::ShowBanner(const std::string& unitId, std::function<void(const Paid&)> paid) {
    // A banner loads as the other ads do: no fill, an error or no network leave the strip away.
    if (!initialized_ || services_.offlineSimulated() || Setting("adFill", "fill") != "fill") return;
    if (!banner_.Open(kBannerTemplate)) return;
    if (look_ == Look::First)
        banner_.SetColor("Strip", 0.10f, 0.22f, 0.45f, 1);
    else
        banner_.SetColor("Strip", 0, 0, 0, 1);
    banner_.SetText("Strip/Label", "Banner ad (test) - " + name_);
    // A temporary ad that only feeds MakePaid. Its id stays 0, so the creative id reads
    // "test-creative-0".
    Ad ad;
    ad.kind = Kind::Banner;
    ad.unitId = unitId;
    ad.responseId = "test-banner";
    Paid value = MakePaid(ad);
    services_.Post(0.5f, [paid, value] {
        if (paid) paid(value);
    });
}

void AdNetwork::HideBanner() { banner_.Close(); }

void AdNetwork::ShowMediationDebugger() {
    ++debuggerOpens;
    Log::Info(name_ + ": mediation debugger opened");
}

// Micros are millionths of the currency unit: 12500 is 0.0125 USD for one impression, an eCPM of
// 12.50; 7500 gives 7.50 and 350 gives 0.35.
AdNetwork::Paid AdNetwork::MakePaid(const Ad& ad) const {
    Paid p;
    // A fake eCPM: a rewarded impression pays more than an interstitial, a banner least.
    p.valueMicros = ad.kind == Kind::Rewarded ? 12500 : ad.kind == Kind::Interstitial ? 7500 : 350;
    p.networkName = name_;
    p.format = KindName(ad.kind);
    p.unitId = ad.unitId;
    p.placement = "";
    p.creativeId = "test-creative-" + std::to_string(ad.id);
    p.responseId = ad.responseId;
    p.adapterClass = look_ == Look::First ? "TestAdapterA" : "TestAdapterB";
    return p;
}

}  // namespace engine::sdk
