#include "ui/tutorial/GameTutorialManager.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

GameTutorialManager* GameTutorialManager::instance = nullptr;

void GameTutorialManager::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void GameTutorialManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

MOTEL_REGISTER_COMPONENT(GameTutorialManager);
