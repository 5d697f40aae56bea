#include "floor/delivery/DeliveryTruckUIManager.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/SingleInstance.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/runtime/Registry.h"
#include "ui/tutorial/GameTutorialManager.h"

DeliveryTruckUIManager* DeliveryTruckUIManager::instance = nullptr;

void DeliveryTruckUIManager::Awake() { RegisterSingleInstance(this, instance, false); }
void DeliveryTruckUIManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void DeliveryTruckUIManager::UpdateDeliveryTimer(const std::string& msg) {
    timerText = msg;
    if (nextDeliveryTimer) nextDeliveryTimer->SetText(msg);
}

void DeliveryTruckUIManager::UpdateDeliveryTimer(float timer) {
    int minutes = static_cast<int>(std::floor(timer / 60));
    int seconds = static_cast<int>(std::floor(std::fmod(timer, 60.0f)));
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d", minutes, seconds);
    UpdateDeliveryTimer("Delivery Arrives In: " + std::string(clock));
}

void DeliveryTruckUIManager::UpdateBlitzCounter(int blitzCount) {
    blitzText = std::to_string(blitzCount);
    if (!blitzButton || blitzButton->transform().childCount() == 0) return;
    if (auto* text = blitzButton->transform().GetChild(0)->gameObject().GetComponent<engine::ui::Text>())
        text->SetText(blitzText);
}

void DeliveryTruckUIManager::UpdateFastDeliveryBtns(bool enable) {
    skipButtonsInteractable = enable;
    if (blitzButton) blitzButton->interactable = enable;
    if (adButton) adButton->interactable = enable;
}

void DeliveryTruckUIManager::EnableDeliveryCounterPanel(bool enable) {
    panelShown = enable;
    if (deliveryCountPanel) deliveryCountPanel->SetActive(enable);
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

MOTEL_REGISTER_COMPONENT(DeliveryTruckUIManager, MOTEL_METHOD(DeliveryTruckUIManager, OnClickBlitz),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnClickRV),
                         MOTEL_METHOD(DeliveryTruckUIManager, OnDeliveryWaitEnd),
                         MOTEL_METHOD(DeliveryTruckUIManager, AfterWatchDeliveryRv));
