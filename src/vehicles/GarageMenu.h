#pragma once
// What the garage asks of the menu above it: open the garage panel, leave it for the main panel,
// show the counters again after a purchase. The main menu installs itself (GarageMenu::Get()).
#include <string>

#include "platform/runtime/Installed.h"

class GarageMenu : public Installed<GarageMenu> {
public:
    virtual ~GarageMenu() = default;
    virtual void OpenGaragePanel() {}
    virtual void ShowMainPanel() {}
    virtual void RefreshCounters() {}
    // The garage's own panel, hidden while a test drive runs.
    virtual void ShowVehicleSelection(bool /*shown*/) {}
    // A short message in the menu's response box (localized there).
    virtual void ShowResponse(const std::string& /*message*/) {}
};
