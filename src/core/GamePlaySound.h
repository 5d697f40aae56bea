#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

// An audio player of the gameplay scene.
class GamePlaySound : public engine::Component {
public:
    static GamePlaySound* instance;

    engine::Handle<engine::AudioSource> gameSound;
    MOTEL_FIELDS(GamePlaySound, FIELD(gameSound))

    // Puts the clip on the source and plays it when sound is on.
    void GameSound(const std::string& clip);
    // Gameplay music switch; the start-up calls it and it has nothing to do.
    void OnChangeMusicGamePlay() {}

    void Awake() override;
    void OnDestroy() override;
};
