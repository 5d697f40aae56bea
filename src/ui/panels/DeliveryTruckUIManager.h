#pragma once
// The delivery trucks tab of the PC panel (the fleet: buy a truck, pick the active one, the two
// delivery settings) and the HUD's countdown panel to the next truck with its two skip buttons.
#include <map>
#include <string>

#include "floor/delivery/DeliveryCountdownPanel.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

struct DeliveryTrucks;

class DeliveryTruckUIManager : public engine::Component, public DeliveryCountdownPanel {
public:
    static DeliveryTruckUIManager* instance;

    // ---- the delivery trucks tab (scene values) ----
    // The list: one button per catalogue entry, in catalogue order, made from `vehicleBtnRef`
    // (child 0 the picture, child 1 whose child 0 is the name, child 2 the selection highlight).
    engine::Handle<engine::GameObject> vehicleBtnsContentCntnr;
    std::string vehicleBtnRef;
    float vehicleBtnHeight = 110;
    // The detail panel of the truck picked in the list; the capacity text carries a LocalizeText.
    engine::Handle<engine::ui::Text> vehicleNameText;
    engine::Handle<engine::ui::Text> vehicleCapacityText;
    engine::Handle<engine::ui::Text> vehicleChargesText;
    engine::Handle<engine::ui::Text> vehicleUnloadingCharges;
    // The purchase-or-select button's label: the price, or "Select" / "Selected".
    engine::Handle<engine::ui::Text> vehiclePriceText;
    // The purchase-or-select button; its child 0 is the price mark shown while it can be bought.
    engine::Handle<engine::ui::Image> purchaseBtnImg;
    engine::Handle<engine::ui::Image> vehicleDisplyImg;
    engine::Handle<engine::ui::Toggle> unloadToggle;
    engine::Handle<engine::ui::Toggle> saveSettingToggle;
    std::string selectedBtnSprite;
    std::string selectBtnSprite;
    std::string purchaseBtnSprite;

    // ---- the countdown panel (scene values) ----
    // The blitz button's first child holds the price text; the timer text carries a LocalizeText.
    engine::Handle<engine::GameObject> deliveryCountPanel;
    engine::Handle<engine::ui::Text> nextDeliveryTimer;
    engine::Handle<engine::ui::Button> blitzButton;
    engine::Handle<engine::ui::Button> adButton;
    int BlitzAmountForSkip = 10;
    MOTEL_FIELDS(DeliveryTruckUIManager, FIELD(vehicleBtnsContentCntnr), FIELD(vehicleBtnRef), FIELD(vehicleBtnHeight),
                 FIELD(vehicleNameText), FIELD(vehicleCapacityText), FIELD(vehicleChargesText),
                 FIELD(vehicleUnloadingCharges), FIELD(vehiclePriceText), FIELD(purchaseBtnImg),
                 FIELD(vehicleDisplyImg), FIELD(unloadToggle), FIELD(saveSettingToggle), FIELD(selectedBtnSprite),
                 FIELD(selectBtnSprite), FIELD(purchaseBtnSprite), FIELD(deliveryCountPanel), FIELD(nextDeliveryTimer),
                 FIELD(blitzButton), FIELD(adButton), FIELD(BlitzAmountForSkip))

    // The list buttons by truck id, once built.
    std::map<int, engine::Handle<engine::GameObject>> vehiclePanelList;
    // Position of the truck in the detail panel (-1: none yet).
    int currentVehicleIndex = -1;

    // ---- the tab ----
    // Builds the list one frame after it starts (again from scratch when run again).
    engine::Routine InitializeVehiclePanels();
    // The PC panel opened this tab: the active truck's details.
    void OnDeliveryTabPressed();
    void OnSelectVehicle(int index);
    void OnPurchaseVehiclePressed();
    void UpdateAutoUnloading(bool autoUnloading);
    void UpdateSettingSave(bool saveSetting);

    // ---- the countdown panel ----
    int SkipBlitzStep() const override { return BlitzAmountForSkip; }
    void UpdateDeliveryTimer(const std::string& msg) override;
    // "Delivery Arrives In: mm:ss", the label in the player's language.
    void UpdateDeliveryTimer(float timer) override;
    void UpdateBlitzCounter(int blitzCount) override;
    void UpdateFastDeliveryBtns(bool enable) override;
    void EnableDeliveryCounterPanel(bool enable) override;
    void OnDeliveryWaitEnd() { EnableDeliveryCounterPanel(true); }
    void OnClickBlitz();
    void OnClickRV();
    void AfterWatchDeliveryRv();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Clears the container and makes one button per catalogue entry.
    void BuildVehicleList();
    // The catalogue entry of the list button at `index`; null, with `outOfRange` or "Truck Not
    // Found!" logged, when there is none.
    const DeliveryTrucks* ListedTruck(int index, const char* outOfRange) const;
    // The look and label of the purchase-or-select button.
    void ShowPurchaseButton(const std::string& sprite, const std::string& label, bool priceMark);
};
