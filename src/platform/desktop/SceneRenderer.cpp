#include "platform/desktop/SceneRenderer.h"

#include <cstddef>

#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneLoader.h"

namespace engine::desktop {
namespace {

using render::Bounds;
using render::Matrix4;
using render::MeshRenderer;
using render::MeshShape;

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    // The inverse transpose of a scale-then-rotate matrix: divide by the squared axis scales.
    vec3 squared = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(squared, vec3(1e-12)));
    vColor = iColor;
    vEmission = iEmission.rgb;
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    // A little less fill from below than from above, so that shapes read as solid.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    vec3 lit = vColor.rgb * (ambient + uLightColor * max(dot(n, uToLight), 0.0)) + vEmission;
    fragColor = vec4(min(lit, vec3(1.0)), vColor.a);
}
)";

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

struct FlatVertex {
    Vector3 position;
    Color color;
};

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
    glGenBuffers(1, &instanceBuffer_);
    for (int s = 0; s <= static_cast<int>(MeshShape::Mesh); ++s)
        shapes_.push_back(Upload(render::BuildShape(static_cast<MeshShape>(s))));
    glGenVertexArrays(1, &lineArray_);
    glGenBuffers(1, &lineBuffer_);
    glBindVertexArray(lineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    };
    for (GpuMesh& m : shapes_) release(m);
    for (auto& [path, m] : meshAssets_) release(m);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteVertexArrays(1, &lineArray_);
    glDeleteBuffers(1, &lineBuffer_);
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Per-instance attributes come from the shared instance buffer.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(offsetof(Instance, model) + i * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + i, 1);
    }
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, color)));
    glVertexAttribDivisor(6, 1);
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offsetof(Instance, emission)));
    glVertexAttribDivisor(7, 1);
    glBindVertexArray(0);
    return m;
}

SceneRenderer::GpuMesh* SceneRenderer::MeshFor(int shape, const std::string& asset) {
    if (shape != static_cast<int>(MeshShape::Mesh)) return &shapes_[shape];
    auto it = meshAssets_.find(asset);
    if (it != meshAssets_.end()) return &it->second;
    std::optional<render::MeshData> data;
    if (auto doc = SceneLoader(runtime_).ReadAsset(asset)) data = render::MeshFromJson(*doc);
    if (!data) {
        Log::Warning("Mesh " + asset + " is missing or malformed; it draws as a box");
        data = render::BuildShape(MeshShape::Box);
    }
    return &meshAssets_.emplace(asset, Upload(*data)).first->second;
}

void SceneRenderer::Draw(const Camera& camera, int width, int height, RenderStats& stats) {
    const Color sky = lighting_ ? lighting_->SkyColor(camera.backgroundColor) : camera.backgroundColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!litProgram_.id() || width <= 0 || height <= 0) return;

    const Transform& eye = camera.transform();
    const Matrix4 viewProjection =
        Matrix4::Perspective(camera.fieldOfView, static_cast<float>(width) / height, camera.nearClipPlane,
                             camera.farClipPlane) *
        Matrix4::View(eye.position(), eye.rotation());
    const render::Frustum frustum(viewProjection);

    // Opaque and see-through objects go in separate passes, each batched by mesh.
    std::map<GpuMesh*, std::vector<Instance>> opaque, blended;
    for (MeshRenderer* r : runtime_.FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled()) continue;
        GpuMesh* mesh = MeshFor(static_cast<int>(r->shape), r->mesh);
        const Transform& t = r->transform();
        Matrix4 model = Matrix4::TRS(t.position(), t.rotation(), t.lossyScale());
        if (!frustum.Intersects(mesh->bounds.Transformed(model))) {
            ++stats.objectsCulled;
            continue;
        }
        Instance in{model, r->color, r->emission};
        if (lighting_ && !r->material.empty()) {
            in.color = lighting_->MaterialColor(r->material, "_Color", r->color);
            in.emission = lighting_->MaterialColor(r->material, "_EmissionColor", r->emission);
        }
        (in.color.a < 0.999f ? blended : opaque)[mesh].push_back(in);
        ++stats.objectsDrawn;
    }

    Vector3 toLight = Vector3{-0.3f, 0.9f, -0.3f}.Normalized();
    Color lightColor{0.6f, 0.6f, 0.6f, 1};
    if (auto* light = FirstActive<render::Light>(runtime_)) {
        toLight = -(light->transform().forward().Normalized());
        lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                      light->color.b * light->intensity, 1};
    }
    Color ambient = render::RenderSettings().ambientLight;
    if (auto* settings = FirstActive<render::RenderSettings>(runtime_)) ambient = settings->ambientLight;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Triangles wind with (b - a) x (c - a) outwards; seen from outside in this left-handed
    // world they run clockwise on screen.
    glFrontFace(GL_CW);
    glUseProgram(litProgram_.id());
    glUniformMatrix4fv(litProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(litProgram_.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
    glUniform3f(litProgram_.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(litProgram_.Uniform("uAmbient"), ambient.r, ambient.g, ambient.b);
    glDisable(GL_BLEND);
    DrawBatches(opaque, stats);
    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawBatches(blended, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    DrawLines(viewProjection, eye.position(), stats);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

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

void SceneRenderer::DrawLines(const Matrix4& viewProjection, Vector3 eye, RenderStats& stats) {
    std::vector<FlatVertex> triangles;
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
            if (side.SqrMagnitude() == 0) continue;
            FlatVertex q[4] = {{a - side, line->color}, {a + side, line->color}, {b + side, line->color},
                               {b - side, line->color}};
            triangles.insert(triangles.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
    }
    if (triangles.empty() || !flatProgram_.id()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(flatProgram_.id());
    glUniformMatrix4fv(flatProgram_.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glBindVertexArray(lineArray_);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(FlatVertex)), triangles.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    ++stats.drawCalls;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace engine::desktop
