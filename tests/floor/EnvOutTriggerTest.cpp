// The catch volume under the real gameplay scene: whatever falls off the floor or the bay, the
// player too, comes back at the items spawn point.
#include "floor/EnvOutTrigger.h"

#include <gtest/gtest.h>

#include "app/GameBinary.h"
#include "core/CoreSceneTest.h"
#include "core/save/SerializationManager.h"
#include "floor/ItemsSavingManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Runs in the started gameplay scene and measures every return against the items spawn point.
// SetUp asserts that the point exists, because SpawnPoint() follows it without a check.
class EnvOutTriggerTest : public CoreSceneTest {
protected:
    void SetUp() override {
        withServices = true;
        CoreSceneTest::SetUp();
        StartGameplay();
        ASSERT_TRUE(ItemsSavingManager::instance && ItemsSavingManager::instance->itemsSpawnPoint);
    }
    Vector3 SpawnPoint() const { return ItemsSavingManager::instance->itemsSpawnPoint->transform().position(); }
    // Horizontal distance only: (1, 5, 1) and (1, 0, 1) are 0 apart. Height is checked separately,
    // since a returned object rests by its own size.
    static float Flat(Vector3 a, Vector3 b) { return (Vector3{a.x - b.x, 0, a.z - b.z}).Magnitude(); }
};

// The five starting points lie far apart, all at y -2, so the catch volume has to reach under the
// floor, the bay and both ends of the trucks' way.
TEST_F(EnvOutTriggerTest, WhatFallsAnywhereUnderTheWorldComesBackAtRest) {
    struct Case {
        const char* where;
        Vector3 from;
    } cases[] = {{"under the floor's far corner", {-4, -2, -28}},
                 {"under the bay's east corner", {59, -2, 19}},
                 {"under the bay's west corner", {-11, -2, -4}},
                 {"where the trucks come in", {70, -2, 8}},
                 {"where the trucks leave", {-20, -2, 8}}};
    for (const Case& c : cases) {
        engine::GameObject* crate = runtime->CreateObject("Crate");
        crate->transform().localPosition = c.from;
        crate->AddComponent<engine::physics::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        crate->AddComponent<engine::physics::Rigidbody>();
        // Three seconds cover the fall, the return and the settling; the speed check below fails
        // if the crate is still moving.
        Advance(3);
        EXPECT_LT(Flat(crate->transform().position(), SpawnPoint()), 0.5f) << c.where;
        EXPECT_GT(crate->transform().position().y, -0.1f) << c.where << ": on the bay's ground";
        EXPECT_LT(crate->GetComponent<engine::physics::Rigidbody>()->velocity.Magnitude(), 0.1f) << c.where;
        // Each crate is removed, and a frame run, so that the next one doesn't land on it at the
        // shared spawn point.
        engine::Destroy(crate);
        Step();
    }
}

TEST_F(EnvOutTriggerTest, ThePlayerWhoFallsOutsideTheBayIsPutBackThroughTheMotor) {
    engine::GameObject* character = runtime->Find("Player/Character");
    auto* motor = character->GetComponent<engine::physics::CharacterMotor>();
    ASSERT_TRUE(motor);
    // The player is moved through the motor, which drives the character, rather than by setting
    // the transform.
    motor->SetPositionAndRotation({70, 0.2f, 8}, character->transform().rotation());  // outside the bay's gate
    Advance(3);
    EXPECT_LT(Flat(character->transform().position(), SpawnPoint()), 0.5f);
    EXPECT_GT(character->transform().position().y, -0.1f);
    // Another second tells a player who stands there from one who was only passing through the
    // spawn point's height.
    Advance(1);
    EXPECT_TRUE(motor->IsGrounded()) << "standing on the bay, not falling through it";
}

// A saved box under the bay, played through the real binary: it comes back where a player can
// pick it.
class FallenSaveTest : public HeadlessFixture {};

TEST_F(FallenSaveTest, ABoxSavedUnderTheWorldComesBackOnTheBay) {
    // The record is written as raw JSON, with one boxed item at y -8, so the game meets the bad
    // position while loading instead of seeing the box fall.
    ASSERT_TRUE(SerializationManager::Save(
        R"({"PurchasedItems":{"savedItems":[{"mainCatId":0,"subCatId":1,"itemId":0,"isInBox":true,"itemCount":1,)"
        R"("positionSaved":true,"itemPosition":{"x":30,"y":-8,"z":8},"itemRotation":{"x":0,"y":0,"z":0,"w":1}}]}})",
        "AllGameData"));
    // The game reads the same data dir. Here the exit code is the only verdict, and the output is
    // printed if it isn't 0.
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/boxes_fall_saved.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

}  // namespace
