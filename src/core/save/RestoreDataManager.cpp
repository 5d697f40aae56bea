#include "core/save/RestoreDataManager.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

RestoreDataManager* RestoreDataManager::instance = nullptr;

void RestoreDataManager::Awake() { RegisterSingleInstance(this, instance, true); }

void RestoreDataManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void RestoreDataManager::RecoverRestoredData() { restorePurchasedInApps = false; }

MOTEL_REGISTER_COMPONENT(RestoreDataManager);
