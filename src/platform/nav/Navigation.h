#pragma once
// The navigation service: a walkable mesh built from the scene's NavMeshSource shapes, path
// queries on it, the walking agents (NavMeshAgent) and the obstacles carved out of it
// (NavMeshObstacle). One per runtime, installed at start-up:
//
//   engine::nav::Navigation::Install(runtime);   // after the runtime exists
//   ...
//   engine::nav::Navigation::Uninstall();         // before the runtime goes
//
// The mesh is rebuilt whenever a scene loads (or on Build()); agents move in the fixed steps.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"

namespace engine::nav {

class NavMeshAgent;
class NavMeshObstacle;

// The agent size the mesh is built for, and its voxel resolution.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // the mesh keeps this far from walls and obstacles
    float agentHeight = 2.0f;  // free height needed above a walkable surface
    float agentClimb = 0.4f;   // highest step walked up or down
    float agentSlope = 45.0f;  // steepest walkable slope, degrees
    float cellSize = 0.15f;    // horizontal voxel size
    float cellHeight = 0.1f;   // vertical voxel size
    int tileSize = 128;        // voxels along a tile's side; obstacles rebuild whole tiles
    friend bool operator==(const NavMeshBuildSettings&, const NavMeshBuildSettings&) = default;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
// "PathComplete", "PathPartial" or "PathInvalid".
const char* ToString(NavMeshPathStatus status);

// A path over the mesh: its corner points from start to end.
struct NavMeshPath {
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;
    // Sum of the straight distances between consecutive corners (0 for fewer than two).
    float Length() const;
};

class Navigation : public RuntimeSystem {
public:
    // Creates the service for this runtime (replacing an earlier one) and adds it to the frame.
    static Navigation& Install(Runtime& runtime);
    // Removes and deletes the service; agents and obstacles left behind stop taking part.
    static void Uninstall();
    // The service installed for the current runtime, or null.
    static Navigation* Instance();

    explicit Navigation(Runtime& runtime);
    ~Navigation() override;

    // Used by the next Build().
    NavMeshBuildSettings settings;

    // Builds the mesh from every active NavMeshSource, carving the enabled obstacles. False
    // (and no mesh) when nothing walkable was found.
    bool Build();
    bool HasMesh() const;

    // A path between the points nearest to `from` and `to` on the mesh. Partial when `to` cannot
    // be reached (it ends as close as it gets), invalid when either point is far from the mesh.
    NavMeshPath CalculatePath(Vector3 from, Vector3 to);
    // The nearest point on the mesh within maxDistance of `point`.
    std::optional<Vector3> SamplePosition(Vector3 point, float maxDistance);

    void FixedStep(float dt) override;
    void OnSceneLoaded() override;

    // Called by the components as they are enabled and disabled.
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    void AddObstacle(NavMeshObstacle* obstacle);
    void RemoveObstacle(NavMeshObstacle* obstacle);

private:
    friend class NavMeshAgent;
    struct Impl;

    // Nearest mesh point within the box of the given half sizes.
    std::optional<Vector3> NearestPoint(Vector3 point, Vector3 halfExtents) const;
    // How far from the mesh a path end or an agent's destination may lie.
    Vector3 QueryExtents() const;
    void ApplyObstacleChanges();
    void RebuildTile(int tx, int tz);
    // Hands a built tile to the mesh; false (logged) when the mesh refuses it.
    bool AddTile(unsigned char* data, int size, int tx, int tz);
    bool PlaceAgent(NavMeshAgent& agent);
    void RequestMove(NavMeshAgent& agent);
    void StopAgent(NavMeshAgent& agent);
    void BeforeCrowdUpdate(NavMeshAgent& agent);
    void AfterCrowdUpdate(NavMeshAgent& agent, float dt);
    float RemainingDistance(int crowdIndex) const;

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    std::vector<NavMeshAgent*> agents_;  // in the order they were enabled
};

}  // namespace engine::nav
