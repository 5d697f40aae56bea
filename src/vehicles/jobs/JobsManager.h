#pragma once
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"

class JobsManager : public engine::Component {
public:
    static JobsManager* instance;

    bool isJobStarted = false;

    // Loads the cargo-job catalogue (the menu start-up's first run).
    engine::Routine InitializedJobsData();
    // The hitch hook for the running job's trailer: its end marker and route (none without a job).
    void OnTrailerAttached();
    // The length of the route over the navigation mesh between two points; -1 without a path.
    float GetNavMeshPathDistance(engine::Vector3 from, engine::Vector3 to);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
