// The tutorial's highlight: a dark overlay with a hole where the button to press shows through.
#include <gtest/gtest.h>

#include "platform/desktop/RenderFixture.h"
#include "platform/runtime/Registry.h"
#include "ui/effects/InvertedUIMask.h"
#include "ui/effects/StencilCutout.h"

using namespace engine;

namespace {

using StencilMaskTest = RenderFixture;

TEST_F(StencilMaskTest, EachKeepsOneMaterialWithItsStencilSettings) {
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

TEST_F(StencilMaskTest, ScenesCanAttachBothByName) {
    for (const char* name : {"InvertedUIMask", "StencilCutout"}) {
        const ComponentType* type = Registry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        auto component = type->create();
        EXPECT_NE(component->As<ui::Image>(), nullptr) << name << " draws as an image";
    }
}

TEST_F(StencilMaskTest, TheOverlayLeavesAHoleInTheMasksShape) {
    Transform* canvas = PixelCanvas();
    Box(canvas, {0, 0}, {320, 180}, {1, 1, 1, 1});                            // the game behind
    Box<InvertedUIMask>(canvas, {100, 50}, {60, 40}, {0, 1, 0, 1});             // the button's copy
    Box<InvertedUIMask>(canvas, {200, 50}, {64, 64}, {1, 1, 1, 1})->sprite = "tests/platform/desktop/sprites/coin.png";
    Box<StencilCutout>(canvas, {0, 0}, {320, 180}, {0, 0, 0, 0.6f});           // the dimmed overlay
    Box(canvas, {10, 150}, {20, 20}, {0, 0, 1, 1});                            // a plain image still draws over it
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
        {"far from it", 40, 40, dimmed},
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

TEST_F(StencilMaskTest, TheHoleGoesWithTheMask) {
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

}  // namespace
