#pragma once
// Triangle meshes for the renderer: the built-in shapes and simple mesh assets. Triangles wind
// so that the cross product (b - a) x (c - a) points out of the surface.
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/Matrix4.h"
#include "platform/render/MeshRenderer.h"

namespace engine::render {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    Bounds bounds;
};

// How finely round shapes are divided: Fine up close, Coarse for what looks small on screen;
// Tiled cuts each flat face of a box or plane into kTiles x kTiles quads, for large surfaces
// lit at their vertices.
enum class ShapeDetail { Fine, Coarse, Tiled };
inline constexpr int kTiles = 16;

// The mesh of a built-in shape (see MeshRenderer); Mesh gives the box.
MeshData BuildShape(MeshShape shape, ShapeDetail detail = ShapeDetail::Fine);
// A mesh asset's JSON ({"vertices": [[x,y,z], ...], "triangles": [...]}) with flat normals;
// nullopt when it is malformed (a vertex that is not three numbers, an index out of range, a
// triangle count that is not a multiple of three).
std::optional<MeshData> MeshFromJson(const nlohmann::ordered_json& doc);

}  // namespace engine::render
