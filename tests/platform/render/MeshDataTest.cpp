/*
 * Builds each unit shape at both levels of detail and checks its size, winding and normals, then
 * feeds small JSON meshes to the loader. The shape test takes every triangle's own face direction
 * from its corner positions and compares it with the stored vertex normals, so an error in either
 * the index order or the normals shows up. The JSON test takes one good triangle and then variants
 * of it with a single thing wrong.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshData.h"

using namespace engine;
using namespace engine::render;

namespace {

// Every triangle must wind outwards (the renderer culls by winding) and agree with the normals
// its corners carry; the bounds must be the documented size of the unit shape.
TEST(MeshDataTest, BuiltInShapesWindOutwardsAndHaveTheirDocumentedSize) {
    struct Case {
        MeshShape shape;
        Vector3 min, max;
    };
    const Case cases[] = {
        {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}},
    };
    for (const Case& c : cases) {
        for (ShapeDetail detail : {ShapeDetail::Fine, ShapeDetail::Coarse}) {
            SCOPED_TRACE(testing::Message()
                         << MeshShapeName(c.shape) << (detail == ShapeDetail::Fine ? " fine" : " coarse"));
            MeshData m = BuildShape(c.shape, detail);
            ASSERT_FALSE(m.indices.empty());
            // The triangle loop reads indices i, i + 1 and i + 2, so this must stop the test when
            // the count is not a multiple of three.
            ASSERT_EQ(m.indices.size() % 3, 0u);
            for (int axis = 0; axis < 3; ++axis) {
                // Indexing from x walks to y and z, which relies on the three floats lying side by
                // side in that order.
                const float* lo = &m.bounds.min.x;
                const float* hi = &m.bounds.max.x;
                EXPECT_NEAR(lo[axis], (&c.min.x)[axis], 1e-4f);
                EXPECT_NEAR(hi[axis], (&c.max.x)[axis], 1e-4f);
            }
            int inward = 0;
            for (size_t i = 0; i < m.indices.size(); i += 3) {
                const MeshVertex& a = m.vertices[m.indices[i]];
                const MeshVertex& b = m.vertices[m.indices[i + 1]];
                const MeshVertex& cc = m.vertices[m.indices[i + 2]];
                Vector3 face = Vector3::Cross(b.position - a.position, cc.position - a.position);
                if (face.SqrMagnitude() < 1e-12f) continue;  // the poles' slivers
                // Counted here and compared once after the loop, so a shape wound the wrong way
                // gives one failure with a total and not one per triangle. A face at right angles
                // to its normals counts as wrong too.
                inward += Vector3::Dot(face, a.normal + b.normal + cc.normal) <= 0;
                EXPECT_NEAR(a.normal.Magnitude(), 1, 1e-4f);
            }
            EXPECT_EQ(inward, 0);
        }
    }
}

TEST(MeshDataTest, MeshAssetsGetFlatNormalsAndMalformedOnesAreRefused) {
    auto doc = nlohmann::ordered_json::parse(R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 1]})");
    auto mesh = MeshFromJson(doc);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->indices.size(), 3u);
    // The order 0, 2, 1 gives edges (0,0,1) and (1,0,0), whose cross product is (0,1,0). The order
    // 0, 1, 2 would face down.
    EXPECT_EQ(mesh->vertices[0].normal, (Vector3{0, 1, 0}));
    EXPECT_EQ(mesh->bounds.max, (Vector3{1, 0, 1}));

    const char* broken[] = {
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2, 3]})",   // index out of range
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 2]})",      // not whole triangles
        R"({"vertices": [[0,0,0],[1,0],[0,0,1]], "triangles": [0, 2, 1]})",     // a short vertex
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, -1, 1]})",  // negative index
        R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]]})",                           // no triangles
        R"([1, 2, 3])",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        // Each text is valid JSON, so parse succeeds and the refusal has to come from
        // MeshFromJson.
        EXPECT_FALSE(MeshFromJson(nlohmann::ordered_json::parse(text)));
    }
}

}  // namespace
