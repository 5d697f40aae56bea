/*
 * Passes the shared `instance` pointer to the single-instance helpers when the component wakes and
 * when it is destroyed; the tutorial queries themselves are inline in the class.
 */
#include "ui/tutorial/GameTutorialManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

GameTutorialManager* GameTutorialManager::instance = nullptr;

void GameTutorialManager::Awake() {
    RegisterSingleInstance(this, instance, false);
}

void GameTutorialManager::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

MOTEL_REGISTER_COMPONENT(GameTutorialManager);
