/*
 * Draws UI through the render fixture and judges the captured frame, either against a golden
 * picture or by probing single pixels. A test sets up its scene first, then calls Step and then
 * Capture, so a change shows up in the next captured frame. Probe points count from the bottom
 * left corner, with y upwards. Colours are compared by distance with a small tolerance rather than
 * for equality.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;
using engine::ui::Image;

namespace {

using UiRenderTest = RenderFixture;

TEST_F(UiRenderTest, HudMatchesGolden) {
    Restart(640, 360);
    ASSERT_TRUE(LoadScene("tests/platform/desktop/hud_scene.json"));
    Step();
    ExpectMatchesGolden(Capture(), "hud");
}

TEST_F(UiRenderTest, ArabicTextMatchesGolden) {
    Restart(640, 360);
    ASSERT_TRUE(LoadScene("tests/platform/desktop/arabic_scene.json"));
    Step();
    ExpectMatchesGolden(Capture(), "arabic");
}

TEST_F(UiRenderTest, TheLayoutScalesWithTheWindow) {
    for (int width : {320, 640}) {
        SCOPED_TRACE(width);
        // Both sizes are 16 to 9 like the 1920 by 1080 canvas, so width and height scale by the
        // same factor.
        Restart(width, width * 9 / 16);
        ASSERT_TRUE(LoadScene("tests/platform/desktop/hud_scene.json"));
        Step();
        desktop::Picture frame = Capture();
        const int h = frame.height;
        // The top bar is 140 of 1080 canvas units high at any size; the button 240 wide.
        EXPECT_LT(Distance(Ui(frame, width / 2, h - h * 100 / 1080), {20, 31, 64, 255}), 12);
        // At 320 by 180 the bar is 23 rows high: the probe above lies 16 rows below the top edge
        // and hits it, this one lies 30 rows below and must miss it.
        EXPECT_GT(Distance(Ui(frame, width / 2, h - h * 180 / 1080), {20, 31, 64, 255}), 12);
        // At 320 by 180 this is the point (304, 33), 16 pixels in from the right edge.
        const Color32 button = Ui(frame, width - width * 100 / 1920, h * 200 / 1080);
        EXPECT_GT(button.g, 120);
        EXPECT_LT(button.r, 60);
    }
}

TEST_F(UiRenderTest, MasksClipTheirChildrenAndLaterSiblingsDrawOnTop) {
    Transform* canvas = PixelCanvas();
    Box(canvas, {0, 0}, {320, 180}, {1, 0, 0, 1});
    // The viewport's own image is fully transparent, so it adds no colour and the probes see the
    // masked content or what lies behind it.
    Image* viewport = Box(canvas, {100, 50}, {100, 80}, {0, 0, 0, 0});
    viewport->gameObject().AddComponent<ui::RectMask2D>();
    Box(&viewport->transform(), {-50, -50}, {400, 400}, {0, 0, 1, 1});  // far larger than its mask
    Box(canvas, {150, 0}, {20, 180}, {0, 1, 0, 1});                     // over everything before it
    Step();
    desktop::Picture frame = Capture();
    struct Probe {
        int x, y;
        Color32 expected;
    };
    // The mask spans x 100 to 200 and y 50 to 130, the green strip x 150 to 170 over the full
    // height. So x 90 and y 140 lie just outside the mask and must show the red background.
    const Probe probes[] = {
        {120, 90, {0, 0, 255, 255}},   // inside the mask
        {90, 90, {255, 0, 0, 255}},    // left of it: the content is cut off
        {120, 140, {255, 0, 0, 255}},  // above it
        {160, 90, {0, 255, 0, 255}},   // the later sibling covers the mask's content
        {160, 10, {0, 255, 0, 255}},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_LT(Distance(Ui(frame, p.x, p.y), p.expected), 4);
    }
}

TEST_F(UiRenderTest, FillAmountShowsThePartFromTheLeft) {
    Transform* canvas = PixelCanvas();
    Image* bar = Box(canvas, {0, 0}, {200, 40}, {1, 1, 1, 1});
    for (float fill : {0.0f, 0.25f, 1.0f}) {
        SCOPED_TRACE(fill);
        bar->SetFillAmount(fill);
        Step();
        desktop::Picture frame = Capture();
        // At 0.25 the edge is at 200 * 0.25 = 50, so x 10 is lit while 60 and 190 are dark; at 0
        // none is lit and at 1 all three are.
        for (int x : {10, 60, 190}) EXPECT_EQ(Ui(frame, x, 20).r > 128, x < 200 * fill) << x;
    }
}

TEST_F(UiRenderTest, AnImageShowsWhatATextureCameraSees) {
    Transform* canvas = PixelCanvas();
    GameObject* mapCamera = runtime->CreateObject("MiniMapCamera");
    auto* camera = mapCamera->AddComponent<Camera>();
    // The name is the link: the image further down shows this camera's picture because its sprite
    // is the same string.
    camera->targetTexture = "MiniMap";
    camera->backgroundColor = {0, 0, 1, 1};
    GameObject* marker = runtime->CreateObject("Marker");
    marker->transform().localPosition = {0, 0, 5};
    auto* mesh = marker->AddComponent<render::MeshRenderer>();
    // Emission gives the marker its red without any help from the scene's lights.
    mesh->color = mesh->emission = {1, 0, 0, 1};
    // The screen camera looks away from the marker: only the minimap shows it.
    runtime->Find("Camera")->transform().localRotation = Quaternion::Euler(0, 180, 0);
    Box(canvas, {220, 80}, {100, 100}, {1, 1, 1, 1})->sprite = "MiniMap";
    Step();
    desktop::Picture frame = Capture();
    // The image covers x 220 to 320 and y 80 to 180, so this is its centre and the next probe is
    // five pixels in from its corner.
    EXPECT_LT(Distance(Ui(frame, 270, 130), {255, 0, 0, 255}), 8);  // the marker, mid-picture
    EXPECT_LT(Distance(Ui(frame, 225, 85), {0, 0, 255, 255}), 8);   // the minimap's sky
    EXPECT_LT(Distance(Ui(frame, 100, 100), {0, 0, 0, 255}), 8);    // the screen camera's sky
}

TEST_F(UiRenderTest, AMissingSpriteDrawsItsColourAndWarnsOnce) {
    Transform* canvas = PixelCanvas();
    Box(canvas, {0, 0}, {100, 100}, {0, 1, 0, 1})->sprite = "sprites/none.png";
    // The capture has to exist before the first Step, or a warning given there would be missed.
    LogCapture log;
    Step();
    // The scene is captured twice so that a warning repeated with each drawing would be counted.
    Capture();
    desktop::Picture frame = Capture();
    EXPECT_EQ(log.Count("sprites/none.png"), 1);
    EXPECT_LT(Distance(Ui(frame, 50, 50), {0, 255, 0, 255}), 4);
}

}  // namespace
