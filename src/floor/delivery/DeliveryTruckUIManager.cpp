/*
 * Shows the wait for the next truck and passes the player's clicks on to DeliveryTruckManager.
 * Time and price come in through the Update methods, while the button handlers send requests the
 * other way. The unloading choice lives in the manager's record, so the toggle is a view of it
 * that is refreshed when the panel opens. Scene handles and singletons are tested before use, so a
 * missing one turns that step into nothing.
 */
#include "floor/delivery/DeliveryTruckUIManager.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/SingleInstance.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"
#include "ui/tutorial/GameTutorialManager.h"

DeliveryTruckUIManager* DeliveryTruckUIManager::instance = nullptr;

void DeliveryTruckUIManager::Awake() { RegisterSingleInstance(this, instance, false); }
void DeliveryTruckUIManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void DeliveryTruckUIManager::UpdateDeliveryTimer(const std::string& msg) {
    if (!nextDeliveryTimer) return;
    if (auto* localizer = nextDeliveryTimer->gameObject().GetComponent<LocalizeText>()) {
        localizer->UpdateText(msg);
    } else {
        nextDeliveryTimer->SetText(msg);
    }
}

void DeliveryTruckUIManager::UpdateDeliveryTimer(float timer) {
    int minutes = static_cast<int>(std::floor(timer / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
    // The table has the label, not every time that follows it.
    std::string label = "Delivery Arrives In";
    // The English label stays when there is no localizer or it returns an empty text.
    if (LocalizationManager::instance) {
        std::string translated = LocalizationManager::instance->LocalizeText(label);
        if (!translated.empty()) label = translated;
    }
    // The joined std::string selects the text overload, so this is not a recursive call.
    UpdateDeliveryTimer(label + ": " + clock);
}

void DeliveryTruckUIManager::UpdateBlitzCounter(int blitzCount) {
    if (!blitzButton || blitzButton->transform().childCount() == 0) return;
    if (auto* text = blitzButton->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>())
        text->SetText(std::to_string(blitzCount));
}

void DeliveryTruckUIManager::UpdateFastDeliveryBtns(bool enable) {
    if (blitzButton) blitzButton->interactable = enable;
    if (adButton) adButton->interactable = enable;
}

void DeliveryTruckUIManager::EnableDeliveryCounterPanel(bool enable) {
    if (deliveryCountPanel) deliveryCountPanel->SetActive(enable);
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    // Before the record is loaded the manager still holds defaults, so the toggle is left alone
    // until then. Setting it without notification keeps this refresh from counting as a choice by
    // the player.
    if (enable && unloadToggle && manager && manager->isDataInitialized)
        unloadToggle->SetIsOnWithoutNotify(manager->IsAutoUnloadingEnabled());
}

void DeliveryTruckUIManager::OnClickBlitz() {
    if (GameTutorialManager::instance) GameTutorialManager::instance->OnActionBtnPressed("Blitz_Btn");
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnBlitzBtnPressed(BlitzAmountForSkip);
}

void DeliveryTruckUIManager::OnClickRV() {
    if (DeliveryTruckManager::instance) DeliveryTruckManager::instance->OnRVBtnPressed();
}

void DeliveryTruckUIManager::AfterWatchDeliveryRv() {
    UpdateFastDeliveryBtns(false);
    EnableDeliveryCounterPanel(false);
}

void DeliveryTruckUIManager::UpdateAutoUnloading(bool autoUnloading) {
    if (unloadToggle) unloadToggle->SetIsOnWithoutNotify(autoUnloading);
    DeliveryTruckManager* manager = DeliveryTruckManager::instance;
    // A choice made this early is dropped, not kept for later; the next opening of the panel after
    // loading puts the record's value back on the toggle.
    if (!manager || !manager->isDataInitialized) {
        engine::Log::Warning("Delivery unloading changed before the delivery record was loaded; ignored");
        return;
    }
    manager->SetDeliveryType(autoUnloading);
    if (UIController::instance) UIController::instance->DisplayInstructions("Delivery Unloading Updated!");
}

MOTEL_REGISTER_COMPONENT(DeliveryTruckUIManager, MOTEL_METHOD(DeliveryTruckUIManager, OnClickBlitz),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnClickRV),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnDeliveryWaitEnd),
                         MOTEL_METHOD(DeliveryTruckUIManager, AfterWatchDeliveryRv),
                         MOTEL_METHOD(DeliveryTruckUIManager, UpdateAutoUnloading));
