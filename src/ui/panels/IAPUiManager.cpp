#include "ui/panels/IAPUiManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

IAPUiManager* IAPUiManager::instance = nullptr;

void IAPUiManager::Awake() { RegisterSingleInstance(this, instance, false); }

void IAPUiManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void IAPUiManager::OnFailPurchase(const std::string& msg) { engine::Log::Info("Shop: " + msg); }

void IAPUiManager::OnSuccessPurchase(const InAppProduct& product) {
    engine::Log::Info("Shop: " + product.productName + " purchased");
}

MOTEL_REGISTER_COMPONENT(IAPUiManager);
