/*
 * Draws what one camera sees into the framebuffer bound by the caller. Draw gathers lamps and mesh
 * renderers, culls them, sorts them into batches by mesh and sends each batch as one instanced
 * call; outlines, see-through objects, and then lines and particles follow in that order, because
 * each pass relies on the depth left by the opaque one. Meshes are uploaded once and kept, and all
 * batches share one instance buffer that is refilled before each draw. Particles are drawn from
 * the table that TrackBursts maintains, so a burst must be tracked before it shows.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/desktop/ImageFile.h"
#include "platform/fx/Outline.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/scene/Camera.h"

namespace engine::desktop {
namespace {

using render::Bounds;
using render::Matrix4;
using render::MeshRenderer;
using render::MeshShape;

// Lamps light each vertex, not each pixel: on a software renderer a frame of thousands of pixels
// per lamp costs far more than the vertices do, and large surfaces are drawn from a finer mesh
// (SceneRenderer::kTiledAbove) so that a lamp's pool of light still shows on the floor.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
// The lamps that reach the object: x and y hold their indexes, four bits each, z their number.
layout(location = 8) in uvec4 iLamps;
uniform mat4 uViewProjection;
uniform vec3 uPointPosition[16];
uniform vec3 uPointColor[16];
uniform float uPointRange[16];
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
out vec3 vLamps;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    // The inverse transpose of a scale-then-rotate matrix: divide by the squared axis scales.
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(squared, vec3(1e-12)));
    vColor = iColor;
    vEmission = iEmission.rgb;
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 n = normalize(vNormal);
    vec3 lamps = vec3(0.0);
    for (uint j = 0u; j < iLamps.z; ++j) {
        int i = int(((j < 8u ? iLamps.x : iLamps.y) >> (4u * (j & 7u))) & 15u);
        vec3 toLamp = uPointPosition[i] - world.xyz;
        float fade = clamp(1.0 - length(toLamp) / uPointRange[i], 0.0, 1.0);
        // Wrapped a little, so that walls beside a lamp are not left dark.
        float facing = clamp(dot(n, normalize(toLamp)) * 0.75 + 0.25, 0.0, 1.0);
        lamps += uPointColor[i] * facing * fade * fade;
    }
    vLamps = lamps;
    gl_Position = uViewProjection * world;
}
)";

// The fill factor is 1.0 for a surface facing up, 0.8 for a wall and 0.6 for one facing down.
// Emission is added after the light, so a black object with an emission shows exactly that colour;
// DrawOutlines relies on this.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec3 vLamps;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // A little less fill from below than from above, so that shapes read as solid.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 light = ambient + uLightColor * max(dot(n, uToLight), 0.0) + vLamps;
    vec3 lit = vColor.rgb * light + vEmission;
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

// Positions arrive in world space already, so there is no model matrix and no per-instance data.
const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFlatFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Null when no enabled component exists; callers keep their own default for that case.
template <class T>
T* FirstActive(Runtime& runtime) {
    for (T* c : runtime.FindObjectsOfType<T>())
        if (c->enabled()) return c;
    return nullptr;
}

}  // namespace

SceneRenderer::SceneRenderer(Runtime& runtime)
    : runtime_(runtime),
      litProgram_("lit", kLitVertex, kLitFragment),
      flatProgram_("flat", kFlatVertex, kFlatFragment) {
    // Must exist before the first Upload, which ties every vertex array to this buffer.
    glGenBuffers(1, &instanceBuffer_);
    // The three lists are indexed by the shape's number, so each gets an entry for every shape. An
    // entry whose vertexArray is 0 means there is no such variant, and the plain shape is used.
    for (int s = 0; s <= static_cast<int>(MeshShape::Mesh); ++s) {
        const auto shape = static_cast<MeshShape>(s);
        shapes_.push_back(Upload(render::BuildShape(shape)));
        const bool round = shape == MeshShape::Cylinder || shape == MeshShape::Sphere || shape == MeshShape::Capsule;
        coarseShapes_.push_back(round ? Upload(render::BuildShape(shape, render::ShapeDetail::Coarse)) : GpuMesh{});
        // Only flat shapes need the tiled variant: with light worked out per vertex, a floor of
        // two triangles would know the light at its corners alone.
        const bool flat = shape == MeshShape::Box || shape == MeshShape::Plane;
        tiledShapes_.push_back(flat ? Upload(render::BuildShape(shape, render::ShapeDetail::Tiled)) : GpuMesh{});
    }
    glGenVertexArrays(1, &flatArray_);
    glGenBuffers(1, &flatBuffer_);
    glBindVertexArray(flatArray_);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex),
                          reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    glBindVertexArray(0);
}

// Entries without a vertex array were never uploaded and are skipped. The window's context must
// still be current here.
SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    };
    for (GpuMesh& m : shapes_) release(m);
    for (GpuMesh& m : coarseShapes_)
        if (m.vertexArray) release(m);
    for (GpuMesh& m : tiledShapes_)
        if (m.vertexArray) release(m);
    for (auto& [path, m] : meshAssets_) release(m);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &flatArray_);
    glDeleteBuffers(1, &flatBuffer_);
}

// Records the whole vertex layout in a vertex array, so that drawing later needs only that one
// binding. Attribute numbers match the locations in the lit vertex shader and must change together
// with them.
SceneRenderer::GpuMesh SceneRenderer::Upload(const render::MeshData& data) {
    GpuMesh m;
    m.bounds = data.bounds;
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &m.vertexArray);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(render::MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex),
                          reinterpret_cast<void*>(offsetof(render::MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(render::MeshVertex),
                          reinterpret_cast<void*>(offsetof(render::MeshVertex, normal)));
    // The index buffer binding is stored in the vertex array, so it has to be made while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // A matrix takes four attribute slots, one for each column: column 2 is attribute 4, 32 bytes
    // into the model. Each pointer remembers the buffer bound at this moment, which is why
    // DrawBatches may refill the instance buffer but must not replace it with another.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + i * 4 * sizeof(float)));
        // Divisor 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + i, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(offsetof(Instance, emission)));
    glVertexAttribDivisor(7, 1);
    glEnableVertexAttribArray(8);
    // The integer form keeps the bits as they are; the plain call would turn the packed lamp
    // indexes into floats.
    glVertexAttribIPointer(8, 4, GL_UNSIGNED_INT, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, lamps)));
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    return m;
}

// The pointer serves as the batch key, so it has to stay valid and the same for the whole frame:
// the shape lists do not grow after construction, and map entries do not move when others are
// added. `coarse` has no effect on mesh assets or on shapes without a coarse variant.
SceneRenderer::GpuMesh* SceneRenderer::MeshFor(int shape, const std::string& asset, bool coarse) {
    if (shape != static_cast<int>(MeshShape::Mesh))
        return coarse && coarseShapes_[shape].vertexArray ? &coarseShapes_[shape] : &shapes_[shape];
    auto it = meshAssets_.find(asset);
    if (it != meshAssets_.end()) return &it->second;
    std::optional<render::MeshData> data;
    if (auto doc = SceneLoader(runtime_).ReadAsset(asset)) data = render::MeshFromJson(*doc);
    if (!data) {
        Log::Warning("Mesh " + asset + " is missing or malformed; it draws as a box");
        // The box is stored under the asset's name, so the file is tried and the warning given
        // only once.
        data = render::BuildShape(MeshShape::Box);
    }
    return &meshAssets_.emplace(asset, Upload(*data)).first->second;
}

// Stands in for a glow texture with its average colour, since the lit shader samples no textures.
// A file that cannot be read is remembered as nullopt and leaves the object's emission alone.
std::optional<Color> SceneRenderer::EmissionMapColor(const std::string& texture) {
    if (texture.empty()) return std::nullopt;
    if (auto it = emissionMaps_.find(texture); it != emissionMaps_.end()) return it->second;
    std::optional<Color> glow;
    if (auto picture = ReadPng(SceneLoader(runtime_).ResolvePath(texture)); picture && !picture->rgba.empty()) {
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < picture->rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += picture->rgba[i + c];
        // Dividing by 255 for each pixel gives the mean in 0 to 1: two pixels with red 255 and 0
        // sum to 255, over 510, which is 0.5.
        const double n = 255.0 * static_cast<double>(picture->rgba.size() / 4);
        glow = Color{static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n), 1};
    }
    return emissionMaps_[texture] = glow;
}

// One camera's full pass. The target must be bound, with its viewport set, before the call, and
// `width` and `height` must be its size.
void SceneRenderer::Draw(const Camera& camera, int width, int height, RenderStats& stats) {
    const Color sky = lighting_ ? lighting_->SkyColor(camera.backgroundColor) : camera.backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClearDepth(1);
    glClearStencil(0);
    // Clearing comes before the early return, so the sky still shows when the lit shader did not
    // compile. glClear obeys the depth mask, so every pass that turns depth writes off must turn
    // them on again or the next clear would keep old depths.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!litProgram_.id() || width <= 0 || height <= 0) return;

    const Transform& eye = camera.transform();
    const Matrix4 viewProjection = Matrix4::Perspective(camera.fieldOfView, static_cast<float>(width) / height,
                                                        camera.nearClipPlane, camera.farClipPlane) *
                                   Matrix4::View(eye.position(), eye.rotation());
    const render::Frustum frustum(viewProjection);
    // World size that spans one pixel at depth 1.
    const float pixelAtOne = 2 * std::tan(camera.fieldOfView * kDegToRad * 0.5f) / height;
    const Vector3 eyePosition = eye.position(), eyeForward = eye.forward();

    // Kept as flat float lists because they go to the shader's uniform arrays as they are; entry k
    // of each belongs to the same lamp.
    std::vector<float> lampPositions, lampColors, lampRanges;
    for (render::PointLight* lamp : runtime_.FindObjectsOfType<render::PointLight>()) {
        // The shader divides by the range, so a range of 0 must not reach it.
        if (!lamp->enabled() || lamp->range <= 0) continue;
        // Further lamps are ignored, in the order they are found. The limit may not exceed 16:
        // that is the size of the shader's arrays and the most that a four-bit index can name.
        if (lampRanges.size() == render::PointLight::kMaxPointLights) break;
        const Vector3 p = lamp->transform().position();
        lampPositions.insert(lampPositions.end(), {p.x, p.y, p.z});
        lampColors.insert(lampColors.end(), {lamp->color.r * lamp->intensity, lamp->color.g * lamp->intensity,
                                             lamp->color.b * lamp->intensity});
        lampRanges.push_back(lamp->range);
    }
    // A lamp lights nothing beyond its range: each object's vertices go through only the lamps
    // that reach its bounds (a little beyond, for rounding), in the same order as before, so
    // every sum is as it was.
    auto lampsReaching = [&](const Bounds& world) {
        // Lamps 0, 3 and 9 pack to 0x930 with count 3; for j = 2 the shader shifts right by 8 bits
        // and reads 9 back. The ninth lamp found starts the second word.
        uint32_t packed[2] = {0, 0}, count = 0;
        for (size_t k = 0; k < lampRanges.size(); ++k) {
            const Vector3 p{lampPositions[3 * k], lampPositions[3 * k + 1], lampPositions[3 * k + 2]};
            // The point of the box closest to the lamp. A lamp inside the box gets its own
            // position, hence distance 0, and always counts.
            const Vector3 nearest{std::clamp(p.x, world.min.x, world.max.x), std::clamp(p.y, world.min.y, world.max.y),
                                  std::clamp(p.z, world.min.z, world.max.z)};
            const float reach = lampRanges[k] * 1.001f + 0.01f;
            if ((nearest - p).SqrMagnitude() >= reach * reach) continue;
            packed[count / 8] |= static_cast<uint32_t>(k) << (4 * (count % 8));
            ++count;
        }
        return std::array<uint32_t, 4>{packed[0], packed[1], count, 0};
    };

    // Opaque and see-through objects go in separate passes, each batched by mesh.
    std::map<GpuMesh*, std::vector<Instance>> opaque, blended;
    // Picks the mesh variant, colours and lamps for each visible renderer. Culling comes first, so
    // that nothing outside the view pays for the rest.
    for (MeshRenderer* r : runtime_.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        GpuMesh* mesh = MeshFor(static_cast<int>(r->shape), r->mesh);
        const Transform& t = r->transform();
        Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        const Bounds world = mesh->bounds.Transformed(model);
        if (!frustum.Intersects(world)) {
            ++stats.objectsCulled;
            continue;
        }
        const Vector3 extent = world.max - world.min;
        // Size is measured in world units after scaling, so a small box stretched into a floor
        // also gets the finer mesh.
        if (const GpuMesh& tiled = tiledShapes_[static_cast<int>(r->shape)];
            tiled.vertexArray && std::max({extent.x, extent.y, extent.z}) > kTiledAbove)
            mesh = &tiledShapes_[static_cast<int>(r->shape)];
        // Distance along the view direction to the middle of the box, not straight-line distance,
        // since that is what perspective divides by.
        const float depth = Vector3::Dot((world.min + world.max) * 0.5f - eyePosition, eyeForward);
        // With a 60 degree view 720 pixels high, a pixel at depth 1 spans about 0.0016 units, so
        // at depth 10 an object 1.6 units across covers about 100 pixels. Objects centred behind
        // the eye are left alone. For a flat shape this brings back the plain mesh even when the
        // tiled one was chosen above.
        if (depth > 0 && (world.max - world.min).Magnitude() < kCoarseBelowPixels * pixelAtOne * depth)
            mesh = MeshFor(static_cast<int>(r->shape), r->mesh, true);
        Instance in{model, r->color, r->emission, lampsReaching(world)};
        // The renderer's own colours are the fallback, used for each property that was never set
        // on the named material.
        if (lighting_ && !r->material.empty()) {
            in.color = lighting_->MaterialColor(r->material, "_Color", r->color);
            in.emission = lighting_->MaterialColor(r->material, "_EmissionColor", r->emission);
        }
        // An emission map on the renderer's own material instance wins over both emission colours
        // above, but only with the keyword on and a readable texture.
        if (const Material* own = r->materialInstance(); own && own->IsKeywordEnabled("_EMISSION"))
            if (auto glow = EmissionMapColor(own->GetTexture("_EmissionMap"))) in.emission = *glow;
        (in.color.a < 0.999f ? blended : opaque)[mesh].push_back(in);
        ++stats.objectsDrawn;
    }

    // Without an enabled light the scene gets a grey one from above, so shapes stay readable.
    Vector3 toLight = Vector3{-0.3f, 0.9f, -0.3f}.Normalized();
    Color lightColor{0.6f, 0.6f, 0.6f, 1};
    if (auto* light = FirstActive<render::Light>(runtime_)) {
        // A light shines along its forward axis, while the shader wants the direction towards it.
        toLight = -(light->transform().forward().Normalized());
        lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                      light->color.b * light->intensity, 1};
    }
    // A default-constructed component supplies the ambient colour when the scene has no enabled
    // settings.
    Color ambient = render::RenderSettings().ambientLight;
    if (auto* settings = FirstActive<render::RenderSettings>(runtime_)) ambient = settings->ambientLight;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind with (b - a) x (c - a) outwards; seen from outside in this left-handed
    // world they run clockwise on screen.
    glFrontFace(GL_CW);
    // Stays current through the opaque, outline and blended passes; DrawBatches does not choose a
    // program itself.
    glUseProgram(litProgram_.id());
    glUniformMatrix4fv(litProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(litProgram_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(litProgram_.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(litProgram_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    const auto lamps = static_cast<GLsizei>(lampRanges.size());
    // Without lamps the old uniform values may stay: each instance then carries a count of 0 and
    // the shader's loop does not run.
    if (lamps > 0) {
        glUniform3fv(litProgram_.Uniform("uPointPosition"), lamps, lampPositions.data());
        glUniform3fv(litProgram_.Uniform("uPointColor"), lamps, lampColors.data());
        glUniform1fv(litProgram_.Uniform("uPointRange"), lamps, lampRanges.data());
    }
    glDisable(GL_BLEND);
    // Opaque objects fill the depth buffer first, which lets the blended pass below be hidden by
    // walls in front of it.
    DrawBatches(opaque, stats);
    DrawOutlines(camera, height, stats);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through objects are tested against depth but do not write it, so one of them cannot
        // cut another out of the picture.
        glDepthMask(GL_FALSE);
        DrawBatches(blended, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    // Lines and particles are flat colour: one draw for all of them.
    std::vector<FlatVertex> flat;
    // Both append world-space triangles to the same list, three vertices each, so lines and
    // particles cost one draw call together.
    DrawLines(eye.position(), flat);
    DrawParticles(camera, flat);
    DrawFlat(viewProjection, flat, stats);
    // The caller gets culling and depth testing switched off again, whichever passes ran.
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

// Refills the shared instance buffer for one mesh, draws it, then goes on to the next, so the
// number of draw calls is the number of different meshes, not of objects. Program, blending, depth
// and stencil state are the caller's.
void SceneRenderer::DrawBatches(std::map<GpuMesh*, std::vector<Instance>>& batches, RenderStats& stats) {
    for (auto& [mesh, instances] : batches) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
        glBindVertexArray(mesh->vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(instances.size()));
        ++stats.drawCalls;
    }
}

// Works in two steps with the stencil buffer: the object's shapes mark their pixels, then enlarged
// copies draw where there is no mark. Needs the lit program current and the target to have a
// stencil buffer, and puts depth testing and depth writes back on for the passes after it.
void SceneRenderer::DrawOutlines(const Camera& camera, int height, RenderStats& stats) {
    const Transform& eye = camera.transform();
    const float pixelsToWorldAtOne = 2 * std::tan(camera.fieldOfView * kDegToRad * 0.5f) / std::max(height, 1);
    for (fx::Outline* outline : runtime_.FindObjectsOfType<fx::Outline>()) {
        if (!outline->enabled()) continue;
        const Color c = outline->outlineColor;
        // An object of several shapes gets one rim around all of them, not one around each.
        std::map<GpuMesh*, std::vector<Instance>> object, ring;
        for (MeshRenderer* r : outline->gameObject().GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled()) continue;
            // The plain mesh is used at any distance, for both the mark and the shell, so that the
            // two have the same outline.
            GpuMesh* mesh = MeshFor(static_cast<int>(r->shape), r->mesh);
            const Transform& t = r->transform();
            const Vector3 scale = t.lossyScale();
            const Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), scale);
            // The shell around the shape: wider by the outline's pixels at its distance.
            const float depth =
                std::max(Vector3::Dot(t.position() - eye.position(), eye.forward()), camera.nearClipPlane);
            // Turns pixels into world units at the object's depth. The depth is held at or above
            // the near plane, so the width does not turn negative for an object behind the eye.
            const float width = outline->outlineWidth * pixelsToWorldAtOne * depth;
            const Vector3 size = mesh->bounds.max - mesh->bounds.min,
                          centre = (mesh->bounds.max + mesh->bounds.min) * 0.5f;
            // Scale factor that adds `width` on both sides of one axis: an extent of 2 with width
            // 0.05 gives 2.1 / 2 = 1.05. An axis with no thickness, such as a plane's, keeps
            // factor 1 and avoids a division by zero.
            auto grow = [&](float extent, float s) {
                const float local = extent * std::fabs(s);
                return local > 1e-6f ? (local + 2 * width) / local : 1.0f;
            };
            const Vector3 k{grow(size.x, scale.x), grow(size.y, scale.y), grow(size.z, scale.z)};
            // Read from right to left: move the mesh's centre to the origin, stretch, move it
            // back, then place it like the object. Scaling about the origin instead would push the
            // rim to one side on a mesh that is not centred.
            const Matrix4 shell = model * Matrix4::TRS(centre, Quaternion::Identity(), {1, 1, 1}) *
                                  Matrix4::TRS({}, Quaternion::Identity(), k) *
                                  Matrix4::TRS(-centre, Quaternion::Identity(), {1, 1, 1});
            object[mesh].push_back({model, {0, 0, 0, 0}, {0, 0, 0, 0}});
            // Black base colour with the outline as emission gives a rim that no light changes;
            // the alpha goes in the base colour because the shader takes it from there.
            ring[mesh].push_back({shell, {0, 0, 0, c.a}, c});
        }
        if (object.empty()) continue;
        // Mark the object's own pixels, then draw the shells everywhere else: a rim remains.
        glEnable(GL_STENCIL_TEST);
        // Cleared for each outline, so that the marks of one object do not cut holes in the rim of
        // the next.
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_ALWAYS, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // The marking step changes only the stencil: neither colour nor depth may be touched,
        // since the object is already in the picture.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        // With depth testing off for both steps, the whole silhouette is marked and the rim shows
        // through whatever stands in front.
        glDisable(GL_DEPTH_TEST);
        DrawBatches(object, stats);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Passes only where the mark is absent. The stencil is kept as it is, so the shells do not
        // mark anything themselves.
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // Alpha counts as opaque from 0.999, the same limit that sorts objects into the opaque and
        // blended batches.
        if (c.a < 0.999f) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        DrawBatches(ring, stats);
        glDisable(GL_BLEND);
        glDisable(GL_STENCIL_TEST);
        // The blended pass and the flat triangles still need the depth test, and the next clear
        // needs depth writes.
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }
}

// Turns each line into a ribbon of separate quads, one per segment, turned towards `eye`. Three
// points give two quads, or 12 vertices.
void SceneRenderer::DrawLines(Vector3 eye, std::vector<FlatVertex>& triangles) {
    for (render::LineRenderer* line : runtime_.FindObjectsOfType<render::LineRenderer>()) {
        if (!line->enabled() || line->positions.size() < 2) continue;
        const Transform& t = line->transform();
        std::vector<Vector3> points;
        for (Vector3 p : line->positions) points.push_back(line->useWorldSpace ? p : t.TransformPoint(p));
        const float half = line->width / 2;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            Vector3 a = points[i], b = points[i + 1];
            // The ribbon lies across the segment and across the view direction.
            Vector3 side = Vector3::Cross(b - a, eye - (a + b) * 0.5f).Normalized() * half;
            // No side direction exists for a segment of no length or one pointing straight at the
            // eye, and a line of zero width has nothing to show.
            if (side.SqrMagnitude() == 0) continue;
            FlatVertex q[4] = {
                {a - side, line->color}, {a + side, line->color}, {b + side, line->color}, {b - side, line->color}};
            // Two triangles share the diagonal from q[0] to q[2]. Their winding does not matter,
            // because DrawFlat turns culling off.
            triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

// Notes when each burst last began to play, judged by its play count, so that DrawParticles can
// work out ages from the clock alone. A new play is seen at the first call after it, and its
// particles start at that moment.
void SceneRenderer::TrackBursts() {
    const double now = runtime_.time().time;
    for (fx::ParticleBurst* burst : runtime_.FindObjectsOfType<fx::ParticleBurst>(true)) {
        BurstState& state = bursts_[burst];
        // The map key is a bare address, which a new burst may reuse after an old one is gone. The
        // handle tells them apart, so a newcomer does not inherit the old start time.
        if (state.burst.Get() != burst || state.playCount != burst->playCount())
            state = {burst, burst->playCount(), now};
    }
    // Entries whose handle has gone empty are dropped, and the keys are not followed to find out.
    std::erase_if(bursts_, [](const auto& entry) { return !entry.second.burst; });
}

// No particle is stored between frames: position, size and fade are computed afresh from the time
// since the burst began. Several cameras can therefore draw the same burst in one frame and agree
// on it.
void SceneRenderer::DrawParticles(const Camera& camera, std::vector<FlatVertex>& triangles) {
    const double now = runtime_.time().time;
    const Quaternion view = camera.transform().rotation();
    // The camera's own axes span the quads, so each particle faces the view squarely.
    const Vector3 right = view * Vector3::Right(), up = view * Vector3::Up();
    for (auto& [key, state] : bursts_) {
        fx::ParticleBurst* burst = state.burst.Get();
        if (!burst || !burst->isActiveAndEnabled() || !burst->isPlaying() || burst->playCount() == 0) continue;
        const Vector3 origin = burst->transform().position();
        // The floor keeps every life above zero, which the divisions and the fmod below need.
        const float duration = std::max(burst->duration, 0.05f);
        const float elapsed = static_cast<float>(now - state.startedAt);
        const int count = std::clamp(burst->emitCount, 0, 2000);
        for (int i = 0; i < count; ++i) {
            // Each particle's course comes from its number and the play: the same every frame.
            uint32_t h = static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(state.playCount) * 40503u;
            // Each call advances `h` and returns its low 24 bits as a number from 0 to 1. The
            // order of the calls decides which value becomes which property, so adding or moving
            // one changes the look of every burst.
            auto next = [&h] {
                h ^= h << 13;
                h ^= h >> 17;
                h ^= h << 5;
                return (h & 0xFFFFFF) / float(0xFFFFFF);
            };
            // Any compass direction, an upward share of 0.3 to 1 and a speed of 1.2 to 3 units a
            // second.
            const float yaw = next() * 6.2831853f, rise = 0.3f + 0.7f * next(), speed = 1.2f + 1.8f * next();
            const float life = duration * (0.6f + 0.4f * next());
            // A looping burst staggers its particles by number: with count 4 and a life of 1
            // second, particle 2 is already half a second old at the start. Otherwise all start
            // together and each one ends for good after its life.
            float age = burst->loop ? std::fmod(elapsed + life * i / std::max(count, 1), life) : elapsed;
            if (age < 0 || age > life) continue;
            // Chosen so that the direction has length 1: a rise of 0.6 leaves 0.8 for the
            // horizontal part.
            const float flat = std::sqrt(std::max(0.0f, 1 - rise * rise));
            const Vector3 direction{flat * std::cos(yaw), rise, flat * std::sin(yaw)};
            // Straight flight plus a fall of 2.5 times the age squared, which is a downward
            // acceleration of 5 units per second squared.
            const Vector3 p = origin + direction * (speed * age) + Vector3{0, -2.5f * age * age, 0};
            const float fade = 1 - age / life;
            // Half the quad's side: it shrinks from 0.12 to 0.06 over the particle's life while
            // the alpha fades to 0.
            const float size = 0.06f + 0.06f * fade;
            Color c = burst->color;
            c.a *= fade;
            const Vector3 r = right * size, u = up * size;
            FlatVertex q[4] = {{p - r - u, c}, {p - r + u, c}, {p + r + u, c}, {p + r - u, c}};
            triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
}

// Runs after everything else with depth testing still on from Draw, so solid objects hide lines
// and particles, which write no depth and do not hide each other.
void SceneRenderer::DrawFlat(const Matrix4& viewProjection, const std::vector<FlatVertex>& triangles,
                             RenderStats& stats) {
    if (triangles.empty() || !flatProgram_.id()) return;
    // Ribbons and particles are single sheets whose winding depends on the view, so both sides
    // have to draw.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(flatProgram_.id());
    glUniformMatrix4fv(flatProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(flatArray_);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(FlatVertex)), triangles.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    // Depth writes go back on for the next camera's clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace engine::desktop
