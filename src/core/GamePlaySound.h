#pragma once
#include "platform/runtime/GameObject.h"

class GamePlaySound : public engine::Component {
public:
    static GamePlaySound* instance;

    // Gameplay music switch; the start-up calls it and it has nothing to do.
    void OnChangeMusicGamePlay() {}

    void Awake() override;
    void OnDestroy() override;
};
