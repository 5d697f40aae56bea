#pragma once
// The route line of a cargo job on the minimap: along the navigation mesh from the truck to the
// job's destination (its trailer, then its end marker), redrawn every frame, on a layer only the
// minimap camera draws.
#include "platform/nav/Navigation.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::render {
class LineRenderer;
}

class MinimapPathDrawer : public engine::Component {
public:
    // The layer of the route line; the screen cameras leave it out of their culling masks.
    static constexpr int kMinimapPathLayer = 8;

    engine::Handle<engine::GameObject> playerVehicle;
    engine::Handle<engine::GameObject> destination;
    float lineWidth = 0.2f;
    MOTEL_FIELDS(MinimapPathDrawer, FIELD(lineWidth))

    engine::nav::NavMeshPath navPath;
    float previousLineWidth = 0.2f;

    void SetPlayerVehicle();
    void SetDestination(engine::GameObject* target) { destination = target; }
    void RemoveDestinationRef();
    void RemovePlayerVehicleRef();
    void ClearPath();
    void DrawPath(const engine::nav::NavMeshPath& path);
    static float CalculatePathDistance(const engine::nav::NavMeshPath& path) { return path.Length(); }
    engine::render::LineRenderer* line() const;

    void Start() override;
    void Update() override;

private:
    engine::GameObject* lastDestination_ = nullptr;
    engine::nav::NavMeshPathStatus lastStatus_ = engine::nav::NavMeshPathStatus::PathComplete;
};
