#pragma once
// Draws the 3D scene as one camera sees it: the mesh renderers (lit by the first directional
// light and the ambient light, one instanced draw per shape or mesh), outlines round the
// objects that have an enabled Outline, see-through objects, line renderers and particle
// bursts. Objects outside the camera's view are not drawn; round shapes less than
// kCoarseBelowPixels across are drawn with fewer triangles.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/DesktopLighting.h"
#include "platform/desktop/GlResources.h"
#include "platform/fx/ParticleBurst.h"
#include "platform/render/Matrix4.h"
#include "platform/render/MeshData.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Math.h"

namespace engine {
class Camera;
class Runtime;
}  // namespace engine

namespace engine::desktop {

// What the last frames cost, for the benchmark and the log.
struct RenderStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;
};

class SceneRenderer {
public:
    static constexpr float kCoarseBelowPixels = 40;
    // Boxes and planes wider than this many metres (the floor, walls, the ceiling) are drawn
    // from their tiled mesh, lamps being lit at the vertices.
    static constexpr float kTiledAbove = 2.5f;

    explicit SceneRenderer(Runtime& runtime);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background colour and draws into the bound framebuffer, whose
    // viewport is width x height pixels.
    void Draw(const Camera& camera, int width, int height, RenderStats& stats);
    // Notes the particle bursts that started this frame; call it every frame, drawn or not.
    void TrackBursts();
    // Where material colours and the sky come from; none: the renderers' own colours.
    void SetLighting(const DesktopLighting* lighting) { lighting_ = lighting; }

private:
    struct GpuMesh {
        GLuint vertexArray = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
        render::Bounds bounds;
    };
    // One object's part of an instanced draw: its world matrix, colour, emission and the lamps
    // that reach it (indexes packed four bits each in the first two, their number in the third).
    struct Instance {
        render::Matrix4 model;
        Color color;
        Color emission;
        std::array<uint32_t, 4> lamps{};
    };
    // A burst as the renderer follows it: when its current play began.
    struct BurstState {
        Handle<fx::ParticleBurst> burst;
        int playCount = 0;
        double startedAt = 0;
    };
    struct FlatVertex {
        Vector3 position;
        Color color;
    };
    // The mesh of a renderer; round shapes that look small on screen get their coarse one.
    GpuMesh* MeshFor(int shape, const std::string& asset, bool coarse = false);
    GpuMesh Upload(const render::MeshData& data);
    // The glow of an emission map: shapes carry no texture coordinates, so the picture's mean
    // colour lights the whole object. Nullopt for none or a picture that cannot be read (warned
    // about once).
    std::optional<Color> EmissionMapColor(const std::string& texture);
    void DrawBatches(std::map<GpuMesh*, std::vector<Instance>>& batches, RenderStats& stats);
    void DrawOutlines(const Camera& camera, int height, RenderStats& stats);
    void DrawLines(Vector3 eye, std::vector<FlatVertex>& triangles);
    void DrawParticles(const Camera& camera, std::vector<FlatVertex>& triangles);
    void DrawFlat(const render::Matrix4& viewProjection, const std::vector<FlatVertex>& triangles, RenderStats& stats);

    Runtime& runtime_;
    GlProgram litProgram_;
    GlProgram flatProgram_;
    std::vector<GpuMesh> shapes_;                // by MeshShape
    std::vector<GpuMesh> coarseShapes_;          // by MeshShape: the round ones, else empty
    std::vector<GpuMesh> tiledShapes_;           // by MeshShape: the box and the plane, else empty
    std::map<std::string, GpuMesh> meshAssets_;  // by asset path; a failed one holds a box
    GLuint instanceBuffer_ = 0;
    GLuint flatArray_ = 0, flatBuffer_ = 0;
    std::map<const fx::ParticleBurst*, BurstState> bursts_;
    std::map<std::string, std::optional<Color>> emissionMaps_;  // by texture path
    const DesktopLighting* lighting_ = nullptr;
};

}  // namespace engine::desktop
