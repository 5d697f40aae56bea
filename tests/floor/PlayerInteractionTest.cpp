/*
 * Checks what the crosshair does with the object it meets: hovering, the interact action, and the
 * rays used to place items. Targets are CountingInteractable objects that count hovers,
 * switch-offs and interactions, so a test can tell one call from a repeated one. The view is
 * frozen in SetUp and each test points it with Aim, then steps a frame before reading the target,
 * which is found during the frame. Counts grow over a whole test, so later checks compare with a
 * value taken just before the action.
 */
#include <gtest/gtest.h>

#include "FloorFixture.h"

using namespace engine;

namespace {

class PlayerInteractionTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        FreezeView();
    }
};

TEST_F(PlayerInteractionTest, TheCrosshairHoversWhatItMeetsAndSwitchesTheOldTargetOffOnce) {
    CountingInteractable* a = Target("A", {-2, 1.5f, 3});
    CountingInteractable* b = Target("B", {2, 1.5f, 3});
    // A collider whose own object carries no interactable stands for its parent's.
    CountingInteractable* parent = Target("Shelf", {0, 1.5f, 4.5f});
    // With false as second argument the part keeps its local offset, so it stands at z = 4.5 - 1.5
    // = 3 in the world, right where the third Aim looks.
    GameObject* part = Box("ShelfPart", {0, 0, -1.5f}, {1, 1, 1});
    part->transform().SetParent(&parent->transform(), false);
    const Vector3 eye{0, 1.5f, 0};

    Aim(eye, {-2, 1.5f, 3});
    Step(3);
    EXPECT_EQ(camera->currentInteractingObj(), a);
    EXPECT_EQ(a->hoverCount, 3) << "hovered on every frame, not only when the target changes";

    Aim(eye, {2, 1.5f, 3});
    Step();
    EXPECT_EQ(a->turnOffCount, 1);
    EXPECT_EQ(a->hoverCount, 3) << "the old target is not asked again";
    EXPECT_EQ(b->hoverCount, 1);

    Aim(eye, {0, 1.5f, 3});  // the part in front of its parent
    Step();
    EXPECT_EQ(camera->currentInteractingObj(), parent);
    EXPECT_EQ(b->turnOffCount, 1);

    // A hit on something that is no interactable (the wall), then nothing at all.
    for (Vector3 look : {Vector3{6, 1.5f, 20}, Vector3{0, 30, 1}}) {
        SCOPED_TRACE(look.y > 10 ? "sky" : "wall");
        Aim(eye, {0, 1.5f, 3});
        Step();
        int offBefore = parent->turnOffCount;
        Aim(eye, look);
        // The wall point is about 21 m away, beyond the usual reach of 4. The longer reach makes
        // the ray really hit the wall, so the two rounds cover a hit without an interactable and
        // no hit at all.
        camera->envInteractionDistance = 50;
        // Two frames, so that a second switch-off on the frame after the first would show in the
        // count.
        Step(2);
        EXPECT_EQ(camera->currentInteractingObj(), nullptr);
        EXPECT_EQ(parent->turnOffCount, offBefore + 1) << "switched off once, then forgotten";
        EXPECT_EQ(HoverText(), "") << "the hover label is hidden";
        camera->envInteractionDistance = 4;
    }
}

TEST_F(PlayerInteractionTest, TheInteractActionEitherAsksTheTargetOrThrowsTheCarriedItem) {
    enum class Result { Throw, Target, Nothing };
    struct Case {
        const char* name;
        bool carrying;
        const char* toolTag;  // nullptr: no tool
        bool targeted;
        Result expected;
    };
    // A paint tool makes a carried item fly even with a target in view. With another tool the item
    // is never thrown, and without a tool it is thrown only when nothing is targeted.
    const Case cases[] = {
        {"carrying, paint tool, target", true, "Paint", true, Result::Throw},
        {"carrying, sell tool, target", true, "Tool", true, Result::Target},
        {"carrying, sell tool, no target", true, "Tool", false, Result::Nothing},
        {"carrying, no tool, target", true, nullptr, true, Result::Target},
        {"carrying, no tool, no target", true, nullptr, false, Result::Throw},
        {"empty hands, tool, target", false, "Tool", true, Result::Target},
        {"empty hands, no tool, no target", false, nullptr, false, Result::Nothing},
    };
    GameObject* tool = runtime->CreateObject("Tool");
    CountingInteractable* target = Target("Target", {0, 1.5f, 3});
    ItemPickandPlace* item = Item("Crate", {5, 0, 5}, false);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game().UpdateCurrentPickedItem(nullptr);
        // All rows share one item. A row that threw it leaves it in the throwing state, so state
        // and parent are put back before the next.
        item->itemCondition = ItemState::ready;
        item->transform().SetParent(nullptr);
        if (c.carrying) {
            item->SetObjectToCam();
            Game().UpdateCurrentPickedItem(&item->gameObject());
        }
        tool->tag = c.toolTag ? c.toolTag : "";
        Game().UpdateCurrentPickedTool(c.toolTag ? tool : nullptr);
        Aim({0, 1.5f, 0}, c.targeted ? Vector3{0, 1.5f, 3} : Vector3{0, 30, 1});
        Step();
        int asked = target->interactCount;
        camera->OnInteract();
        EXPECT_EQ(target->interactCount - asked, c.expected == Result::Target ? 1 : 0);
        // Empty hands at the start are no throw, so the row must have been carrying for a missing
        // item to count.
        bool thrown = c.carrying && Carried() == nullptr;
        EXPECT_EQ(thrown, c.expected == Result::Throw);
        if (thrown) {
            EXPECT_EQ(item->itemCondition, ItemState::throwing);
        }
    }
}

TEST_F(PlayerInteractionTest, PlacementRaysLookAheadThirtyDegreesUpAndDownAndLeaveOutMisses) {
    // Facing +x towards a 3 m high wall 5 m away: the upward ray passes over it, the downward
    // one meets the floor first. The tilts follow the view, whatever its heading.
    GameObject* wall = Box("LowWall", {5, 1.5f, 0}, {0.2f, 3, 10}, "Wall", 8);
    // A mask with only bit 8 set, matching the layer the wall is given.
    camera->placingLayer = 1 << 8;
    Aim({0, 1.6f, 0}, {5, 1.6f, 0});
    Step();
    auto hits = camera->GetItemPlacementColliders();
    // Three rays are cast and misses are dropped, so an index is not tied to a direction. At the
    // wall's face, 4.9 m away, the upward ray is at 1.6 + 4.9 * tan 30° = 4.4 m, over the 3 m top.
    // That leaves the level hit first and the downward one second.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].hitCollider.Get(), wall->GetComponent<Collider>());
    EXPECT_NEAR(hits[0].hitPoint.x, 4.9f, 1e-3f);
    EXPECT_EQ(hits[1].hitCollider->gameObject().name, "Floor");
    // The downward ray drops 1.6 m at 30°, so it lands 1.6 / 0.577 = 2.77 m ahead, well before the
    // wall.
    EXPECT_NEAR(hits[1].hitPoint.x, 1.6f / std::tan(30 * 3.14159265f / 180), 0.02f);

    Aim({0, 1.6f, 0}, {0, 20, 1});
    // The view points about 87° up, so even the ray tilted 30° down still climbs at 57° and cannot
    // meet the floor.
    EXPECT_TRUE(camera->GetItemPlacementColliders().empty()) << "all three miss looking at the sky";
}

}  // namespace
