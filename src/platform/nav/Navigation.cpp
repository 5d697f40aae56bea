/*
 * Keeps a Detour mesh, query and crowd for the current scene and moves the agents over it. Build
 * makes the mesh from the source boxes, with the obstacles carved out; later obstacle changes
 * rebuild the touched tiles alone. FixedStep brings the mesh up to date, hands the agents' wishes
 * to the crowd, steps it, and copies the results back to the components. Agents and obstacles are
 * held as plain pointers, so they must be removed before they die. SamplePosition and
 * CalculatePath apply pending obstacle changes first, so they see the same mesh as the agents
 * would in the next step.
 */
#include "platform/nav/Navigation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuild.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/runtime/Log.h"

namespace engine::nav {

namespace {

std::unique_ptr<Navigation> installed;

constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr float kArriveDistance = 0.05f;    // "there" for an agent with no stopping distance
constexpr float kTeleportDistance = 1e-3f;  // the object was moved by someone else
// Detour's 32-bit polygon references leave 22 bits for tile and polygon numbers.
constexpr int kTileAndPolyBits = 22;
// At most 1 << 14 = 16384 tiles, which leaves 22 - 14 = 8 bits, so a tile can still hold 256
// polygons.
constexpr int kMaxTileBits = 14;

using Float3 = std::array<float, 3>;
Float3 ToDt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromDt(const float* v) { return {v[0], v[1], v[2]}; }

struct MeshFree {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdFree {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

// Built anew from the component's fields in each step, so edits take effect while walking. Values
// are pulled into a range the crowd can work with; the radius stays within the limit the crowd was
// set up for. A radius of 0.5 gives a query range of 6 and an optimization range of 15.
dtCrowdAgentParams CrowdParams(const NavMeshAgent& agent) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(agent.radius, 0.05f, kMaxAgentRadius);
    p.height = std::max(agent.height, 0.1f);
    p.maxAcceleration = std::max(agent.acceleration, 0.0f);
    p.maxSpeed = std::max(agent.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    // No separation force: over the query range it keeps agents from settling near one that stands.
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    return p;
}

NavMeshBuildSettings Checked(const NavMeshBuildSettings& s) {
    bool ok = s.cellSize >= 0.01f && s.cellHeight >= 0.01f && s.agentRadius >= 0 && s.agentHeight > 0 &&
              s.agentClimb >= 0 && s.agentSlope > 0 && s.agentSlope < 90 && s.tileSize >= 16 && s.tileSize <= 1024;
    if (ok) return s;
    Log::Warning("Navigation build settings out of range; the defaults are used");
    return {};
}

bool Finite(const std::array<Vector3, 8>& corners) {
    for (Vector3 p : corners)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// Where an obstacle is to be carved; nothing for one without a finite place.
std::optional<detail::CarveShape> ShapeOf(const NavMeshObstacle& obstacle) {
    auto corners = detail::BoxCorners(obstacle.transform(), obstacle.center, obstacle.size);
    if (!Finite(corners)) return std::nullopt;
    return detail::MakeCarveShape(corners);
}

// Building the tiles is a pure function of the shapes, the obstacles carved at the build and
// the settings, and a scene that loads again (a restart, a test's next run) asks for the same
// mesh: the last build's tiles are kept and handed out again instead of voxelizing the roads anew.
struct LastBuild {
    bool valid = false;
    NavMeshBuildSettings settings;
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<bool> walkable;
    std::vector<float> carved;  // each carved shape's heights, then its outline
    struct Tile {
        int tx, tz;
        std::vector<unsigned char> data;  // as built, before the mesh links it
    };
    std::vector<Tile> tiles;

    // The comparison is exact, because even a tiny difference can change a voxel. The grid need
    // not be compared, since it follows from the vertices and the settings.
    bool SameInput(const NavMeshBuildSettings& s, const detail::SourceGeometry& g, const std::vector<float>& c) const {
        return valid && settings == s && verts == g.verts && tris == g.tris && walkable == g.walkable && carved == c;
    }
};
LastBuild& lastBuild() {
    static LastBuild last;
    return last;
}

// The outline's length goes in front of it, so that two different lists of shapes cannot run
// together into the same key. A four-point outline adds 3 + 12 = 15 floats.
std::vector<float> CarvedKey(const std::vector<const detail::CarveShape*>& shapes) {
    std::vector<float> key;
    for (const detail::CarveShape* shape : shapes) {
        key.insert(key.end(), {shape->minY, shape->maxY, static_cast<float>(shape->outline.size())});
        key.insert(key.end(), shape->outline.begin(), shape->outline.end());
    }
    return key;
}

}  // namespace

const char* ToString(NavMeshPathStatus status) {
    switch (status) {
        case NavMeshPathStatus::PathComplete: return "PathComplete";
        case NavMeshPathStatus::PathPartial: return "PathPartial";
        case NavMeshPathStatus::PathInvalid: return "PathInvalid";
    }
    return "PathInvalid";
}

float NavMeshPath::Length() const {
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

struct Navigation::Impl {
    struct Obstacle {
        NavMeshObstacle* component;
        std::optional<detail::CarveShape> carved;  // where it is cut out of the mesh now
    };

    NavMeshBuildSettings builtWith;
    detail::SourceGeometry geometry;
    detail::TileGrid grid;
    // Declared before the query and the crowd, which point into the mesh: members are destroyed in
    // reverse order, so the mesh goes after them.
    std::unique_ptr<dtNavMesh, MeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    dtQueryFilter filter;
    std::vector<Obstacle> obstacles;    // the enabled ones, in the order they were enabled
    std::vector<detail::Rect> changed;  // areas whose tiles are out of date

    std::vector<const detail::CarveShape*> Carved() const {
        std::vector<const detail::CarveShape*> out;
        for (const Obstacle& o : obstacles)
            if (o.carved) out.push_back(&*o.carved);
        return out;
    }

    // Finds the polygon nearest to the point inside a box of these half extents. Detour reports
    // success with a zero reference when the box holds none, so both are tested. `onMesh` is
    // written on success alone.
    bool FindPoly(Vector3 point, Vector3 halfExtents, dtPolyRef& ref, Vector3& onMesh) const {
        if (!query) return false;
        Float3 center = ToDt(point), extents = ToDt(halfExtents), nearest{};
        ref = 0;
        if (dtStatusFailed(query->findNearestPoly(center.data(), extents.data(), &filter, &ref, nearest.data())) ||
            !ref)
            return false;
        onMesh = FromDt(nearest.data());
        return true;
    }
};

// ---------------- the service ----------------

Navigation& Navigation::Install(Runtime& runtime) {
    // The old service must be gone first: its destructor detaches the agents and takes it out of
    // its runtime, which would otherwise happen after the new one had signed up the same agents.
    installed.reset();
    installed = std::make_unique<Navigation>(runtime);
    return *installed;
}

void Navigation::Uninstall() { installed.reset(); }

Navigation* Navigation::Instance() {
    // Not for another runtime than its own (one that forgot to uninstall it).
    if (!installed || !Runtime::HasCurrent() || &Runtime::Current() != &installed->runtime_) return nullptr;
    return installed.get();
}

Navigation::Navigation(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {
    runtime_.AddSystem(this);
    // Components enabled before the service existed take part from now on.
    for (NavMeshAgent* agent : runtime_.FindObjectsOfType<NavMeshAgent>())
        if (agent->isActiveAndEnabled()) AddAgent(agent);
    for (NavMeshObstacle* obstacle : runtime_.FindObjectsOfType<NavMeshObstacle>())
        if (obstacle->isActiveAndEnabled()) AddObstacle(obstacle);
}

// The components may outlive the service, so they are reset to look like agents off the mesh;
// their crowd dies with impl_.
Navigation::~Navigation() {
    for (NavMeshAgent* agent : agents_) {
        agent->ClearPathState();
        agent->crowdIndex_ = -1;
    }
    // The runtime may already be gone (then it is not the current one any more).
    if (Runtime::HasCurrent() && &Runtime::Current() == &runtime_) runtime_.RemoveSystem(this);
}

bool Navigation::HasMesh() const { return impl_->mesh != nullptr; }

void Navigation::OnSceneLoaded() { Build(); }

// Throws the old mesh away and builds the whole scene again. Every failure leaves no mesh, no
// query and no crowd, so FixedStep does nothing and the queries find nothing until a later build
// works. A scene without sources is no error and simply returns false.
bool Navigation::Build() {
    Impl& im = *impl_;
    im.crowd.reset();
    im.query.reset();
    im.mesh.reset();
    im.changed.clear();
    for (NavMeshAgent* agent : agents_) {
        agent->crowdIndex_ = -1;
        agent->crowdMoving_ = false;
        // Crowd slots are void now; an agent still on its way asks for its path again once it is
        // placed.
        agent->requestPending_ = agent->hasDestination_;
    }
    // Kept as a copy, so that RebuildTile later uses the same values even if `settings` was
    // changed in between. Tiles of different cell sizes would not fit together.
    im.builtWith = Checked(settings);
    const NavMeshBuildSettings& s = im.builtWith;

    im.geometry = {};
    bool anyWalkable = false;
    for (NavMeshSource* source : runtime_.FindObjectsOfType<NavMeshSource>()) {
        if (!source->enabled()) continue;
        auto corners = detail::BoxCorners(source->transform(), source->center, source->size);
        if (!Finite(corners)) {
            Log::Warning("NavMeshSource on " + source->gameObject().name + " has no finite size or place; left out");
            continue;
        }
        im.geometry.AddBox(corners, source->size.y == 0, source->walkable);
        anyWalkable = anyWalkable || source->walkable;
    }
    for (Impl::Obstacle& o : im.obstacles) o.carved = ShapeOf(*o.component);
    if (im.geometry.empty()) return false;
    if (!anyWalkable) {
        Log::Warning("Navigation: the scene has navigation shapes but none is walkable");
        return false;
    }

    Vector3 min, max;
    im.geometry.Bounds(min, max);
    detail::TileGrid& grid = im.grid;
    grid.origin = min;
    grid.tileWidth = s.tileSize * s.cellSize;
    // Room below for carving the floor under obstacles, above for the agents' height.
    grid.minY = min.y - s.agentClimb - 1;
    grid.maxY = max.y + s.agentHeight + 1;
    // At least one tile, even for an area of no width. With tiles 16 wide, an area of 40 by 10
    // needs ceil(2.5) = 3 by 1. Doubles let a huge count be refused below before it is cast to
    // int.
    const double tilesX = std::max(1.0, std::ceil(double(max.x - min.x) / grid.tileWidth));
    const double tilesZ = std::max(1.0, std::ceil(double(max.z - min.z) / grid.tileWidth));
    if (tilesX * tilesZ > (1 << kMaxTileBits)) {
        Log::Error("Navigation: the walkable area needs " + std::to_string(static_cast<long long>(tilesX * tilesZ)) +
                   " tiles, too many; raise the tile size or the cell size");
        return false;
    }
    grid.tilesX = static_cast<int>(tilesX);
    grid.tilesZ = static_cast<int>(tilesZ);
    const int tileCount = grid.tilesX * grid.tilesZ;
    // Detour needs the bits for the tile number rounded up to a power of two: 15 tiles take 4
    // bits, which leaves 18, or 262144 polygons per tile.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tileCount))));
    grid.maxPolysPerTile = 1 << (kTileAndPolyBits - tileBits);

    dtNavMeshParams params{};
    params.orig[0] = grid.origin.x;
    params.orig[1] = grid.origin.y;
    params.orig[2] = grid.origin.z;
    params.tileWidth = params.tileHeight = grid.tileWidth;
    params.maxTiles = tileCount;
    params.maxPolys = grid.maxPolysPerTile;
    im.mesh.reset(dtAllocNavMesh());
    if (!im.mesh || dtStatusFailed(im.mesh->init(&params))) {
        Log::Error("Navigation: the mesh could not be set up");
        im.mesh.reset();
        return false;
    }
    std::vector<float> carvedKey = CarvedKey(im.Carved());
    LastBuild& last = lastBuild();
    if (last.SameInput(s, im.geometry, carvedKey)) {
        for (const LastBuild::Tile& t : last.tiles) {
            // The mesh writes into tile data and frees it in the end, so it gets a copy from
            // Detour's allocator and the kept bytes stay as built.
            auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.data.size()), DT_ALLOC_PERM));
            if (!data) continue;
            std::copy(t.data.begin(), t.data.end(), data);
            AddTile(data, static_cast<int>(t.data.size()), t.tx, t.tz);
        }
    } else {
        LastBuild fresh{true, s, im.geometry.verts, im.geometry.tris, im.geometry.walkable, std::move(carvedKey), {}};
        for (int tz = 0; tz < grid.tilesZ; ++tz)
            for (int tx = 0; tx < grid.tilesX; ++tx) {
                detail::TileData tile = detail::BuildTile(s, grid, im.geometry, im.Carved(), tx, tz);
                if (!tile) continue;
                const int size = tile.size();
                unsigned char* data = tile.Release();
                fresh.tiles.push_back({tx, tz, std::vector<unsigned char>(data, data + size)});
                AddTile(data, size, tx, tz);
            }
        last = std::move(fresh);
    }

