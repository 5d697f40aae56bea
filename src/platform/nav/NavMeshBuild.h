#pragma once
// Internal to the navigation service: scene boxes as triangles, obstacles as carved outlines,
// and the Recast pipeline that turns them into one Detour tile.
#include <array>
#include <vector>

#include "platform/nav/Navigation.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::nav::detail {

// The eight world-space corners of a local box (centre, size) on a transform; corner i has
// +x when bit 0 is set, +y for bit 1, +z for bit 2.
std::array<Vector3, 8> BoxCorners(const Transform& transform, Vector3 center, Vector3 size);

struct Rect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
};

// Triangles to rasterize, with whether each one may be walked on.
struct SourceGeometry {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle
    std::vector<bool> walkable;
    std::vector<Rect> triBounds;

    // A closed box, or only its top face when flat (its corners 2, 3, 6, 7 are the top).
    void AddBox(const std::array<Vector3, 8>& corners, bool flat, bool canWalk);
    bool empty() const { return tris.empty(); }
    void Bounds(Vector3& min, Vector3& max) const;

private:
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 outward, bool canWalk);
};

// An obstacle's outline on the ground (convex, x/z) and the heights it covers.
struct CarveShape {
    std::vector<float> outline;  // x, y, z per point, as Recast takes it
    float minY = 0, maxY = 0;
    Rect bounds;
    // Same place within a centimetre.
    bool SameAs(const CarveShape& other) const;
};
CarveShape MakeCarveShape(const std::array<Vector3, 8>& corners);

// Where the tiles lie.
struct TileGrid {
    Vector3 origin;  // min corner of tile (0, 0)
    float tileWidth = 0;
    int tilesX = 0, tilesZ = 0;
    float minY = 0, maxY = 0;
    int maxPolysPerTile = 0;
};

// A Detour tile's data, allocated for Detour; hand it over with Release().
class TileData {
public:
    TileData() = default;
    TileData(unsigned char* data, int size) : data_(data), size_(size) {}
    TileData(TileData&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr; }
    TileData& operator=(TileData&&) = delete;
    ~TileData();
    explicit operator bool() const { return data_ != nullptr; }
    int size() const { return size_; }
    unsigned char* Release() {
        unsigned char* d = data_;
        data_ = nullptr;
        return d;
    }

private:
    unsigned char* data_ = nullptr;
    int size_ = 0;
};

// Voxels added around a tile so that its edges match its neighbours'.
int TileBorderCells(const NavMeshBuildSettings& settings);

// Builds tile (tx, tz); empty when it holds nothing walkable.
TileData BuildTile(const NavMeshBuildSettings& settings, const TileGrid& grid, const SourceGeometry& geometry,
                   const std::vector<const CarveShape*>& carved, int tx, int tz);

}  // namespace engine::nav::detail
