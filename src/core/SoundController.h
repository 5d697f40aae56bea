#pragma once
// The player's sound and music switches, the background music and every short interaction
// sound of the game (clicks, pick, throw, place, boxes, truck). Persistent.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class SoundController : public engine::Component {
public:
    static SoundController* instance;

    bool isSoundOn = true;
    bool isMusicOn = true;
    engine::Handle<engine::AudioSource> bgMusicPlayer;
    engine::Handle<engine::AudioSource> interactionSoundPlayer;
    // The truck horn; the truck hands its own source over when it is bound.
    engine::Handle<engine::AudioSource> hornSound;
    MOTEL_FIELDS(SoundController, FIELD(bgMusicPlayer), FIELD(interactionSoundPlayer), FIELD(hornSound))

    // Plays the clip once when sound is on.
    void OnPlayInteractionSound(const std::string& clip);
    // Plays the horn when sound is on; the argument is not used.
    void OnPlayHornSound(const std::string& clip);
    // Stores "Sound"; 1 is on, anything else off.
    void OnSoundChanged(int value);
    // Stores "Music"; 1 starts the background music, anything else stops it.
    void OnMusicChanged(int value);

    void Awake() override;
    void OnDestroy() override;
};
