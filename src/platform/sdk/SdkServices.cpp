/*
 * Owns the simulated services and drives them from one per-frame call, PumpEvents. It ticks the ad
 * networks, derives input blocking and the ad pause from what is showing, ticks analytics and
 * push, then runs the posted answers that have come due. Post only queues; the queue is emptied
 * nowhere else, so no answer runs unless the runtime pumps this system.
 */
#include "platform/sdk/SdkServices.h"

#include "platform/input/Input.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/PurchaseService.h"
#include "platform/sdk/PushService.h"
#include "platform/sdk/RemoteConfigService.h"

namespace engine::sdk {

namespace {
SdkServices* installed = nullptr;
}

SdkServices::SdkServices(Runtime& runtime) : runtime_(runtime) {
    // Loaded before any service is built, since each one receives this object and can reach the
    // settings through it.
    settings_.Load(runtime.AssetsRoot(), App::PersistentDataPath(), App::IsHeadless());
    consent_ = std::make_unique<ConsentForm>(*this);
    analytics_ = std::make_unique<Analytics>(*this);
    remoteConfig_ = std::make_unique<RemoteConfigService>(*this);
    push_ = std::make_unique<PushService>(*this);
    purchases_ = std::make_unique<PurchaseService>(*this);
    networks_.push_back(std::make_unique<AdNetwork>(*this, AdNetwork::Look::First));
    networks_.push_back(std::make_unique<AdNetwork>(*this, AdNetwork::Look::Second));
    runtime_.AddSystem(this);
    if (installed)
        Log::Error("A second set of service stand-ins was made; the first stays installed");
    else
        installed = this;
}

SdkServices::~SdkServices() {
    // No later PumpEvents will clear a block left by an open ad or dialog, so it is lifted here.
    input::Input::SetGameInputBlocked(false);
    runtime_.RemoveSystem(this);
    if (installed == this) installed = nullptr;
}

SdkServices* SdkServices::Instance() { return installed; }

// Unscaled, so the zero time scale during an ad does not hold back pending answers.
double SdkServices::Now() const { return runtime_.time().unscaledTime; }

void SdkServices::Post(float delaySeconds, std::function<void()> answer) {
    pending_.push_back({Now() + delaySeconds, runtime_.time().frameCount, std::move(answer)});
}

void SdkServices::SetOfflineSimulated(bool offline) {
    offlineSimulated_ = offline;
    Log::Info(offline ? "Network: simulated offline (F10 again to reconnect)" : "Network: simulated offline ended");
}

void SdkServices::SetFullScreenAd(bool showing) {
    // PumpEvents calls this each frame; only a change may pass, or the saved time scale would be
    // overwritten with the ad's 0.
    if (showing == fullScreenAd_) return;
    fullScreenAd_ = showing;
    // On a phone a full-screen ad is another app's screen: the game goes to the background
    // (it saves) and its clock stands still until the ad closes.
    if (showing) {
        timeScaleBeforeAd_ = runtime_.time().timeScale;
        runtime_.time().timeScale = 0;
        runtime_.SendApplicationPause(true);
    } else {
        // A time scale set by other code during the ad is kept; only one still at 0 is restored.
        if (runtime_.time().timeScale == 0) runtime_.time().timeScale = timeScaleBeforeAd_;
        runtime_.SendApplicationPause(false);
    }
}

void SdkServices::PumpEvents() {
    if (input::Input::GetKeyDown(input::KeyCode::F10)) SetOfflineSimulated(!offlineSimulated_);
    for (auto& network : networks_) network->Tick();
    bool adShowing = false;
    for (auto& network : networks_) adShowing = adShowing || network->showing();
    input::Input::SetGameInputBlocked(adShowing || consent_->FormShowing() || push_->DialogShowing() ||
                                      purchases_->ConfirmShowing());
    SetFullScreenAd(adShowing);
    analytics_->Tick();
    push_->Tick();
    // Answers may post more answers; those wait for a later frame.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The frame test holds back even a zero delay: posted in frame 10, it runs in frame 11 at
        // the earliest.
        if (it->due <= Now() && it->postedFrame < runtime_.time().frameCount) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the scan because an answer that calls Post grows pending_, which would invalidate
    // the iterator. Answers due together run in posting order, not by due time.
    for (Pending& p : due) p.answer();
}

}  // namespace engine::sdk
