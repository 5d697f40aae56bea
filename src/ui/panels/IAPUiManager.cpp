#include "ui/panels/IAPUiManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

IAPUiManager* IAPUiManager::instance = nullptr;

void IAPUiManager::Awake() { RegisterSingleInstance(this, instance, false); }

void IAPUiManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

MOTEL_REGISTER_COMPONENT(IAPUiManager);
