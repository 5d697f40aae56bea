/*
 * Plays gameplay clips through one shared AudioSource, subject to the player's sound setting.
 */
#include "core/GamePlaySound.h"

#include "core/SoundController.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

GamePlaySound* GamePlaySound::instance = nullptr;

void GamePlaySound::Awake() { RegisterSingleInstance(this, instance, false); }

void GamePlaySound::OnDestroy() { UnregisterSingleInstance(this, instance); }

void GamePlaySound::GameSound(const std::string& clip) {
    engine::AudioSource* source = gameSound.Get();
    if (!source) return;
    // The clip is assigned even while sound is off, so the source holds the latest request;
    // without a SoundController nothing plays.
    source->clip = clip;
    if (SoundController::instance && SoundController::instance->isSoundOn) source->Play();
}

MOTEL_REGISTER_COMPONENT(GamePlaySound, MOTEL_METHOD(GamePlaySound, GameSound));
