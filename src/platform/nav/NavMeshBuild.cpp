/*
 * Turns box corners into triangles and carve outlines, and runs Recast over them to make the data
 * of a single Detour tile. Geometry is collected first in SourceGeometry, whose per-triangle
 * arrays grow together; obstacles become flat convex outlines with a height range. BuildTile then
 * reads both, voxelizes a padded square, marks, carves and erodes the walkable cells, and traces
 * them into polygons. Nothing is shared between calls, so a tile depends on the arguments alone. A
 * tile with nothing to walk on and a failed step both come back as empty TileData.
 */
#include "platform/nav/NavMeshBuild.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "DetourAlloc.h"
#include "DetourNavMeshBuilder.h"
#include "Recast.h"
#include "platform/runtime/Log.h"

namespace engine::nav::detail {

std::array<Vector3, 8> BoxCorners(const Transform& transform, Vector3 center, Vector3 size) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: with size (2, 4, 6), i = 5 has bits 0 and 2 set and gives
        // the offset (1, -2, 3) from the centre.
        Vector3 local{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        corners[i] = transform.TransformPoint(center + Vector3::Scale(local, size));
    }
    return corners;
}

void SourceGeometry::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, bool canWalk) {
    auto addTri = [&](Vector3 p, Vector3 q, Vector3 r) {
        // Recast takes a triangle's normal from its winding; make it face out of the box.
        if (Vector3::Dot(Vector3::Cross(q - p, r - p), outward) < 0) std::swap(q, r);
        int base = static_cast<int>(verts.size() / 3);
        for (Vector3 v : {p, q, r}) verts.insert(verts.end(), {v.x, v.y, v.z});
        tris.insert(tris.end(), {base, base + 1, base + 2});
        // One entry per triangle goes into walkable and triBounds; BuildTile indexes both with the
        // triangle number, so they must stay in step with tris.
        walkable.push_back(canWalk);
        triBounds.push_back({std::min({p.x, q.x, r.x}), std::min({p.z, q.z, r.z}), std::max({p.x, q.x, r.x}),
                             std::max({p.z, q.z, r.z})});
    };
    addTri(a, b, c);
    addTri(a, c, d);
}

// AddQuad turns the winding to match the outward direction, so the corner lists below need only
// run around the face, and a mirrored transform still gives outward faces.
void SourceGeometry::AddBox(const std::array<Vector3, 8>& k, bool flat, bool canWalk) {
    Vector3 mid{};
    for (Vector3 p : k) mid += p * 0.125f;
    // Each face by its corners in order around it; outward is from the middle to the face.
    auto face = [&](int a, int b, int c, int d) {
        // A flat box has its middle inside the face, so faceMid - mid would be near zero and could
        // not choose a side.
        Vector3 faceMid = (k[a] + k[b] + k[c] + k[d]) * 0.25f;
        // A flat quad is walked on from above, whichever way it was turned.
        AddQuad(k[a], k[b], k[c], k[d], flat ? Vector3::Up() : faceMid - mid, canWalk);
    };
    face(2, 3, 7, 6);  // top
    if (flat) return;
    face(0, 1, 5, 4);  // bottom
    face(0, 1, 3, 2);  // -z
    face(4, 5, 7, 6);  // +z
    face(0, 4, 6, 2);  // -x
    face(1, 5, 7, 3);  // +x
}

// Needs at least one vertex, since the first one seeds both corners; Build leaves before this call
// when the geometry is empty.
void SourceGeometry::Bounds(Vector3& min, Vector3& max) const {
    min = max = {verts[0], verts[1], verts[2]};
    for (size_t i = 0; i + 2 < verts.size(); i += 3) {
        min = {std::min(min.x, verts[i]), std::min(min.y, verts[i + 1]), std::min(min.z, verts[i + 2])};
        max = {std::max(max.x, verts[i]), std::max(max.y, verts[i + 1]), std::max(max.z, verts[i + 2])};
    }
}

