#include "vehicles/city/RegionManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

RegionManager* RegionManager::instance = nullptr;

void RegionManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    gameObject().DontDestroyOnLoad();
}

void RegionManager::Start() {
    if (!instance) instance = this;
}

void RegionManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RegionManager::SpawnRegion(int cityId) {
    currentRegion = cityId;
    engine::Log::Info("SpawnRegion " + std::to_string(cityId));
}

MOTEL_REGISTER_COMPONENT(RegionManager);
