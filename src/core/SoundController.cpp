/*
 * Two switches gate the interaction sounds, the horn and the background music; the change methods
 * write each new value to the preferences as well as to its flag.
 */
#include "core/SoundController.h"

#include "platform/runtime/Prefs.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

SoundController* SoundController::instance = nullptr;

void SoundController::Awake() { RegisterSingleInstance(this, instance, true); }

void SoundController::OnDestroy() { UnregisterSingleInstance(this, instance); }

void SoundController::OnPlayInteractionSound(const std::string& clip) {
    if (isSoundOn && interactionSoundPlayer) interactionSoundPlayer->PlayOneShot(clip);
}

void SoundController::OnPlayHornSound(const std::string&) {
    if (isSoundOn && hornSound) hornSound->Play();
}

void SoundController::OnSoundChanged(int value) {
    engine::Prefs::SetInt("Sound", value);
    // The flag is read only when a clip starts, so nothing here cuts off one already playing.
    isSoundOn = value == 1;
}

void SoundController::OnMusicChanged(int value) {
    engine::Prefs::SetInt("Music", value);
    isMusicOn = value == 1;
    // The choice is stored and the flag set before this lookup, so a missing music source skips
    // only the playback.
    engine::AudioSource* music = bgMusicPlayer.Get();
    if (!music) return;
    if (isMusicOn)
        music->Play();
    else
        music->Stop();
}

MOTEL_REGISTER_COMPONENT(SoundController, MOTEL_METHOD(SoundController, OnPlayInteractionSound),
                         MOTEL_METHOD(SoundController, OnPlayHornSound));
