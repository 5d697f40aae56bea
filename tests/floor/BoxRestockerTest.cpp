// The restocker's hooks on a box in the gameplay scene: claiming, racking and opening.
#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "core/GameManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/ItemsSavingManager.h"

namespace {

class BoxRestockerTest : public FloorFixture {
protected:
    void LoadFloor() override { LoadGameplay(); }
    ::Box* ChairBox() { return DeliveredChairBox({0, 0.3f, -22}); }
    bool Saved(const ItemSavingProps* record) const { return ItemsSavingManager::instance->Contains(record); }
    // Compares object addresses through the manager's handles, so another box of the same kind
    // doesn't count as this one.
    bool Listed(::Box* box) const {
        for (const auto& h : BoxManager::instance->spawnedBoxes)
            if (h.Get() == &box->gameObject()) return true;
        return false;
    }
};

// The box starts as if held: parented to a holder, with a kinematic body. Claiming has to undo
// both, and while the claim lasts the player's TryPick fails with a message on the HUD.
TEST_F(BoxRestockerTest, AClaimedBoxIsLooseAndRefusedToOthersUntilFreed) {
    ::Box* box = ChairBox();
    engine::GameObject* holder = runtime->CreateObject("Stocker hands");
    box->transform().SetParent(&holder->transform(), true);
    auto* body = box->GetComponent<engine::physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    body->isKinematic = true;

    box->OnStockerOccupyObject();
    EXPECT_TRUE(box->isStockerOccupyBox);
    EXPECT_FALSE(box->CanStockerOccupyObject());
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_FALSE(box->TryPick());
    EXPECT_EQ(UIController::instance->instructionShown, "Stocker Is Picking This Box");

    // The claim has already loosened the box, so it is attached and made kinematic again.
    // Otherwise the checks after OnStockerFreeObject would hold even if that call loosened
    // nothing.
    box->transform().SetParent(&holder->transform(), true);
    body->isKinematic = true;
    box->OnStockerFreeObject();
    EXPECT_FALSE(box->isStockerOccupyBox);
    EXPECT_TRUE(box->CanStockerOccupyObject());
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic);
}

// The first argument ends up in the record's itemUniqueId, the second in storageRackShelfIndex,
// and the box moves to the point.
TEST_F(BoxRestockerTest, RackingSnapsTheBoxAndKeepsTheRackInItsRecord) {
    ::Box* box = ChairBox();
    engine::GameObject* point = runtime->CreateObject("Rack point");
    point->transform().SetPosition({3, 1.2f, -18});
    box->OnPlaceInRack(7, 2, &point->transform());
    EXPECT_EQ(box->itemsSavingProps->itemUniqueId, 7);
    EXPECT_EQ(box->storageRackShelfIndex, 2);
    EXPECT_NEAR(box->transform().position().x, 3, 1e-4);
    EXPECT_NEAR(box->transform().position().y, 1.2f, 1e-4);

    // No point: the box and its record stay as they were.
    box->OnPlaceInRack(9, 0, nullptr);
    EXPECT_EQ(box->itemsSavingProps->itemUniqueId, 7);

    // The record takes the box's present position: x is 3 from the rack point, not the 0 it was
    // delivered at.
    box->PlaceDynamically();
    EXPECT_TRUE(box->itemsSavingProps->isPlacedRight);
    EXPECT_NEAR(box->itemsSavingProps->itemPosition.x, 3, 1e-4);
}

TEST_F(BoxRestockerTest, ARestockerOpeningGivesTheItemAndTheBoxGoes) {
    ::Box* box = ChairBox();
    // Held as a shared pointer so the record can still be looked up once the box has given it up.
    std::shared_ptr<ItemSavingProps> boxRecord = box->itemsSavingProps;
    // Both must hold first, or finding the box unsaved and unlisted later would prove nothing.
    ASSERT_TRUE(Saved(boxRecord.get()));
    ASSERT_TRUE(Listed(box));

    engine::GameObject* item = box->OnRestockerOpenBox();
    ASSERT_NE(item, nullptr);
    auto* placed = item->GetComponent<ItemPickandPlace>();
    ASSERT_NE(placed, nullptr);
    // The item has a saved record marked as out of the box, while the box's own record is gone. No
    // frame runs after the opening, so all of this must be true as soon as the call returns.
    EXPECT_TRUE(Saved(placed->itemsSavingProps.get()));
    EXPECT_FALSE(placed->itemsSavingProps->isInBox);
    EXPECT_FALSE(Saved(boxRecord.get()));
    EXPECT_FALSE(Listed(box));
    EXPECT_TRUE(box->boxDestroyed);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

}  // namespace
