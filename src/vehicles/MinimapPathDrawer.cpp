/*
 * Recomputes the route every frame and hands it to the line renderer on the same object. Update
 * takes the target from the jobs manager, looks up the truck if it has none, then clears, keeps or
 * redraws the line. The last target and status are kept between frames so that a change can be
 * told from a repeat.
 */
#include "vehicles/MinimapPathDrawer.h"

#include "platform/render/LineRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/vehicle/CarController.h"
#include "vehicles/VehicleController.h"
#include "vehicles/jobs/JobsManager.h"

using engine::Log;
using engine::render::LineRenderer;

LineRenderer* MinimapPathDrawer::line() const { return gameObject().GetComponent<LineRenderer>(); }

void MinimapPathDrawer::Start() {
    gameObject().layer = kMinimapPathLayer;
    if (LineRenderer* l = line()) {
        l->width = previousLineWidth = lineWidth;
        l->color = {0, 1, 0, 1};
        l->useWorldSpace = true;
    }
}

void MinimapPathDrawer::SetPlayerVehicle() {
    auto* truck = VehicleController::instance ? VehicleController::instance->currentCarController.Get() : nullptr;
    playerVehicle = truck ? &truck->gameObject() : nullptr;
}

void MinimapPathDrawer::RemoveDestinationRef() {
    destination = nullptr;
    ClearPath();
}

void MinimapPathDrawer::RemovePlayerVehicleRef() {
    playerVehicle = nullptr;
    ClearPath();
}

void MinimapPathDrawer::ClearPath() {
    LineRenderer* l = line();
    // Update comes here every frame while there is no route; leaving early on an empty line keeps
    // the message to one per clearing.
    if (!l || l->positions.empty()) return;
    l->positions.clear();
    Log::Info("Minimap path cleared!");
}

void MinimapPathDrawer::DrawPath(const engine::nav::NavMeshPath& path) {
    LineRenderer* l = line();
    if (!l) return;
    std::vector<engine::Vector3> points;
    // Fewer than two corners make no segment, so an empty list is set and the old line disappears.
    if (path.corners.size() >= 2)
        for (engine::Vector3 corner : path.corners) points.push_back(corner + engine::Vector3{0, 0.1f, 0});
    l->SetPositions(points);
}

void MinimapPathDrawer::Update() {
    // The running job says where the route leads; without one there is no route.
    JobsManager* jobs = JobsManager::instance;
    engine::GameObject* target = jobs && jobs->isJobStarted ? jobs->routeDestination.Get() : nullptr;
    // The job overrules SetDestination: a target set by hand lasts until the next Update.
    if (target != destination.Get()) destination = target;
    // Looked up only while the handle is empty, so a change of truck needs SetPlayerVehicle again.
    if (target && !playerVehicle) SetPlayerVehicle();
    bool changed = target != lastDestination_;
    lastDestination_ = target;
    engine::GameObject* from = playerVehicle.Get();
    if (!from || !target) {
        ClearPath();
        return;
    }
    if (LineRenderer* l = line(); l && lineWidth != previousLineWidth) l->width = previousLineWidth = lineWidth;
    engine::nav::Navigation* nav = engine::nav::Navigation::Instance();
    navPath = nav ? nav->CalculatePath(from->transform().position(), target->transform().position())
                  : engine::nav::NavMeshPath{};
    // With an unchanged destination the last good line stays, so a moment off the mesh does not
    // make it flicker.
    if (navPath.status == engine::nav::NavMeshPathStatus::PathInvalid) {
        // A line to the old destination would lead the player astray.
        if (changed) ClearPath();
        return;
    }
    // Said once per change of status, not every frame.
    if (navPath.status != engine::nav::NavMeshPathStatus::PathComplete && navPath.status != lastStatus_)
        Log::Info(std::string("Path not complete! Status: ") + engine::nav::ToString(navPath.status));
    lastStatus_ = navPath.status;
    DrawPath(navPath);
}

MOTEL_REGISTER_COMPONENT(MinimapPathDrawer, MOTEL_METHOD(MinimapPathDrawer, ClearPath),
                         MOTEL_METHOD(MinimapPathDrawer, SetPlayerVehicle));
