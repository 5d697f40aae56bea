#pragma once
// What core tells the floors above it: the HUD's saving notice and ads countdown, a sign-in that
// runs the menu start-up again, and (through the services' part) fixed texts in the player's
// language. The game installs one host for both; with none installed the calls do nothing.
#include <string>

#include "services/ServicesHost.h"

class CoreHost : public ServicesHost {
public:
    // `type`: GameController::SavingMsgType.
    virtual void EnableSavingProgressNotification(bool /*show*/) {}
    virtual void UpdateSavingProgressText(const std::string& /*message*/, int /*type*/) {}
    // The HUD's interstitial countdown; -1 hides it.
    virtual void UpdateAdsTimer(int /*seconds*/) {}
    // The save services' sign-in button was pressed.
    virtual void OnSignInRequested() {}

    // The installed host, else one that does nothing.
    static CoreHost& Get();
    // Also installs it as the services' host; nullptr goes back to the do-nothing hosts.
    static void Install(CoreHost* host);
};