// Compares point by point, which works because MakeCarveShape starts an outline at the point with
// the smallest x (then z) and goes round the same way. A changed number of points counts as
// another shape.
bool CarveShape::SameAs(const CarveShape& other) const {
    constexpr float kSame = 0.01f;
    if (outline.size() != other.outline.size() || std::fabs(minY - other.minY) > kSame ||
        std::fabs(maxY - other.maxY) > kSame)
        return false;
    for (size_t i = 0; i < outline.size(); ++i)
        if (std::fabs(outline[i] - other.outline[i]) > kSame) return false;
    return true;
}

CarveShape MakeCarveShape(const std::array<Vector3, 8>& corners) {
    // Convex hull of the corners seen from above (monotone chain), counter-clockwise.
    std::array<Vector3, 8> pts = corners;
    std::sort(pts.begin(), pts.end(), [](Vector3 a, Vector3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    auto turn = [](Vector3 o, Vector3 a, Vector3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vector3> hull(16);
    size_t n = 0;
    // Lower half of the hull. Dropping on zero as well removes duplicates: an upright box has its
    // top corners over its bottom ones, so eight points shrink to four.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (n >= 2 && turn(hull[n - 2], hull[n - 1], pts[i]) <= 0) --n;
        hull[n++] = pts[i];
    }
    // Upper half, walked back from the second last point. The bound `lower` keeps the finished
    // lower half from being popped. The first point is pushed again at the end, so at most 8 + 7 =
    // 15 of the 16 slots are used.
    for (size_t i = pts.size() - 1, lower = n + 1; i-- > 0;) {
        while (n >= lower && turn(hull[n - 2], hull[n - 1], pts[i]) <= 0) --n;
        hull[n++] = pts[i];
    }
    // Drops that repeated first point: an upright box ends with n = 5 and keeps 4.
    hull.resize(n > 1 ? n - 1 : n);

    CarveShape shape;
    shape.minY = shape.maxY = corners[0].y;
    shape.bounds = {corners[0].x, corners[0].z, corners[0].x, corners[0].z};
    for (Vector3 p : corners) {
        shape.minY = std::min(shape.minY, p.y);
        shape.maxY = std::max(shape.maxY, p.y);
        shape.bounds = {std::min(shape.bounds.minX, p.x), std::min(shape.bounds.minZ, p.z),
                        std::max(shape.bounds.maxX, p.x), std::max(shape.bounds.maxZ, p.z)};
    }
    for (Vector3 p : hull) shape.outline.insert(shape.outline.end(), {p.x, shape.minY, p.z});
    return shape;
}

// The memory comes from Detour's allocator, so it goes back through dtFree. After Release the
// pointer is null and nothing is freed here.
TileData::~TileData() {
    if (data_) dtFree(data_);
}

// The agent's radius in cells, rounded up, plus 3: a radius of 0.5 with cells of 0.2 gives 3 + 3 =
// 6. Erosion eats inwards from the edge of the padded area, so the padding must be wider than the
// radius.
int TileBorderCells(const NavMeshBuildSettings& s) {
    return static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3;
}

namespace {

// Recast's errors go to the game's log.
class LogContext : public rcContext {
protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) Log::Warning("Navigation mesh build: " + std::string(msg, len));
    }
};

template <class T, void (*Free)(T*)>
struct RecastFree {
    void operator()(T* p) const { Free(p); }
};
template <class T, void (*Free)(T*)>
using RecastPtr = std::unique_ptr<T, RecastFree<T, Free>>;

}  // namespace

