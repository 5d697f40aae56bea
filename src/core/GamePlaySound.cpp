#include "core/GamePlaySound.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

GamePlaySound* GamePlaySound::instance = nullptr;

void GamePlaySound::Awake() {
    if (instance && instance != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
}

void GamePlaySound::OnDestroy() {
    if (instance == this) instance = nullptr;
}

MOTEL_REGISTER_COMPONENT(GamePlaySound);