    im.query.reset(dtAllocNavMeshQuery());
    im.crowd.reset(dtAllocCrowd());
    if (!im.query || dtStatusFailed(im.query->init(im.mesh.get(), kQueryNodes)) || !im.crowd ||
        !im.crowd->init(kMaxAgents, kMaxAgentRadius, im.mesh.get())) {
        Log::Error("Navigation: the path queries could not be set up");
        im.crowd.reset();
        im.query.reset();
        im.mesh.reset();
        return false;
    }
    return true;
}

// Needs a mesh from Build. The old tile goes first because Detour refuses a second one at the same
// place. If the new one is empty, a hole stays, as under an obstacle that covers the whole tile.
void Navigation::RebuildTile(int tx, int tz) {
    Impl& im = *impl_;
    if (dtTileRef old = im.mesh->getTileRefAt(tx, tz, 0)) im.mesh->removeTile(old, nullptr, nullptr);
    detail::TileData tile = detail::BuildTile(im.builtWith, im.grid, im.geometry, im.Carved(), tx, tz);
    if (!tile) return;
    const int size = tile.size();
    AddTile(tile.Release(), size, tx, tz);
}

// Takes over `data` in either case: on success the mesh frees it with the tile
// (DT_TILE_FREE_DATA), on failure it is freed here. Callers must not touch it afterwards.
bool Navigation::AddTile(unsigned char* data, int size, int tx, int tz) {
    if (!dtStatusFailed(impl_->mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) return true;
    dtFree(data);
    Log::Warning("Navigation: tile " + std::to_string(tx) + "," + std::to_string(tz) + " could not be added");
    return false;
}

// Runs first in FixedStep, SamplePosition and CalculatePath, so an obstacle enabled or moved a
// moment ago already counts.
void Navigation::ApplyObstacleChanges() {
    Impl& im = *impl_;
    if (!im.mesh) return;
    // An obstacle that moved is carved again at its new place.
    for (Impl::Obstacle& o : im.obstacles) {
        std::optional<detail::CarveShape> now = ShapeOf(*o.component);
        // Compared with the shape last carved, not with the last step, so slow creeping adds up
        // until it passes the tolerance and is carved.
        if (o.carved.has_value() == now.has_value() && (!now || o.carved->SameAs(*now))) continue;
        if (o.carved) im.changed.push_back(o.carved->bounds);
        if (now) im.changed.push_back(now->bounds);
        o.carved = std::move(now);
    }
    if (im.changed.empty()) return;

    const detail::TileGrid& g = im.grid;
    // A tile sees this far past its edges.
    const float margin = (detail::TileBorderCells(im.builtWith) + 1) * im.builtWith.cellSize;
    // Clamped, so places off the grid fall to the edge tiles: with three tiles 16 wide from 0, x =
    // 35 is in tile 2 and x = -3 goes to tile 0.
    auto tileOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / g.tileWidth)), 0, count - 1);
    };
    std::set<std::pair<int, int>> tiles;  // (z, x): a fixed rebuild order
    for (const detail::Rect& r : im.changed)
        for (int tz = tileOf(r.minZ - margin, g.origin.z, g.tilesZ);
             tz <= tileOf(r.maxZ + margin, g.origin.z, g.tilesZ); ++tz)
            for (int tx = tileOf(r.minX - margin, g.origin.x, g.tilesX);
                 tx <= tileOf(r.maxX + margin, g.origin.x, g.tilesX); ++tx)
                tiles.insert({tz, tx});
    im.changed.clear();
    for (auto [tz, tx] : tiles) RebuildTile(tx, tz);
    // Paths through the changed area may be blocked or shorter now.
    for (NavMeshAgent* agent : agents_)
        if (agent->hasDestination_) agent->requestPending_ = true;
}