TileData BuildTile(const NavMeshBuildSettings& s, const TileGrid& grid, const SourceGeometry& geometry,
                   const std::vector<const CarveShape*>& carved, int tx, int tz) {
    LogContext ctx;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never more able than
    // the real one: with cells 0.25 high, a climb of 0.4 becomes 1 cell and a height of 1.8
    // becomes 8.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = TileBorderCells(s);
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    const float border = cfg.borderSize * cfg.cs;
    cfg.bmin[0] = grid.origin.x + tx * grid.tileWidth - border;
    cfg.bmin[1] = grid.minY;
    cfg.bmin[2] = grid.origin.z + tz * grid.tileWidth - border;
    cfg.bmax[0] = grid.origin.x + (tx + 1) * grid.tileWidth + border;
    cfg.bmax[1] = grid.maxY;
    cfg.bmax[2] = grid.origin.z + (tz + 1) * grid.tileWidth + border;

    // Most tiles of a large, sparse area (roads across open land) hold nothing to walk on.
    auto overlaps = [&](const Rect& b) {
        return !(b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2]);
    };
    bool anyWalkable = false;
    for (size_t t = 0; t < geometry.walkable.size() && !anyWalkable; ++t)
        anyWalkable = geometry.walkable[t] && overlaps(geometry.triBounds[t]);
    if (!anyWalkable) return {};

    RecastPtr<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    const float walkableNormalY = std::cos(cfg.walkableSlopeAngle * engine::kDegToRad);
    for (size_t t = 0; t < geometry.walkable.size(); ++t) {
        if (!overlaps(geometry.triBounds[t])) continue;
        const float* v0 = &geometry.verts[geometry.tris[t * 3] * 3];
        const float* v1 = &geometry.verts[geometry.tris[t * 3 + 1] * 3];
        const float* v2 = &geometry.verts[geometry.tris[t * 3 + 2] * 3];
        Vector3 a{v0[0], v0[1], v0[2]}, e0 = Vector3{v1[0], v1[1], v1[2]} - a, e1 = Vector3{v2[0], v2[1], v2[2]} - a;
        // Faces that may not be walked on are still rasterized, with a null area, because they
        // block the way and take headroom. Walls and undersides fail the normal test by
        // themselves.
        bool walkable = geometry.walkable[t] && Vector3::Cross(e0, e1).Normalized().y > walkableNormalY;
        if (!rcRasterizeTriangle(&ctx, v0, v1, v2, walkable ? RC_WALKABLE_AREA : RC_NULL_AREA, *solid,
                                 cfg.walkableClimb))
            return {};
    }
    // The order matters: low steps next to walkable ground are made walkable first, and then the
    // ledge and headroom filters can still take spans away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    solid.reset();
    // Carve before eroding, so that the mesh keeps an agent's radius from obstacles as from walls.
    for (const CarveShape* shape : carved) {
        const Rect& b = shape->bounds;
        if (b.maxX < cfg.bmin[0] || b.minX > cfg.bmax[0] || b.maxZ < cfg.bmin[2] || b.minZ > cfg.bmax[2]) continue;
        // The floor under an obstacle goes with it.
        rcMarkConvexPolyArea(&ctx, shape->outline.data(), static_cast<int>(shape->outline.size() / 3),
                             shape->minY - s.agentClimb, shape->maxY, RC_NULL_AREA, *chf);
    }
    // Shrinks the walkable area by the agent's radius, so that paths can be followed by the
    // agent's centre.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    RecastPtr<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    if (contours->nconts == 0) return {};
    RecastPtr<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return {};
    RecastPtr<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    if (polys->npolys == 0) return {};
    if (polys->npolys > grid.maxPolysPerTile) {
        Log::Warning("Navigation tile " + std::to_string(tx) + "," + std::to_string(tz) + " has " +
                     std::to_string(polys->npolys) + " polygons, more than the mesh can address; it is left out");
        return {};
    }
    // Detour's default query filter skips polygons whose flags are zero, so without this no
    // polygon would be found.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    // Taken from the polygon mesh and not from cfg, because Recast has cut the border off these
    // bounds by now.
    std::copy(polys->bmin, polys->bmin + 3, params.bmin);
    std::copy(polys->bmax, polys->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    return TileData(data, size);
}

}  // namespace engine::nav::detail
