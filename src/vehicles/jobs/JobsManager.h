#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class JobsManager : public engine::Component {
public:
    static JobsManager* instance;

    bool isJobStarted = false;

    // Loads the cargo-job catalogue (the menu start-up's first run).
    engine::Routine InitializedJobsData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
