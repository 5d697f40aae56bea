#include "vehicles/city/RegionManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

RegionManager* RegionManager::instance = nullptr;

void RegionManager::Awake() {
    // The instance registers on the first frame; a copy from a later scene goes at once.
    if (DestroyLaterCopy(this, instance)) return;
    gameObject().DontDestroyOnLoad();
}

void RegionManager::Start() {
    if (!instance) instance = this;
}

void RegionManager::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

void RegionManager::SpawnRegion(int cityId) {
    currentRegion = cityId;
    engine::Log::Info("SpawnRegion " + std::to_string(cityId));
}

MOTEL_REGISTER_COMPONENT(RegionManager);
