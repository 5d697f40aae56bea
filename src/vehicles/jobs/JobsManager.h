#pragma once
#include "platform/runtime/GameObject.h"

class JobsManager : public engine::Component {
public:
    static JobsManager* instance;

    bool isJobStarted = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