// ---------------- queries ----------------

Vector3 Navigation::QueryExtents() const {
    const NavMeshBuildSettings& s = impl_->builtWith;
    float across = std::max(2.0f, s.agentRadius * 4);
    return {across, std::max(2.0f, s.agentHeight), across};
}

std::optional<Vector3> Navigation::NearestPoint(Vector3 point, Vector3 halfExtents) const {
    dtPolyRef ref;
    Vector3 onMesh;
    if (!impl_->FindPoly(point, halfExtents, ref, onMesh)) return std::nullopt;
    return onMesh;
}

std::optional<Vector3> Navigation::SamplePosition(Vector3 point, float maxDistance) {
    ApplyObstacleChanges();
    if (!(maxDistance > 0)) return std::nullopt;
    std::optional<Vector3> onMesh = NearestPoint(point, {maxDistance, maxDistance, maxDistance});
    // The search box reaches further in its corners than maxDistance: with 1, a point 0.9 off in x
    // and in z is inside the box but about 1.27 away.
    if (!onMesh || Vector3::Distance(*onMesh, point) > maxDistance) return std::nullopt;
    return onMesh;
}

// Works in two stages: a corridor of polygons from start to end, then the corner points of the
// shortest line through it. Both ends are snapped to the mesh first. An early return gives a path
// without corners.
NavMeshPath Navigation::CalculatePath(Vector3 from, Vector3 to) {
    ApplyObstacleChanges();
    NavMeshPath path;
    Impl& im = *impl_;
    dtPolyRef startRef, endRef;
    Vector3 start, end;
    if (!im.FindPoly(from, QueryExtents(), startRef, start) || !im.FindPoly(to, QueryExtents(), endRef, end))
        return path;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    Float3 s = ToDt(start), e = ToDt(end);
    dtStatus status =
        im.query->findPath(startRef, endRef, s.data(), e.data(), &im.filter, polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    // The last polygon is checked too, since a corridor cut off by the full buffer also ends
    // before the target.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    // A partial path ends at the point of its last polygon nearest to the target.
    if (partial) im.query->closestPointOnPoly(polys[polyCount - 1], e.data(), e.data(), nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int cornerCount = 0;
    if (dtStatusFailed(im.query->findStraightPath(s.data(), e.data(), polys.data(), polyCount, corners.data(), nullptr,
                                                  nullptr, &cornerCount, kMaxCorners)))
        return path;
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(FromDt(&corners[i * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path;
}

// ---------------- agents and obstacles ----------------

void Navigation::AddAgent(NavMeshAgent* agent) {
    if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
    agents_.push_back(agent);
    agent->crowdIndex_ = -1;  // placed on the mesh in the next step
    agent->crowdMoving_ = false;
    agent->requestPending_ = agent->hasDestination_;
}

void Navigation::RemoveAgent(NavMeshAgent* agent) {
    auto it = std::find(agents_.begin(), agents_.end(), agent);
    if (it == agents_.end()) return;
    agents_.erase(it);
    if (agent->crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(agent->crowdIndex_);
    agent->crowdIndex_ = -1;
}

void Navigation::AddObstacle(NavMeshObstacle* obstacle) {
    for (const Impl::Obstacle& o : impl_->obstacles)
        if (o.component == obstacle) return;
    impl_->obstacles.push_back({obstacle, std::nullopt});  // carved in the next step or query
}

// Drops the pointer at once, so the component may be destroyed after this; its place opens again
// when the next ApplyObstacleChanges rebuilds the tiles under the area recorded here. An obstacle
// not carved yet leaves nothing to rebuild.
void Navigation::RemoveObstacle(NavMeshObstacle* obstacle) {
    auto& list = impl_->obstacles;
    auto it = std::find_if(list.begin(), list.end(), [&](const Impl::Obstacle& o) { return o.component == obstacle; });
    if (it == list.end()) return;
    if (it->carved) impl_->changed.push_back(it->carved->bounds);
    list.erase(it);
}

// The order is fixed: the mesh changes first, requests follow with polygons of the new mesh, then
// the crowd moves and the components get the result. Without a crowd the agents stand still.
void Navigation::FixedStep(float dt) {
    if (!impl_->crowd) return;
    ApplyObstacleChanges();
    for (NavMeshAgent* agent : agents_) BeforeCrowdUpdate(*agent);
    impl_->crowd->update(dt, nullptr);
    for (NavMeshAgent* agent : agents_) AfterCrowdUpdate(*agent, dt);
}

// Puts the agent on the nearest mesh point and into a crowd slot. Fails when the mesh is out of
// reach or the crowd is full; BeforeCrowdUpdate then tries again in the next step.
bool Navigation::PlaceAgent(NavMeshAgent& agent) {
    const Vector3 foot = agent.transform().position() - Vector3::Up() * agent.baseOffset;
    std::optional<Vector3> onMesh = NearestPoint(foot, QueryExtents());
    int index = -1;
    if (onMesh) {
        dtCrowdAgentParams params = CrowdParams(agent);
        Float3 at = ToDt(*onMesh);
        index = impl_->crowd->addAgent(at.data(), &params);
    }
    if (index < 0) {
        if (!agent.warnedOffMesh_)
            Log::Warning("NavMeshAgent on " + agent.gameObject().name +
                         (onMesh ? ": too many walking agents" : ": not close enough to the navigation mesh"));
        agent.warnedOffMesh_ = true;
        return false;
    }
    agent.warnedOffMesh_ = false;
    agent.crowdIndex_ = index;
    agent.crowdMoving_ = false;
    agent.transform().SetPosition(*onMesh + Vector3::Up() * agent.baseOffset);
    // Read back from the transform rather than computed, so rounding in SetPosition is not taken
    // for a move by someone else.
    agent.placedAt_ = agent.transform().position();
    return true;
}

// Snaps the target as first asked, not the earlier snapped point, so a changed mesh can bring the
// destination nearer to the wish. The crowd works the path out while it is stepped; pathPending_
// stays true until AfterCrowdUpdate sees the target valid or failed, or the agent is stopped.
void Navigation::RequestMove(NavMeshAgent& agent) {
    agent.requestPending_ = false;
    dtPolyRef ref;
    Vector3 onMesh;
    if (!impl_->FindPoly(agent.target_, QueryExtents(), ref, onMesh)) {
        // The mesh changed under the destination.
        agent.hasDestination_ = agent.pathPending_ = agent.hasPath_ = false;
        agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
        return;
    }
    agent.destination_ = onMesh;
    Float3 at = ToDt(onMesh);
    impl_->crowd->requestMoveTarget(agent.crowdIndex_, ref, at.data());
    agent.crowdMoving_ = agent.pathPending_ = true;
}

// Clears the crowd's side and the walking state but leaves hasDestination_ to the caller, which
// decides whether the walk may resume.
void Navigation::StopAgent(NavMeshAgent& agent) {
    impl_->crowd->resetMoveTarget(agent.crowdIndex_);
    if (dtCrowdAgent* a = impl_->crowd->getEditableAgent(agent.crowdIndex_)) {
        // Without this the agent would glide on until its acceleration had braked it.
        dtVset(a->vel, 0, 0, 0);
        dtVset(a->nvel, 0, 0, 0);
        dtVset(a->dvel, 0, 0, 0);
    }
    agent.crowdMoving_ = agent.hasPath_ = agent.pathPending_ = false;
    agent.velocity_ = {};
}

void Navigation::BeforeCrowdUpdate(NavMeshAgent& agent) {
    if (agent.crowdIndex_ >= 0 &&
        Vector3::Distance(agent.transform().position(), agent.placedAt_) > kTeleportDistance) {
        // Moved by someone else: start again from there.
        impl_->crowd->removeAgent(agent.crowdIndex_);
        agent.crowdIndex_ = -1;
        agent.requestPending_ = agent.hasDestination_;
    }
    if (agent.crowdIndex_ < 0 && !PlaceAgent(agent)) return;
    dtCrowdAgentParams params = CrowdParams(agent);
    impl_->crowd->updateAgentParameters(agent.crowdIndex_, &params);
    if (agent.isStopped) {
        if (agent.crowdMoving_) StopAgent(agent);
        // Armed again in each stopped step, so the walk goes on in the first step after isStopped
        // is cleared.
        agent.requestPending_ = agent.hasDestination_;
        return;
    }
    if (agent.requestPending_ && agent.hasDestination_) RequestMove(agent);
}

void Navigation::AfterCrowdUpdate(NavMeshAgent& agent, float dt) {
    if (agent.crowdIndex_ < 0) return;
    const dtCrowdAgent* a = impl_->crowd->getAgent(agent.crowdIndex_);
    if (!a || !a->active) return;
    if (agent.crowdMoving_ && a->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        StopAgent(agent);
        agent.hasDestination_ = false;
        agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
    } else if (agent.crowdMoving_ && a->targetState == DT_CROWDAGENT_TARGET_VALID) {
        agent.pathPending_ = false;
        agent.hasPath_ = true;
        agent.pathStatus_ = a->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
        agent.remainingDistance_ = RemainingDistance(agent.crowdIndex_);
        // A stopping distance below 0.05 counts as 0.05, because the remaining length need not
        // reach exactly 0.
        if (agent.remainingDistance_ <= std::max(agent.stoppingDistance, kArriveDistance)) {
            // At the end of a partial path the destination is kept: a change of the mesh may open the way.
            const bool reached = !a->partial;
            StopAgent(agent);
            if (reached) agent.hasDestination_ = false;
        }
    }
    agent.velocity_ = FromDt(a->vel);
    agent.transform().SetPosition(FromDt(a->npos) + Vector3::Up() * agent.baseOffset);
    agent.placedAt_ = agent.transform().position();

    // Turn towards the walking direction.
    Vector3 flat{agent.velocity_.x, 0, agent.velocity_.z};
    // At such low speed the direction says little, so the object keeps its facing.
    if (flat.Magnitude() < 0.1f || agent.angularSpeed <= 0) return;
    Vector3 forward = agent.transform().forward();
    float have = YawDegrees(forward);
    float turn = WrapDegrees(YawDegrees(flat) - have);
    // At 120 degrees per second and a step of 0.02 s this is 2.4 degrees; a larger turn is spread
    // over several steps.
    float most = agent.angularSpeed * dt;
    // Sets the whole rotation, so pitch and roll become 0 while walking.
    agent.transform().SetRotation(Quaternion::Euler(0, have + std::clamp(turn, -most, most), 0));
}

// Adds up the legs from the agent over the corridor's corners to its target. If no corners can be
// computed, the straight distance stands in for them.
float Navigation::RemainingDistance(int crowdIndex) const {
    const dtCrowdAgent* a = impl_->crowd->getAgent(crowdIndex);
    const dtPathCorridor& corridor = a->corridor;
    std::vector<float> corners(kMaxCorners * 3);
    int count = 0;
    dtStatus status =
        impl_->query->findStraightPath(a->npos, corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                       corners.data(), nullptr, nullptr, &count, kMaxCorners);
    if (dtStatusFailed(status) || count == 0) return dtVdist(a->npos, corridor.getTarget());
    float length = dtVdist(a->npos, &corners[0]);
    for (int i = 1; i < count; ++i) length += dtVdist(&corners[(i - 1) * 3], &corners[i * 3]);
    // The buffer was full, so the way past the last corner is added as a straight line; it can be
    // too short but not too long.
    if (count == kMaxCorners) length += dtVdist(&corners[(count - 1) * 3], corridor.getTarget());
    return length;
}

}  // namespace engine::nav
