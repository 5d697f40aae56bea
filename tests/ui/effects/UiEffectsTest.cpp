// The small effects the scenes attach: a blinking light, a rising price label, two rotators.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/Image.h"
#include "support/HeadlessFixture.h"
#include "ui/effects/LightBlinker.h"
#include "ui/effects/Moveup.h"
#include "ui/effects/Rotaterays.h"
#include "ui/effects/Rotatereward.h"

using namespace engine;

namespace {

using UiEffectsTest = HeadlessFixture;

// Step() has to run before materialInstance() is read, since the blinker makes the material while
// it runs, not when it is added. The `own` pointer is taken once and read through all four rounds,
// so the blinker must change that one material in place and not swap in another.
TEST_F(UiEffectsTest, ALightBlinkerShowsItsTexturesInTurnOnItsOwnMaterial) {
    GameObject* lamp = runtime->CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<render::MeshRenderer>();
    renderer->material = "Neon";
    auto* blinker = lamp->AddComponent<LightBlinker>();
    blinker->emissionTextures = {"t0.png", "t1.png", "t2.png"};
    Step();
    const Material* own = renderer->materialInstance();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(blinker->objectMaterial.get(), own);
    EXPECT_TRUE(own->IsKeywordEnabled("_EMISSION"));
    // Frames of 1/50 s; each switch comes on its second, not a frame late.
    backend->frameTime = 0.02f;
    // The fourth entry is the first texture again: with three textures the turn has to wrap from
    // t2.png to t0.png. The look comes before the Advance, so t0.png is expected at the start and
    // t1.png a second later.
    for (const char* expected : {"t0.png", "t1.png", "t2.png", "t0.png"}) {
        EXPECT_EQ(own->GetTexture("_EmissionMap"), expected) << runtime->time().time;
        Advance(1);
    }
    // Its material goes with it; the renderer is back on the shared one.
    runtime->Destroy(blinker);
    // `own` is not read from here on, because the material it points to goes with the blinker.
    Step();
    EXPECT_EQ(renderer->materialInstance(), nullptr);
    EXPECT_EQ(renderer->material, "Neon");
}

TEST_F(UiEffectsTest, ALightBlinkerWithoutTexturesLeavesTheRendererAlone) {
    GameObject* lamp = runtime->CreateObject("Lamp");
    auto* renderer = lamp->AddComponent<render::MeshRenderer>();
    auto* blinker = lamp->AddComponent<LightBlinker>();
    Advance(3);
    EXPECT_EQ(renderer->materialInstance(), nullptr);
    // The timer is asked for by its method's name as a string, so a rename has to be carried over
    // here.
    EXPECT_FALSE(blinker->IsInvoking("SwitchEmissionTexture"));
}

TEST_F(UiEffectsTest, APriceLabelRisesForOneSecondAndGoesAtAnyFrameRate) {
    for (float frameTime : {1.0f / 30, 1.0f / 144, 0.25f}) {
        SCOPED_TRACE(frameTime);
        // A new runtime for each rate, so no label or clock time carries over from the round
        // before.
        NewRuntime();
        backend->frameTime = frameTime;
        GameObject* label = runtime->CreateObject("Price");
        label->transform().localPosition = {3, 2, 1};
        label->AddComponent<Moveup>();
        Handle<GameObject> alive = label;
        Vector3 lastSeen = label->transform().position();
        int frames = 0;
        // The handle turns false once the label is destroyed, which keeps the raw `label` pointer
        // from being read after that. The cap of 1000 ends the loop for a label that never goes;
        // the finest rate needs 144 frames.
        while (alive && frames < 1000) {
            lastSeen = label->transform().position();
            Step();
            ++frames;
        }
        // Gone on the frame its second is up, having risen 0.8 a second straight up (the last
        // frame's rise is not seen).
        EXPECT_NEAR(frames * frameTime, 1.0f, 0.001f);
        // At 0.25 s a frame the label goes on frame 4 and was last seen after 3 frames, 0.8 * 0.75
        // = 0.6 up.
        EXPECT_NEAR(lastSeen.y - 2, 0.8f * (1 - frameTime), 0.01f);
        EXPECT_FLOAT_EQ(lastSeen.x, 3);
        EXPECT_FLOAT_EQ(lastSeen.z, 1);
    }
}

TEST_F(UiEffectsTest, TheRotatorsTurnFiftyDegreesASecondAboutTheirAxes) {
    auto* rays = runtime->CreateObject("Rays")->AddComponent<Rotaterays>();
    auto* coin = runtime->CreateObject("Coin")->AddComponent<Rotatereward>();
    Advance(1);
    const Vector3 raysAngles = rays->transform().localRotation.EulerAngles();
    const Vector3 coinAngles = coin->transform().localRotation.EulerAngles();
    // Half a degree is a hundredth of a second of turning at this speed.
    EXPECT_NEAR(raysAngles.z, 50, 0.5f);
    EXPECT_NEAR(raysAngles.x, 0, 0.01f);
    EXPECT_NEAR(raysAngles.y, 0, 0.01f);
    EXPECT_NEAR(coinAngles.y, 50, 0.5f);
    EXPECT_NEAR(coinAngles.x, 0, 0.01f);
    EXPECT_NEAR(coinAngles.z, 0, 0.01f);
}

TEST_F(UiEffectsTest, ScenesCanAttachEveryEffectByName) {
    for (const char* name : {"LightBlinker", "Moveup", "Rotaterays", "Rotatereward", "RewardSystem"})
        EXPECT_NE(Registry::Find(name), nullptr) << name;
    // The stencil pair draws as images do.
    for (const char* name : {"InvertedUIMask", "StencilCutout"}) {
        const ComponentType* type = Registry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_NE(type->create()->As<ui::Image>(), nullptr) << name;
    }
}

}  // namespace
