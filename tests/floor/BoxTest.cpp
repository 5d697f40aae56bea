// Boxes as crosshair targets: labels by what the player holds, selling with the sell tool, and
// free placement that only follows placable surfaces.
#include "floor/Box.h"

#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "floor/TriggerArea.h"

class BoxTest : public FloorFixture {
protected:
    ::Box* MakeBox(bool dynamic) {
        // Inside this fixture plain Box means the helper that builds a collider object, so the
        // component under test is written ::Box. Centred at 0.3 and 0.6 high, the crate stands
        // exactly on y = 0.
        engine::GameObject* go = FloorFixture::Box("Crate", {0, 0.3f, 2}, {0.6f, 0.6f, 0.6f});
        go->AddComponent<engine::physics::Rigidbody>()->isKinematic = true;
        auto* box = go->AddComponent<::Box>();
        box->canPlaceDynamically = dynamic;
        // Only surfaces with one of these tags take the box. The tests below tag the floor to
        // match and the wall not to.
        box->placableTags = {"Floor"};
        auto item = std::make_shared<ItemData>();
        item->itemName = "Bed";
        item->itemPrice = 200;
        box->RefrenceBoxItemData(item);
        box->SaveDeliveredBox();
        return box;
    }
    // A tool is a bare object here. Its name is all that sets one apart from another, so the names
    // must match those the box looks for.
    engine::GameObject* Tool(const std::string& name) { return runtime->CreateObject(name); }
};

TEST_F(BoxTest, HoverLabelFollowsWhatThePlayerHolds) {
    ::Box* box = MakeBox(false);
    struct Case {
        const char* tool;  // null: empty hands
        const char* label;
    } cases[] = {{nullptr, "Tap to Pick Box!"}, {"Sell Machine", "Tap to Sell Box!"}, {"Paint Roller", ""}};
    for (const Case& c : cases) {
        // Clears the label first, or the text of the case before could be taken for this one's,
        // above all where no label is expected.
        UIController::instance->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
        Game().UpdateCurrentPickedTool(c.tool ? Tool(c.tool) : nullptr);
        box->OnHoverItems();
        EXPECT_EQ(HoverText(), c.label) << (c.tool ? c.tool : "empty hands");
    }
}

TEST_F(BoxTest, SellToolSellsADeliveredBoxButNotOneOnTheTruck) {
    ::Box* box = MakeBox(false);
    Game().UpdateCurrentPickedTool(Tool("Sell Machine"));
    // A box in transit must refuse the sale: it stays active and the player is told why. The same
    // call sells it once the status is Delivered.
    box->boxCurrentStatus = ::Box::BoxDeliveryStatus::InTransit;
    box->OnInteract();
    EXPECT_TRUE(box->gameObject().activeSelf());
    EXPECT_EQ(UIController::instance->instructionShown, "Box Is In Transit");

    box->boxCurrentStatus = ::Box::BoxDeliveryStatus::Delivered;
    box->OnInteract();
    EXPECT_FALSE(box->gameObject().activeSelf());
    // The price of 200 comes from MakeBox: 200 × 0.15 = 30.
    EXPECT_EQ(box->itemSellPrice, 30);  // 15 % of the price
    EXPECT_EQ(Carried(), nullptr);
}

TEST_F(BoxTest, DynamicBoxFollowsOnlyPlacableSurfacesAndIsPlacedThere) {
    ::Box* box = MakeBox(true);
    engine::GameObject* floor = FloorFixture::Box("Spot", {3, -0.5f, 3}, {4, 1, 4}, "Floor");
    engine::GameObject* wall = FloorFixture::Box("Side", {-3, 1, 3}, {0.2f, 2, 2}, "Wall");
    Step();
    ASSERT_TRUE(box->TryPick());
    EXPECT_TRUE(box->isObjectInteracting);
    EXPECT_EQ(Carried(), &box->gameObject());

    // Only a wall under the crosshair: the box is held at the carry anchor.
    box->RepositionObject({{{-3, 1, 2}, wall->GetComponent<engine::physics::BoxCollider>()}});
    EXPECT_FALSE(box->canPlaceObject);
    EXPECT_EQ(box->transform().parent(), &Game().parentOFPickedObj->transform());

    // The floor block is centred at -0.5 and one unit high, so its top is at y = 0 and this point
    // lies on it. The box must take the point itself as its position, with no half height added.
    engine::Vector3 spot{3, 0, 3};
    box->RepositionObject({{spot, floor->GetComponent<engine::physics::BoxCollider>()}});
    EXPECT_TRUE(box->canPlaceObject);
    // On a valid surface the box leaves the carry anchor and stands free in the world, though it
    // still counts as held until it is placed.
    EXPECT_EQ(box->transform().parent(), nullptr);
    EXPECT_NEAR((box->transform().position() - spot).Magnitude(), 0, 1e-4);

    box->OnPlaceItemDynamically();
    EXPECT_FALSE(box->isObjectInteracting);
    EXPECT_FALSE(box->isPlayerInteractingBox);
    EXPECT_TRUE(box->itemsSavingProps->isPlacedRight);
    EXPECT_EQ(Carried(), nullptr);
}

TEST_F(BoxTest, LastEnteredAreaDecidesWhereADynamicBoxStays) {
    // Builds an area and hands back its collider, since that is what OnTriggerEnter takes. Both
    // areas have the same centre and size, so only the order of entry can tell them apart.
    auto area = [&](const char* name, AreaType type) {
        engine::GameObject* go = FloorFixture::Box(name, {0, 0, 0}, {5, 5, 5}, "AreaTrigger");
        go->AddComponent<TriggerArea>()->triggerAreaType = type;
        return go->GetComponent<engine::physics::BoxCollider>();
    };
    engine::physics::BoxCollider* storage = area("Storage", AreaType::StorageRoom);
    engine::physics::BoxCollider* trolley = area("Trolley", AreaType::Trolley);
    engine::GameObject* floor = FloorFixture::Box("Spot", {3, -0.5f, 3}, {4, 1, 4}, "Floor");

    ::Box* thrown = MakeBox(true);
    ASSERT_TRUE(thrown->TryPick());
    thrown->OnTriggerEnter(trolley);
    thrown->OnTriggerEnter(storage);
    // The storage room was entered after the trolley, so it wins. The second box enters them the
    // other way round and must end up with the trolley.
    EXPECT_EQ(TriggerArea::LastEntered(thrown->areaTriggers), storage->gameObject().GetComponent<TriggerArea>());
    thrown->ThrowPickedObjects();
    EXPECT_TRUE(thrown->itemsSavingProps->positionSaved);
    EXPECT_FALSE(thrown->isPlayerInteractingBox);
    // A few frames later the thrown box must still be out of the player's hands.
    Step(3);
    EXPECT_EQ(Carried(), nullptr);

    ::Box* placed = MakeBox(true);
    ASSERT_TRUE(placed->TryPick());
    placed->OnTriggerEnter(storage);
    placed->OnTriggerEnter(trolley);
    placed->RepositionObject({{{3, 0, 3}, floor->GetComponent<engine::physics::BoxCollider>()}});
    placed->OnPlaceItemDynamically();
    // The spot at x = 3 lies outside the trolley's volume, which reaches only to 2.5. The parent
    // therefore follows from the last area entered, not from where the box was put down.
    EXPECT_EQ(placed->transform().parent(), &trolley->transform());
    EXPECT_TRUE(placed->itemsSavingProps->isPlacedRight);
}
