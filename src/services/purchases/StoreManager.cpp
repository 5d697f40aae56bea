#include "services/purchases/StoreManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

StoreManager* StoreManager::instance = nullptr;

void StoreManager::Awake() { RegisterSingleInstance(this, instance, true); }

void StoreManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void StoreManager::InitializeStore() {
    if (initializationStatus == PluginInitializationStatus::Loaded) return;
    initializationStatus = PluginInitializationStatus::Loaded;
    engine::Log::Info("Store initialized with no products");
}

void StoreManager::OnRequestRestore() { engine::Log::Info("Restore requested: nothing to restore"); }

MOTEL_REGISTER_COMPONENT(StoreManager);
