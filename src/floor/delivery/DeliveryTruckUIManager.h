#pragma once
// The delivery countdown panel of the HUD: the time to the next truck, the two skip buttons and
// the automatic-unloading choice for the next order.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class DeliveryTruckUIManager : public engine::Component {
public:
    static DeliveryTruckUIManager* instance;

    // Scene values; the blitz button's first child holds the price text, and the timer text
    // carries a LocalizeText.
    engine::Handle<engine::GameObject> deliveryCountPanel;
    engine::Handle<engine::ui::Text> nextDeliveryTimer;
    engine::Handle<engine::ui::Button> blitzButton;
    engine::Handle<engine::ui::Button> adButton;
    engine::Handle<engine::ui::Toggle> unloadToggle;
    int BlitzAmountForSkip = 10;
    MOTEL_FIELDS(DeliveryTruckUIManager, FIELD(deliveryCountPanel), FIELD(nextDeliveryTimer), FIELD(blitzButton),
                 FIELD(adButton), FIELD(unloadToggle), FIELD(BlitzAmountForSkip))

    void UpdateDeliveryTimer(const std::string& msg);
    // "Delivery Arrives In: mm:ss", the label in the player's language.
    void UpdateDeliveryTimer(float timer);
    void UpdateBlitzCounter(int blitzCount);
    void UpdateFastDeliveryBtns(bool enable);
    void EnableDeliveryCounterPanel(bool enable);
    void OnDeliveryWaitEnd() { EnableDeliveryCounterPanel(true); }
    void OnClickBlitz();
    void OnClickRV();
    void AfterWatchDeliveryRv();
    // The automatic-unloading toggle: loads ordered from now on are unloaded by the driver or by hand.
    void UpdateAutoUnloading(bool autoUnloading);

    void Awake() override;
    void OnDestroy() override;
};
