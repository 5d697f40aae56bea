#pragma once
// The delivery countdown panel of the HUD: the time to the next truck and the two skip buttons.
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DeliveryTruckUIManager : public engine::Component {
public:
    static DeliveryTruckUIManager* instance;

    // Scene values; the blitz button's first child holds the price text.
    engine::Handle<engine::GameObject> deliveryCountPanel;
    engine::Handle<engine::ui::Text> nextDeliveryTimer;
    engine::Handle<engine::ui::Button> blitzButton;
    engine::Handle<engine::ui::Button> adButton;
    int BlitzAmountForSkip = 10;
    MOTEL_FIELDS(DeliveryTruckUIManager, FIELD(deliveryCountPanel), FIELD(nextDeliveryTimer), FIELD(blitzButton),
                 FIELD(adButton), FIELD(BlitzAmountForSkip))

    // What the panel shows (kept also without widgets).
    std::string timerText;
    std::string blitzText;
    bool panelShown = false;
    bool skipButtonsInteractable = false;

    void UpdateDeliveryTimer(const std::string& msg);
    // "Delivery Arrives In: mm:ss".
    void UpdateDeliveryTimer(float timer);
    void UpdateBlitzCounter(int blitzCount);
    void UpdateFastDeliveryBtns(bool enable);
    void EnableDeliveryCounterPanel(bool enable);
    void OnDeliveryWaitEnd() { EnableDeliveryCounterPanel(true); }
    void OnClickBlitz();
    void OnClickRV();
    void AfterWatchDeliveryRv();

    void Awake() override;
    void OnDestroy() override;
};
