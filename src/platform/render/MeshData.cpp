/*
 * Builds triangle meshes as vertex and index lists, from a built-in shape or from a mesh asset's
 * JSON. BuildShape turns the detail level into counts, and the shape builders append quads, lathed
 * bands and discs to one MeshData; each helper offsets its indices by the vertices already there,
 * so parts can follow one another. MeshFromJson checks the whole document before it builds a
 * triangle. Both end in Finish, which must run last because it measures the final vertices.
 */
#include "platform/render/MeshData.h"

#include <cmath>

namespace engine::render {
namespace {

void Finish(MeshData& mesh) {
    if (mesh.vertices.empty()) return;
    // The box starts at the first vertex, not at zero, so a mesh lying wholly away from the origin
    // does not get bounds stretched to it.
    mesh.bounds = {mesh.vertices[0].position, mesh.vertices[0].position};
    for (const MeshVertex& v : mesh.vertices) {
        mesh.bounds.min = {std::min(mesh.bounds.min.x, v.position.x), std::min(mesh.bounds.min.y, v.position.y),
                           std::min(mesh.bounds.min.z, v.position.z)};
        mesh.bounds.max = {std::max(mesh.bounds.max.x, v.position.x), std::max(mesh.bounds.max.y, v.position.y),
                           std::max(mesh.bounds.max.z, v.position.z)};
    }
}

// A flat quad: corner + u and v edges, wound so that u x v is its outward normal, cut into
// `cuts` x `cuts` smaller quads.
void AddQuad(MeshData& mesh, Vector3 corner, Vector3 u, Vector3 v, int cuts = 1) {
    Vector3 n = Vector3::Cross(u, v).Normalized();
    auto base = static_cast<uint32_t>(mesh.vertices.size());
    const auto row = static_cast<uint32_t>(cuts + 1);
    for (int j = 0; j <= cuts; ++j)
        for (int i = 0; i <= cuts; ++i)
            mesh.vertices.push_back(
                {corner + u * (static_cast<float>(i) / cuts) + v * (static_cast<float>(j) / cuts), n});
    for (uint32_t j = 0; j < static_cast<uint32_t>(cuts); ++j)
        for (uint32_t i = 0; i < static_cast<uint32_t>(cuts); ++i) {
            // With cuts = 1 and base = 0, row is 2 and the corners are a = 0, b = 1, c = 3, d = 2,
            // giving triangles 0 1 3 and 0 3 2. With 16 cuts a face has 17 x 17 = 289 vertices and
            // 512 triangles.
            uint32_t a = base + j * row + i, b = a + 1, c = b + row, d = a + row;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
}

MeshData Box(int cuts) {
    MeshData m;
    const float h = 0.5f;
    // Opposite faces swap u and v, because v x u is the reverse of u x v.
    AddQuad(m, {h, -h, -h}, {0, 1, 0}, {0, 0, 1}, cuts);   // +x
    AddQuad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, cuts);  // -x
    AddQuad(m, {-h, h, -h}, {0, 0, 1}, {1, 0, 0}, cuts);   // +y
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, cuts);  // -y
    AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, cuts);   // +z
    AddQuad(m, {-h, -h, -h}, {0, 1, 0}, {1, 0, 0}, cuts);  // -z
    return m;
}

MeshData Plane(int cuts) {
    MeshData m;
    AddQuad(m, {-5, 0, -5}, {0, 0, 10}, {10, 0, 0}, cuts);
    return m;
}

// Rings around y: ring i at height heights[i] with radius radii[i] and the normal it has at
// angle 0 (turned with the ring). Each pair of rings becomes a band of quads.
void AddLathe(MeshData& m, const std::vector<float>& heights, const std::vector<float>& radii,
              const std::vector<Vector3>& ringNormalsAtZeroAngle, int segments) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t i = 0; i < heights.size(); ++i)
        for (int s = 0; s <= segments; ++s) {
            // The last column, s = segments, lands on the first again, so a band closes through a
            // + 1 with no wrap-around in the indices.
            float a = 2 * kPi * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            Vector3 n0 = ringNormalsAtZeroAngle[i];
            m.vertices.push_back(
                {{radii[i] * c, heights[i], radii[i] * sn}, Vector3{n0.x * c, n0.y, n0.x * sn}.Normalized()});
        }
    auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t i = 0; i + 1 < heights.size(); ++i)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = base + i * row + s, b = a + 1, c = a + row, d = c + 1;
            // (c - a) runs up the rings, (b - a) round them: up x round points outwards.
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
}

void AddDisc(MeshData& m, float y, float radius, bool up, int segments) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    Vector3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({{0, y, 0}, n});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, n});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

