#include "services/ads/AdsMediationManager.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

AdsMediationManager* AdsMediationManager::instance = nullptr;

void AdsMediationManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    gameObject().DontDestroyOnLoad();
}

void AdsMediationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

MOTEL_REGISTER_COMPONENT(AdsMediationManager);
