/*
 * Draws small scenes with the desktop backend and checks the captured pixels and the draw
 * statistics. The fixture turns automatic drawing off, so a test steps the runtime and then calls
 * Capture, and lastStats is read only after a capture. Most shapes glow in their own colour, which
 * keeps the expected pixel free of lighting. Frames are 320 by 180, so (160, 90) is the middle,
 * where the camera looks.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/fx/Outline.h"
#include "platform/fx/ParticleBurst.h"
#include "platform/lighting/Lighting.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLight.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Camera.h"

using namespace engine;
using engine::render::MeshRenderer;
using engine::render::MeshShape;

namespace {

class SceneRenderTest : public RenderFixture {
protected:
    // A camera at the origin looking along +z over a dark sky.
    Camera* LookForward(float fieldOfView = 60, float farClip = 100) {
        auto* camera = runtime->CreateObject("Camera")->AddComponent<Camera>();
        camera->fieldOfView = fieldOfView;
        camera->farClipPlane = farClip;
        camera->backgroundColor = {0, 0, 0, 1};
        return camera;
    }
    // Returns the renderer so that a test can still change its material, mesh or emission; the
    // object itself is reached through gameObject().
    MeshRenderer* Put(MeshShape shape, Vector3 position, Color color) {
        GameObject* go = runtime->CreateObject("Shape");
        go->transform().localPosition = position;
        auto* r = go->AddComponent<MeshRenderer>();
        r->shape = shape;
        r->color = color;
        r->emission = color;  // unlit: the pixel is the colour whatever the light
        return r;
    }
    // Distance is the largest difference in any one channel, so 40 lets through rounding and
    // slightly blended edges but not the other strong colours in these scenes.
    int CountNear(const desktop::Picture& p, Color32 colour) {
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) n += Distance(At(p, x, y), colour) < 40;
        return n;
    }
};

TEST_F(SceneRenderTest, FloorSceneMatchesGolden) {
    ASSERT_TRUE(LoadScene("tests/platform/desktop/floor_scene.json"));
    // A fixed number of steps on the simulated clock brings anything that moves to the same moment
    // in every run, which a golden frame needs.
    Step(30);
    ExpectMatchesGolden(Capture(), "floor");
}

TEST_F(SceneRenderTest, ObjectsShareOneDrawPerShapeAndUnseenOnesAreSkipped) {
    ASSERT_TRUE(LoadScene("tests/platform/desktop/floor_scene.json"));
    Step();
    Capture();
    // Plane, box, cylinder, sphere and capsule batches, the shelf's outline (marking and rim),
    // and the route line with the sparkles; the box behind the camera is culled.
    const desktop::RenderStats before = desktop->lastStats();
    // Five shape batches, two draws for the outline and one for the line with the sparkles make 8.
    EXPECT_EQ(before.drawCalls, 8);
    EXPECT_EQ(before.objectsCulled, 1);

    // Ten rows of 20 boxes, with x from -3 to 2.7 and z from 0 to 2.7. The scene already has a box
    // batch, so 200 more must not cost a single extra draw.
    for (int i = 0; i < 200; ++i) Put(MeshShape::Box, {(i % 20) * 0.3f - 3, 0.1f, (i / 20) * 0.3f}, {1, 1, 1, 1});
    // Two ways of hiding are tried: switching off the whole object, and only its renderer.
    runtime->Find("Ball")->SetActive(false);
    runtime->Find("Keeper")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Step();
    Capture();
    EXPECT_EQ(desktop->lastStats().drawCalls, 7);  // no capsule left
    // All 200 boxes are in view and the two hidden objects are gone, so the count grows by 198.
    EXPECT_EQ(desktop->lastStats().objectsDrawn, before.objectsDrawn + 200 - 2);
}

TEST_F(SceneRenderTest, SmallLookingRoundShapesShareACoarserBatch) {
    LookForward();
    Put(MeshShape::Sphere, {-1, 0, 3}, {1, 1, 1, 1});
    Put(MeshShape::Sphere, {1, 0, 3}, {1, 1, 1, 1});
    Step();
    Capture();
    EXPECT_EQ(desktop->lastStats().drawCalls, 1);
    // The third sphere is inside the far plane at 100 but looks tiny, so it uses a coarser mesh. A
    // different mesh cannot join the first batch, hence the second draw.
    Put(MeshShape::Sphere, {0, 0, 80}, {1, 1, 1, 1});  // a few pixels across
    Step();
    Capture();
    EXPECT_EQ(desktop->lastStats().drawCalls, 2);
}

TEST_F(SceneRenderTest, FieldOfViewAndFarClipDecideWhatIsSeen) {
    struct Case {
        float fieldOfView, farClip;
        Vector3 boxAt;
        bool seen;
    };
    const Case cases[] = {
        {60, 100, {0, 0, 30}, true},   {60, 20, {0, 0, 30}, false},  // beyond the far plane
        {60, 100, {12, 0, 30}, true},                                // 22 degrees off centre: inside a wide view...
        {20, 100, {12, 0, 30}, false},                               // ...outside a narrow one
        {60, 100, {0, 0, -5}, false},                                // behind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fieldOfView << " far " << c.farClip << " x " << c.boxAt.x
                                        << " z " << c.boxAt.z);
        // Each case starts with an empty runtime; otherwise the cameras and boxes of earlier cases
        // would still be there and could put red in the picture.
        Restart();
        LookForward(c.fieldOfView, c.farClip);
        Put(MeshShape::Box, c.boxAt, {1, 0, 0, 1});
        Step();
        // A single red pixel is enough to count as seen.
        EXPECT_EQ(CountNear(Capture(), {255, 0, 0, 255}) > 0, c.seen);
    }
}

TEST_F(SceneRenderTest, LightingRecoloursMaterialsAndTheSky) {
    LookForward();
    MeshRenderer* box = Put(MeshShape::Box, {0, 0, 4}, {1, 0, 0, 1});
    Step();
    // The material's base colour is black and its emission green, so the green in the middle can
    // only come from the emission, and the box's own red must be gone.
    lighting::Output().SetMaterialColor("Sign", "_EmissionColor", {0, 1, 0, 1});
    lighting::Output().SetMaterialColor("Sign", "_Color", {0, 0, 0, 1});
    lighting::Output().SetRendererMaterial(box->gameObject(), "Sign");
    lighting::Output().SetMaterialColor("Night", "_Tint", {0, 0, 1, 1});
    lighting::Output().SetSkybox("Night");
    // No step is run after the changes: they must show in the very next capture.
    desktop::Picture frame = Capture();
    EXPECT_EQ(box->material, "Sign");
    EXPECT_LT(Distance(At(frame, 160, 90), {0, 255, 0, 255}), 8);
    // The box covers only the middle of the frame, so a corner pixel shows the sky.
    EXPECT_LT(Distance(At(frame, 2, 2), {0, 0, 255, 255}), 8);
}

TEST_F(SceneRenderTest, TheScenesMaterialsColourTheRenderersThatNameThem) {
    LookForward();
    GameObject* settings = runtime->CreateObject("RenderSettings");
    // The object stays inactive while its list is filled, so the material is already there when
    // the component becomes active.
    settings->SetActive(false);
    auto* rs = settings->AddComponent<render::RenderSettings>();
    // The material glows red while the box is blue, so the pixel tells which of the two was used.
    rs->materials.push_back({"Preview", {0, 0, 0, 1}, {1, 0, 0, 1}});
    settings->SetActive(true);
    MeshRenderer* box = Put(MeshShape::Box, {0, 0, 4}, {0, 0, 1, 1});
    Step();
    EXPECT_LT(Distance(At(Capture(), 160, 90), {0, 0, 255, 255}), 8) << "its own colour first";
    // Only the name changes and no step follows, so the renderer's material must be looked up when
    // the frame is drawn.
    box->material = "Preview";
    EXPECT_LT(Distance(At(Capture(), 160, 90), {255, 0, 0, 255}), 8);
}

TEST_F(SceneRenderTest, AMeshAssetDrawsAndABrokenOneFallsBackToABox) {
    LookForward();
    MeshRenderer* wedge = Put(MeshShape::Mesh, {-1.5f, 0, 5}, {1, 0, 0, 1});
    wedge->mesh = "tests/platform/desktop/wedge_mesh.json";
    MeshRenderer* broken = Put(MeshShape::Mesh, {1.5f, 0, 5}, {0, 0, 1, 1});
    broken->mesh = "tests/platform/desktop/no_such_mesh.json";
    // The log capture has to exist before the first step, since the warning may come as soon as
    // the mesh is looked for.
    LogCapture log;
    Step();
    desktop::Picture frame = Capture();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_mesh.json"));
    // The wedge is a triangle in profile: red in its lower left, sky in its upper right.
    EXPECT_GT(CountNear(frame, {255, 0, 0, 255}), 100);
    // Blue pixels show that the missing mesh was replaced by a visible shape and did not simply
    // vanish.
    EXPECT_GT(CountNear(frame, {0, 0, 255, 255}), 100);
    // The wedge and the fallback box are different meshes, so each takes one draw.
    EXPECT_EQ(desktop->lastStats().drawCalls, 2);
}

TEST_F(SceneRenderTest, AnOutlineRimsItsObjectWhileEnabled) {
    LookForward();
    MeshRenderer* box = Put(MeshShape::Box, {0, 0, 5}, {0.2f, 0.2f, 0.2f, 1});
    auto* outline = box->gameObject().AddComponent<fx::Outline>();
    outline->outlineColor = {1, 1, 0, 1};
    outline->outlineWidth = 4;
    Step();
    desktop::Picture frame = Capture();
    // Along the middle row: sky, then the rim, then the box (grey, not covered by the rim).
    const Color32 grey = At(frame, 160, 90);
    // The scan below takes the middle pixel as the box's colour, so it must first be certain that
    // the rim does not cover it.
    EXPECT_GT(Distance(grey, {255, 255, 0, 255}), 100);
    int rim = 0, boxStart = -1;
    // Walks in from the left and stops at the first box pixel, so only the left rim is counted.
    for (int x = 0; x < frame.width && boxStart < 0; ++x) {
        Color32 c = At(frame, x, 90);
        if (Distance(c, {255, 255, 0, 255}) < 40) ++rim;
        if (Distance(c, grey) < 4) boxStart = x;
    }
    // boxStart stays at -1 if no box pixel is found, so this check fails in that case too.
    EXPECT_GT(boxStart, 100);
    // The rim is set to 4 pixels; 3 to 6 leaves room for blended edges.
    EXPECT_GE(rim, 3);
    EXPECT_LE(rim, 6);

    outline->SetEnabled(false);
    Step();
    EXPECT_EQ(CountNear(Capture(), {255, 255, 0, 255}), 0);
}

// Shapes of one object share one rim: none runs between them where they meet.
TEST_F(SceneRenderTest, AnObjectOfSeveralShapesHasOneRimAroundThemAll) {
    LookForward();
    GameObject* item = runtime->CreateObject("Item");
    item->transform().localPosition = {0, 0, 5};
    // The parts sit half a unit to either side of the item, so their seam falls on the middle
    // column of the picture.
    for (float x : {-0.5f, 0.5f}) {
        GameObject* part = runtime->CreateObject("Part", &item->transform());
        part->transform().localPosition = {x, 0, 0};
        auto* r = part->AddComponent<MeshRenderer>();
        r->color = r->emission = {0.2f, 0.2f, 0.2f, 1};
    }
    // The outline is on the parent, which has no renderer of its own, so it has to gather the
    // shapes of its children.
    auto* outline = item->AddComponent<fx::Outline>();
    outline->outlineColor = {1, 1, 0, 1};
    outline->outlineWidth = 4;
    Step();
    desktop::Picture frame = Capture();
    const Color32 yellow{255, 255, 0, 255};
    EXPECT_GT(Distance(At(frame, 160, 90), yellow), 100) << "the seam between the parts is not rimmed";
    int rim = 0;
    // This scan covers the full row and so counts the left and right rims together: twice the 3 to
    // 6 pixels allowed for one edge.
    for (int x = 0; x < frame.width; ++x) rim += Distance(At(frame, x, 90), yellow) < 40;
    EXPECT_GE(rim, 6) << "both outer edges";
    EXPECT_LE(rim, 12);
}

// A lamp brightens what is within its range, fading with distance, and nothing beyond.
TEST_F(SceneRenderTest, APointLightLightsWhatIsWithinItsRange) {
    LookForward();
    MeshRenderer* near = Put(MeshShape::Box, {-1, 0, 4}, {1, 1, 1, 1});
    MeshRenderer* far = Put(MeshShape::Box, {1, 0, 4}, {1, 1, 1, 1});
    // Put makes shapes glow, which would hide the lamp, so the glow is taken away here. With
    // ambient light and sun at zero as well, the lamp is the only source left.
    near->emission = far->emission = {0, 0, 0, 1};
    GameObject* settings = runtime->CreateObject("RenderSettings");
    settings->AddComponent<render::RenderSettings>()->ambientLight = {0, 0, 0, 1};
    GameObject* sun = runtime->CreateObject("Sun");
    sun->AddComponent<render::Light>()->intensity = 0;
    GameObject* lampObject = runtime->CreateObject("Lamp");
    lampObject->transform().localPosition = {-1, 0, 2.5f};
    auto* lamp = lampObject->AddComponent<render::PointLight>();
    lamp->color = {1, 0, 0, 1};
    lamp->range = 2.5f;
    Step();
    desktop::Picture frame = Capture();
    // The first pixel lies on the left box, beside the lamp, and the second on the right box.
    const Color32 lit = At(frame, 110, 90), unlit = At(frame, 210, 90);
    EXPECT_GT(lit.r, 40);
    // The box is white and the lamp red, so hardly any green may come back.
    EXPECT_LT(lit.g, 8);
    EXPECT_LT(unlit.r, 8) << "out of the lamp's range";

    // With the lamp at zero the same pixel must go dark, which proves that the red came from the
    // lamp.
    lamp->SetIntensity(0);
    Step();
    EXPECT_LT(At(Capture(), 110, 90).r, 8);
}

TEST_F(SceneRenderTest, ParticleBurstsDrawWhileTheyPlay) {
    LookForward();
    GameObject* go = runtime->CreateObject("Sparks");
    go->transform().localPosition = {0, -0.5f, 4};
    auto* burst = go->AddComponent<fx::ParticleBurst>();
    burst->color = {1, 0, 1, 1};
    burst->emitCount = 40;
    burst->duration = 1;
    const Color32 magenta{255, 0, 255, 255};
    Step();
    // A burst must not start by itself; nothing is drawn before Play.
    EXPECT_EQ(CountNear(Capture(), magenta), 0);

    burst->Play();
    Step(6);
    EXPECT_GT(CountNear(Capture(), magenta), 20);
    EXPECT_EQ(desktop->lastStats().drawCalls, 1);  // every particle in one draw
    // Runs past the duration of 1 second, after which no particle may be left.
    Advance(1.1);
    EXPECT_EQ(CountNear(Capture(), magenta), 0);

    burst->loop = true;
    burst->Play();
    // Three seconds is three times the duration, so particles can still be there only if the burst
    // starts over.
    Advance(3);
    EXPECT_GT(CountNear(Capture(), magenta), 20);
}

}  // namespace
