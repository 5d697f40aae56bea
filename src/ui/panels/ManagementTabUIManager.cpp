#include "ui/panels/ManagementTabUIManager.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"

ManagementTabUIManager* ManagementTabUIManager::instance = nullptr;

void ManagementTabUIManager::Awake() { RegisterSingleInstance(this, instance, false); }
void ManagementTabUIManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

MOTEL_REGISTER_COMPONENT(ManagementTabUIManager);
