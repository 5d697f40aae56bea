/*
 * Keeps one shared instance and destroys the whole game object of a duplicate.
 */
#include "services/purchases/IAPUiManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

IAPUiManager* IAPUiManager::instance = nullptr;

void IAPUiManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void IAPUiManager::OnDestroy() {
    // A destroyed duplicate must not clear the surviving instance's pointer.
    if (instance == this) instance = nullptr;
}

MOTEL_REGISTER_COMPONENT(IAPUiManager);
