// What the effects look like on screen: the tutorial's dark overlay with a hole where the
// button to press shows through, and a blinking light.
#include <gtest/gtest.h>

#include "platform/desktop/RenderFixture.h"
#include "platform/render/MeshRenderer.h"
#include "ui/effects/InvertedUIMask.h"
#include "ui/effects/LightBlinker.h"
#include "ui/effects/StencilCutout.h"

using namespace engine;

namespace {

using EffectsRenderTest = RenderFixture;

TEST_F(EffectsRenderTest, EachKeepsOneMaterialWithItsStencilSettings) {
    Transform* canvas = PixelCanvas();
    auto* mask = Box<InvertedUIMask>(canvas, {0, 0}, {10, 10}, {1, 1, 1, 1});
    auto* cutout = Box<StencilCutout>(canvas, {0, 0}, {10, 10}, {1, 1, 1, 1});
    struct Expected {
        const ui::Graphic* graphic;
        int stencil, compare;
        bool writes;
        int operation;
    };
    const Expected table[] = {
        {mask, 1, static_cast<int>(CompareFunction::Always), true, static_cast<int>(StencilOp::Replace)},
        {cutout, 1, static_cast<int>(CompareFunction::NotEqual), false, 0},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.graphic->TypeName());
        const Material& m = e.graphic->GetMaterialForRendering();
        EXPECT_EQ(m.GetInt("_Stencil"), e.stencil);
        EXPECT_EQ(m.GetInt("_StencilComp"), e.compare);
        EXPECT_EQ(m.HasInt("_StencilOp"), e.writes);
        EXPECT_EQ(m.GetInt("_StencilOp"), e.operation);
        // The UI is drawn every frame: the same material each time, not a new one.
        Step();
        Capture();
        Step();
        EXPECT_EQ(&e.graphic->GetMaterialForRendering(), &m);
        EXPECT_NE(&m, &ui::Graphic::DefaultMaterial());
    }
    // The shared material is left as it was.
    EXPECT_FALSE(ui::Graphic::DefaultMaterial().HasInt("_StencilComp"));
}

TEST_F(EffectsRenderTest, TheOverlayLeavesAHoleInTheMasksShape) {
    Transform* canvas = PixelCanvas();
    Box(canvas, {0, 0}, {320, 180}, {1, 1, 1, 1});                   // the game behind
    Box<InvertedUIMask>(canvas, {100, 50}, {60, 40}, {0, 1, 0, 1});  // the button's copy
    Box<InvertedUIMask>(canvas, {200, 50}, {64, 64}, {1, 1, 1, 1})->sprite = "tests/platform/desktop/sprites/coin.png";
    Box(canvas, {20, 20}, {40, 30}, {1, 0, 0, 1});                    // a button under
    Box<InvertedUIMask>(canvas, {20, 20}, {40, 30}, {1, 1, 1, 0});    // an unseen copy
    Box<StencilCutout>(canvas, {0, 0}, {320, 180}, {0, 0, 0, 0.6f});  // the dimmed overlay
    Box(canvas, {10, 150}, {20, 20}, {0, 0, 1, 1});                   // a plain image still draws over it
    Step();
    const desktop::Picture frame = Capture();
    const Color32 dimmed{102, 102, 102, 255};
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
    };
    const Probe probes[] = {
        {"the button through the hole", 130, 70, {0, 255, 0, 255}},
        {"the hole's edge", 101, 51, {0, 255, 0, 255}},
        {"left of the hole", 95, 70, dimmed},
        {"above the hole", 130, 95, dimmed},
        {"far from it", 40, 100, dimmed},
        {"the button under the unseen copy", 40, 35, {255, 0, 0, 255}},
        {"the round mask's corner", 202, 52, dimmed},
        {"the plain image on top", 20, 160, {0, 0, 255, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        EXPECT_LT(Distance(Ui(frame, p.x, p.y), p.expected), 6);
    }
    // The coin's middle is not dimmed (its own colours, not the overlay's grey).
    EXPECT_GT(Ui(frame, 232, 82).r, 150);
}

TEST_F(EffectsRenderTest, TheHoleGoesWithTheMask) {
    Transform* canvas = PixelCanvas();
    Box(canvas, {0, 0}, {320, 180}, {1, 1, 1, 1});
    auto* mask = Box<InvertedUIMask>(canvas, {100, 50}, {60, 40}, {0, 1, 0, 1});
    Box<StencilCutout>(canvas, {0, 0}, {320, 180}, {0, 0, 0, 0.6f});
    Step();
    EXPECT_LT(Distance(Ui(Capture(), 130, 70), {0, 255, 0, 255}), 6);
    // The marks are cleared every frame: nothing shows through once the mask is hidden.
    mask->gameObject().SetActive(false);
    Step();
    EXPECT_LT(Distance(Ui(Capture(), 130, 70), {102, 102, 102, 255}), 6);
}

TEST_F(EffectsRenderTest, AHighlightSceneDimsTheHudButTheButtonToPress) {
    // The pair as a scene attaches them: an unseen copy over the HUD's SELL TOOL button, then
    // the overlay.
    assetsRoot = MOTEL_ASSETS_DIR;
    Restart(640, 360);
    ASSERT_TRUE(LoadScene(TestPath("ui/effects/stencil_cutout_scene.json")));
    Step();
    const desktop::Picture frame = Capture();
    const Color32 button = At(frame, 580, 141), beside = At(frame, 530, 141);
    EXPECT_GT(button.r, 180);
    EXPECT_GT(button.g, 150);
    EXPECT_LT(beside.r, 120);
    EXPECT_LT(At(frame, 320, 300).r, 120) << "the floor is dimmed";
}

TEST_F(EffectsRenderTest, ABlinkingLightGlowsInItsTexturesColours) {
    // Two flat pictures: the lamp glows red, then green.
    std::vector<std::string> textures;
    for (Color32 c : {Color32{255, 0, 0, 255}, Color32{0, 255, 0, 255}}) {
        desktop::Picture picture{2, 2, {}};
        for (int i = 0; i < 4; ++i) picture.rgba.insert(picture.rgba.end(), {c.r, c.g, c.b, c.a});
        textures.push_back(dataDir + "/glow" + std::to_string(textures.size()) + ".png");
        ASSERT_TRUE(desktop::WritePng(textures.back(), picture));
    }
    runtime->CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 1, 1};
    GameObject* lamp = runtime->CreateObject("Lamp");
    lamp->transform().localPosition = {0, 0, 4};
    auto* renderer = lamp->AddComponent<render::MeshRenderer>();
    renderer->color = {0, 0, 0, 1};
    lamp->AddComponent<LightBlinker>()->emissionTextures = textures;
    Step();
    EXPECT_LT(Distance(At(Capture(), 160, 90), {255, 0, 0, 255}), 8);
    Advance(1);
    EXPECT_LT(Distance(At(Capture(), 160, 90), {0, 255, 0, 255}), 8);
}

}  // namespace
