#pragma once
// The game's answer to what core and the services ask of the floors above them: the game
// manager's loading screen, settings and versions, the menu start-up, the minimap's target,
// the shop's offers, the menu, the HUD's hover text and localized texts. It is installed when the program
// starts, so both scenes find it from their first frame.
#include "core/CoreHost.h"
#include "services/ServicesHost.h"

class GameHost : public CoreHost, public ServicesHost {
public:
    void OnSignInRequested() override;
    void FollowOnMinimap(engine::GameObject* object) override;
    void CheckSpecialPkgDeliveredComplete() override;
    void EnableHolidayPackPromotionalPanel() override;
    void StartMenuStartUp(engine::Component& runner) override;

    void EnableLoadingScreen(bool enable, const std::string& message) override;
    void ApplyRemoteGameValues(const RemoteGameValues& values, bool defaults) override;
    std::string RequiredVersion() const override;
    std::string LatestVersion() const override;
    float InterstitialDelay() const override;
    void ResetAdsTimer() override;
    bool IsMenuShowing() const override;
    void ShowHoverNotice(const std::string& text) override;
    void ShowLocalizedText(engine::ui::Text& text, const std::string& source) override;
    void ShowRemoveAdsOffer() override;
};

// A fixed text goes through the localizer beside it; without one it shows the English source.
void ShowLocalized(engine::ui::Text* text, const std::string& source);
