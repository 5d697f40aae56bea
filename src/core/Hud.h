#pragma once
// What game logic asks the gameplay HUD to show: counter popups, the clock, the banner, the hover
// label, the interact button and the driving HUD's parts. The HUD installs itself (Hud::Get());
// without one every call does nothing. Callers change the data first, then ask for the display.
#include <string>

#include "core/GameController.h"
#include "core/HoverInstructionType.h"
#include "platform/runtime/Installed.h"

class Hud : public Installed<Hud> {
public:
    virtual ~Hud() = default;

    // ---- counters ----
    // Cash popup for a change of `change` (negative for spending), then the counter.
    virtual void UpdateCurrency(int change) {}
    // Blitz popup, then the counter.
    virtual void UpdateBlitz(int change) {}
    // XP popup, then the level bar and the level check. The booster flag is not read.
    virtual void UpdateXP(int gain, bool useBooster = false) {}
    virtual void UpdateLevelAndXPBar() {}
    // The open PC tab after a level-up.
    virtual void OnUpdateLevel() {}
    // Clock and weekday: `time` seconds into the day cycle, game day `day`.
    virtual void UpdateGameTime(float time, int day) {}

    // ---- saving notice and ads countdown ----
    virtual void EnableSavingProgressNotification(bool show) {}
    virtual void UpdateSavingProgressText(const std::string& msg, GameController::SavingMsgType type) {}
    // The interstitial countdown; -1 hides it.
    virtual void UpdateAdsTimer(int remaining) {}

    // ---- banner, hover label, interact button ----
    // The instruction banner, for 3 s.
    virtual void DisplayInstructions(const std::string& text) {}
    virtual void DisplayHoverObjectName(const std::string& name, bool show, HoverInstructionType type) {}
    // The interact button and its icon (0 interact, 1 an item is held).
    virtual void OnChangeInteraction(int icon, bool show) {}
    // The interact button was released (also the tap zone's quick tap).
    virtual void OnInteractBtnPressed() {}
    // The sell tool's price beside the hover label ("" clears it).
    virtual void UpdateSellingPrice(const std::string& price) {}

    // ---- panels ----
    // The computer: the PC panel, when the tutorial allows it.
    virtual void OnPressPC() {}
    // Asks the player to turn the internet on.
    virtual void OpenNoNetPanel() {}

    // ---- driving HUD ----
    virtual void EnableEngineStartBtn(bool show) {}
    virtual void EnableVehicelController(bool show) {}
    virtual void EnableDashBoard(bool show) {}
    // The on-screen steering wheel and the touch driving buttons of the chosen layout.
    virtual void ShowDrivingControlContainers(bool wheel, bool buttons) {}
    // The refill panel of a fuel pump (a second opening while open is ignored), the pump it
    // pays at, and the low-fuel panel.
    virtual void EnableFuelRefillPanel(bool open) {}
    virtual void SetCurrentFuelStation(int pump) {}
    virtual void EnableLowFuelPanel(bool show) {}
};
