#pragma once
// The delivery countdown panel as the delivery schedule sees it; the panel installs itself
// (DeliveryCountdownPanel::Get()). Without one nothing shows and a skip step costs 0 blitz.
#include <string>

#include "platform/runtime/Installed.h"

class DeliveryCountdownPanel : public Installed<DeliveryCountdownPanel> {
public:
    virtual ~DeliveryCountdownPanel() = default;
    // The blitz price of one step of a skip, as the panel was set up.
    virtual int SkipBlitzStep() const { return 0; }
    virtual void UpdateDeliveryTimer(const std::string& msg) {}
    // The seconds left, as "Delivery Arrives In: mm:ss".
    virtual void UpdateDeliveryTimer(float timer) {}
    virtual void UpdateBlitzCounter(int blitzCount) {}
    // The skip buttons (blitz and video) while a countdown can still be shortened.
    virtual void UpdateFastDeliveryBtns(bool enable) {}
    virtual void EnableDeliveryCounterPanel(bool enable) {}
};
