#include "floor/Currancynote.h"

#include "core/GameManager.h"
#include "core/SoundController.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

void Currancynote::OnInteract() {
    // The HUD's buttons and the game manager's play the same click.
    if (SoundController::instance && GameManager::instance)
        SoundController::instance->OnPlayInteractionSound(GameManager::instance->uiButtonSound);
    engine::Log::Info("Hovering on currency");
}

MOTEL_REGISTER_COMPONENT(Currancynote, MOTEL_METHOD(Currancynote, OnInteract));