MeshData Cylinder(int seg) {
    MeshData m;
    // The side has horizontal normals and each disc brings its own rim vertices with vertical
    // ones, so the edge is lit as a sharp corner.
    AddLathe(m, {-1, 1}, {0.5f, 0.5f}, {{1, 0, 0}, {1, 0, 0}}, seg);
    AddDisc(m, 1, 0.5f, true, seg);
    AddDisc(m, -1, 0.5f, false, seg);
    return m;
}

// A sphere of radius r, stretched apart at the equator by `gap` (a capsule's straight part);
// `rings` from pole to pole, an even number.
MeshData RoundShape(float r, float gap, int seg, int rings) {
    MeshData m;
    std::vector<float> heights, radii;
    std::vector<Vector3> normals;
    for (int i = 0; i <= rings; ++i) {
        float phi = -kPi / 2 + kPi * i / rings;  // -90..90 degrees
        float y = r * std::sin(phi), rr = r * std::cos(phi);
        // Rings below the equator move down by half the gap, those above it move up. For a capsule
        // with r = 0.5 and gap = 1, the poles go from -0.5 and 0.5 to -1 and 1, a height of 2. The
        // equator is pushed twice, at -0.5 and 0.5, and the band between is the straight side. An
        // odd `rings` would have no equator ring to split.
        float shift = i < rings / 2 ? -gap / 2 : (i > rings / 2 ? gap / 2 : 0);
        Vector3 n{std::cos(phi), std::sin(phi), 0};
        if (i == rings / 2 && gap > 0) {
            // The equator splits into the two ends of the straight part.
            heights.push_back(-gap / 2);
            radii.push_back(rr);
            normals.push_back(n);
            shift = gap / 2;
        }
        heights.push_back(y + shift);
        radii.push_back(rr);
        normals.push_back(n);
    }
    AddLathe(m, heights, radii, normals, seg);
    return m;
}

}  // namespace

MeshData BuildShape(MeshShape shape, ShapeDetail detail) {
    // Tiled counts as fine for the round shapes, which ignore `cuts`.
    const bool fine = detail != ShapeDetail::Coarse;
    const int cuts = detail == ShapeDetail::Tiled ? kTiles : 1;
    const int segments = fine ? 16 : 8, rings = fine ? 10 : 6;
    MeshData m;
    switch (shape) {
        case MeshShape::Cylinder: m = Cylinder(segments); break;
        case MeshShape::Sphere: m = RoundShape(0.5f, 0, segments, rings); break;
        case MeshShape::Capsule: m = RoundShape(0.5f, 1, segments, rings); break;
        case MeshShape::Plane: m = Plane(cuts); break;
        case MeshShape::Box:
        case MeshShape::Mesh: m = Box(cuts); break;
    }
    Finish(m);
    return m;
}

std::optional<MeshData> MeshFromJson(const nlohmann::ordered_json& doc) {
    if (!doc.is_object()) return std::nullopt;
    auto vs = doc.find("vertices");
    auto ts = doc.find("triangles");
    if (vs == doc.end() || ts == doc.end() || !vs->is_array() || !ts->is_array()) return std::nullopt;
    std::vector<Vector3> points;
    for (const auto& v : *vs) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            return std::nullopt;
        points.push_back({v[0].get<float>(), v[1].get<float>(), v[2].get<float>()});
    }
    std::vector<uint32_t> tri;
    for (const auto& i : *ts) {
        // The signed comparison catches negative indices before the cast to uint32_t; with 4
        // points, 0 to 3 pass and 4 is refused. A number written as 2.0 is not an integer here and
        // is refused too.
        if (!i.is_number_integer() || i.get<long long>() < 0 ||
            i.get<long long>() >= static_cast<long long>(points.size()))
            return std::nullopt;
        tri.push_back(static_cast<uint32_t>(i.get<long long>()));
    }
    // An empty list is refused, so a returned mesh has at least one triangle.
    if (tri.empty() || tri.size() % 3 != 0) return std::nullopt;
    // Flat shading: every triangle gets its own three corners and its face normal.
    MeshData m;
    for (size_t i = 0; i < tri.size(); i += 3) {
        // Shared points are copied, so 4 points and 2 triangles give 6 vertices; a point no
        // triangle uses reaches neither the mesh nor its bounds.
        Vector3 a = points[tri[i]], b = points[tri[i + 1]], c = points[tri[i + 2]];
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        auto base = static_cast<uint32_t>(m.vertices.size());
        m.vertices.insert(m.vertices.end(), {{a, n}, {b, n}, {c, n}});
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
    }
    Finish(m);
    return m;
}

}  // namespace engine::render
