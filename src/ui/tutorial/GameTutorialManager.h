#pragma once
#include "platform/runtime/GameObject.h"

class GameTutorialManager : public engine::Component {
public:
    static GameTutorialManager* instance;

    // Shows the first tutorial area that is still open.
    void CheckToDisplayTutorial() {}

    void Awake() override;
    void OnDestroy() override;
};
