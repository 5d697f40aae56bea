#pragma once
// What the services need from the game above them: the loading screen, the values the remote
// configuration hands over and the versions the update check reads, the ads countdown, whether
// the menu shows, the remove-ads offer, the promo boards' hover text and localized texts. The game installs its host;
// with none installed every call does nothing and every question gets the answer of a game that
// has not started.
#include <string>

#include "platform/runtime/Installed.h"

namespace engine::ui {
class Text;
}

// The game values the remote configuration sets, checked and clamped already.
struct RemoteGameValues {
    int adsTimer = 180;
    int interstitialDelay = 100;
    int deliveryMode = 0;
    int theftPercent = 5;
    int minimumTheftAmount = 50;
    bool rewardDelivered = false;
    std::string requiredVersion;
    std::string latestVersion;
    std::string customNotification;
};

class ServicesHost : public Installed<ServicesHost> {
public:
    virtual ~ServicesHost() = default;

    virtual void EnableLoadingScreen(bool /*enable*/, const std::string& /*message*/) {}
    // The remote configuration has chosen the ad mediation.
    virtual void OnRemoteMediationApplied() {}
    // `defaults`: the configuration failed and these are the fallback values; theft, reward and
    // update message stay as they were then.
    virtual void ApplyRemoteGameValues(const RemoteGameValues& /*values*/, bool /*defaults*/) {}
    // "" while the remote configuration has not told them yet.
    virtual std::string RequiredVersion() const { return ""; }
    virtual std::string LatestVersion() const { return ""; }
    // Minimum seconds between interstitials.
    virtual float InterstitialDelay() const { return 100.0f; }
    // A rewarded video was watched: the in-game interstitial countdown starts again.
    virtual void ResetAdsTimer() {}
    virtual bool IsMenuShowing() const { return false; }
    // The crosshair's warning text for an in-world board, with the interact button.
    virtual void ShowHoverNotice(const std::string& /*text*/) {}
    // Shows `source` on `text` in the player's language where the text is localized.
    virtual void ShowLocalizedText(engine::ui::Text& text, const std::string& source);

    // Enough interstitials were shown: the shop's remove-ads offer.
    virtual void ShowRemoveAdsOffer() {}
};
