/*
 * Follows an item as it is taken up, previewed, put down or thrown, and comes to rest. Some tests
 * feed made-up hits and contacts straight to its methods; others aim the view and run frames so
 * that rays and physics supply them. Before an item is placed or thrown it is registered with the
 * game controller as the carried one, since the camera's interact acts on that. A saving record
 * shared with the item shows which pose it has stored.
 */
#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "floor/controls/PlayerController.h"

using namespace engine;

namespace {

class ItemPickandPlaceTest : public FloorFixture {
protected:
    void SetUp() override {
        FloorFixture::SetUp();
        FreezeView();
    }
    // Free placement as the item's handle starts it.
    void StartPlacing(ItemPickandPlace* item) {
        // Defaults are set before placement starts, and the item is registered as carried last.
        // Without the registration Carried() would not report it and the camera would have nothing
        // to throw.
        item->SetDefaultValues();
        item->OnStartItemPlacement();
        Game().UpdateCurrentPickedItem(&item->gameObject());
    }
    std::string Material(ItemPickandPlace* item) {
        return item->gameObject().GetComponentInChildren<render::MeshRenderer>(true)->material;
    }
    std::string Banner() { return UIController::instance->instructionShown; }
    // Aims so that the downward placement ray (30° below the view) meets the floor at `spot`:
    // the last ray that finds the floor is the one the preview stands on.
    void AimPreviewAt(Vector3 spot) {
        // The axis is horizontal and at right angles to the line of sight, so turning by -30 about
        // it lifts the aim by 30° and cancels the downward tilt of the placement ray. For the spot
        // {0, 0, 2.9} the direct line dips about 28.9°, so the view ends up about 1.1° above
        // level. The spot must not lie straight below the eye, where the cross product is zero and
        // gives no axis.
        const Vector3 eye{0, 1.6f, 0};
        Vector3 toSpot = spot - eye;
        Vector3 across = Vector3::Cross(Vector3::Up(), toSpot).Normalized();
        Aim(eye, eye + Quaternion::AngleAxis(-30, across) * toSpot);
    }
};

TEST_F(ItemPickandPlaceTest, TheSalePriceIsFifteenPercentTruncated) {
    ItemPickandPlace* item = Item("Lamp", {0, 0, 5}, false);
    // Prices whose 15 % is not whole tell truncation from rounding: 99 gives 14.85 and must become
    // 14, and 6 gives 0.9 and must become 0.
    const std::pair<int, int> cases[] = {{99, 14}, {1000, 150}, {7, 1}, {6, 0}, {0, 0}, {5200, 780}};
    for (auto [price, sale] : cases) {
        item->UpdateSellPrice(price);
        EXPECT_EQ(item->itemSellPrice, sale) << "price " << price;
    }
}

TEST_F(ItemPickandPlaceTest, ThePreviewTurnsInFortyFiveDegreeStepsOnlyWhilePlaced) {
    ItemPickandPlace* item = Item("Chair", {0, 0, 5}, true);
    Step();
    item->UpdateItemRotation(1);
    EXPECT_EQ(item->currentRotation, 0) << "not in free placement";

    StartPlacing(item);
    item->UpdateItemRotation(1);
    item->UpdateItemRotation(1);
    EXPECT_EQ(item->currentRotation, 90);
    EXPECT_NEAR(item->transform().rotation().EulerAngles().y, 90, 1e-3f);
    // Six more steps on top of 90 make 90 + 6 * 45 = 360. The stored angle is not wrapped to 0,
    // and below zero it likewise stays -45 rather than becoming 315.
    for (int i = 0; i < 6; ++i) item->UpdateItemRotation(1);
    EXPECT_EQ(item->currentRotation, 360) << "eight steps come back round";
    // Only the stored angle is reset here, not the transform; the next step counts on from the
    // stored value.
    item->currentRotation = 0;
    item->UpdateItemRotation(-1);
    EXPECT_EQ(item->currentRotation, -45);

    item->rotationAxis = ObjectRotationAxis::X;
    item->currentRotation = 0;
    item->UpdateItemRotation(-1);
    // The stored -45 reads back as 315 in Euler angles. The y angle is 0 although the step before
    // had turned the item about y, so the pose is built afresh from the stored angle and the
    // chosen axis rather than added to the old pose.
    EXPECT_NEAR(item->transform().rotation().EulerAngles().x, 315, 1e-3f) << "about the chosen axis";
    EXPECT_NEAR(item->transform().rotation().EulerAngles().y, 0, 1e-3f);
}

TEST_F(ItemPickandPlaceTest, ThePreviewStandsOnTheBestSurfaceAndShowsWhetherItCanGoThere) {
    ItemPickandPlace* item = Item("Chair", {0, 0, 5}, true);
    GameObject* floorHit = runtime->Find("Floor");
    GameObject* wallHit = runtime->Find("Wall");
    GameObject* shelf = Box("Shelf", {3, 1, 3}, {1, 1, 1});  // no listed tag
    // Stands far from every spot used here; it counts as a contact only where a row puts its
    // collider into the list by hand.
    GameObject* blocker = Box("Blocker", {9, 1, 9}, {1, 1, 1});
    Step();
    StartPlacing(item);
    Aim({0, 1.6f, 0}, {0, 1.6f, 1});
    auto hit = [](GameObject* on, Vector3 at) { return PlacementRayHitData{at, on->GetComponent<Collider>()}; };
    const Vector3 onWall{0, 2, 19.9f}, onFloor{0, 0, 2.8f}, onShelf{3, 1.5f, 3}, atFeet{0, 0, 0.9f};
    // The fallback spot when no listed surface is hit: the preview hangs four units in front of
    // the camera and cannot be placed. The view does not move between rows, so it is worked out
    // once.
    const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 4;

    struct Case {
        const char* name;
        std::vector<PlacementRayHitData> hits;
        bool occupied;
        Vector3 expectedSpot;
        bool expectedValid;
    };
    // The floor wins over a wall whichever comes first in the list, and of two floor hits the
    // first counts. A wall alone still moves the preview but leaves it invalid, so position and
    // validity are checked separately.
    const Case cases[] = {
        {"wall, then floor", {hit(wallHit, onWall), hit(floorHit, onFloor)}, false, onFloor, true},
        {"wall alone", {hit(wallHit, onWall)}, false, onWall, false},
        {"floor, then wall", {hit(floorHit, onFloor), hit(wallHit, onWall)}, false, onFloor, true},
        // Looking down: the crosshair's floor, not the lower ray's at the player's feet.
        {"the crosshair's floor, then the floor below it",
         {hit(floorHit, onFloor), hit(floorHit, atFeet)},
         false,
         onFloor,
         true},
        {"floor while touching something", {hit(floorHit, onFloor)}, true, onFloor, false},
        {"only an unlisted surface", {hit(shelf, onShelf)}, false, ahead, false},
        {"nothing", {}, false, ahead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Contacts outlive a call to RepositionObject, so the occupied row would otherwise make
        // the rows after it invalid too.
        item->invalidTriggeredColliders.clear();
        if (c.occupied) item->invalidTriggeredColliders.emplace_back(blocker->GetComponent<Collider>());
        item->RepositionObject(c.hits);
        EXPECT_NEAR(Vector3::Distance(item->transform().position(), c.expectedSpot), 0, 1e-4f);
        EXPECT_EQ(item->canPlaceObject, c.expectedValid);
        EXPECT_EQ(Material(item), c.expectedValid ? "Wood" : "InvalidPlacer");
    }
}

TEST_F(ItemPickandPlaceTest, PlacingIsRefusedWhileThePreviewTouchesAnotherObject) {
    ItemPickandPlace* item = Item("Chair", {30, 0, 30}, true);
    GameObject* crate = Box("Crate", {0, 0.5f, 3}, {1, 1, 1});
    // The test and the item share this record, so what the item writes on being put down can be
    // read here.
    auto record = std::make_shared<ItemSavingProps>();
    item->UpdateItemSavingData(record);
    // Given a name of its own so that a fitting preview can be told from the item's normal "Wood".
    // In the table test above, where it is not set, a valid preview shows "Wood".
    Game().validPlacerMaterial = "Fits";
    Step();
    StartPlacing(item);
    // On this layer the preview is passed over by ordinary raycasts, so it does not get in the way
    // of the rays that look for its own spot.
    EXPECT_EQ(item->gameObject().layer, physics::kIgnoreRaycastLayer);

    // Looking at the floor just in front of the crate: the preview overlaps it.
    AimPreviewAt({0, 0, 2.9f});
    // The crate reaches from z 2.5 to 3.5, so a preview standing at z 2.9 cuts into it.
    Step(3);
    EXPECT_NEAR(Vector3::Distance(item->transform().position(), {0, 0, 2.9f}), 0, 0.01f);
    EXPECT_EQ(item->invalidTriggeredColliders.size(), 1u);
    EXPECT_FALSE(item->canPlaceObject);
    EXPECT_EQ(Material(item), "InvalidPlacer");
    // A refused placement changes nothing but the banner: the item stays in placement, and the
    // same item can be put down below once it has moved to a clear spot.
    item->OnPlaceItemDynamically();
    EXPECT_EQ(Banner(), "Selected Place Is Occupied");
    EXPECT_TRUE(item->isObjectInteracting) << "still in the hands";

    // Clear floor further left: the contact ends and the spot is good.
    AimPreviewAt({-2, 0, 2});
    Step(3);
    EXPECT_TRUE(item->invalidTriggeredColliders.empty());
    ASSERT_TRUE(item->canPlaceObject);
    EXPECT_EQ(Material(item), "Fits") << "a preview that fits shows so";
    item->OnPlaceItemDynamically();
    EXPECT_FALSE(item->isObjectInteracting);
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(item->gameObject().layer, kItemLayer);
    auto* box = item->GetComponent<physics::BoxCollider>();
    // Once down, the collider is solid again instead of a trigger, and the kinematic body neither
    // falls nor gives way when pushed.
    EXPECT_FALSE(box->isTrigger);
    EXPECT_TRUE(item->GetComponent<physics::Rigidbody>()->isKinematic);
    EXPECT_EQ(Material(item), "Wood") << "put down, it has its own look again";
    EXPECT_NEAR(Vector3::Distance(record->itemPosition, {-2, 0, 2}), 0, 0.01f) << "the record keeps where it stands";
    Vector3 placedAt = item->transform().position();
    Step(30);
    EXPECT_NEAR(Vector3::Distance(item->transform().position(), placedAt), 0, 1e-4f) << "placed items stay put";
    (void)crate;
}

TEST_F(ItemPickandPlaceTest, ACarriedItemSettlesInTheHandsAndAThrowFliesAlongThePlayersForward) {
    ItemPickandPlace* item = Item("Soda", {2, 0, 2}, false);
    item->pickedPosition = {0.1f, 0, 0.2f};
    // Two scales are in play: this one applies in the hands, and normalScale is restored by the
    // throw. They differ so that both changes can be seen.
    item->camChildScale = 0.5f;
    item->normalScale = 1;
    auto record = std::make_shared<ItemSavingProps>();
    item->UpdateItemSavingData(record);
    Step();
    item->SetObjectToCam();
    Game().UpdateCurrentPickedItem(&item->gameObject());
    EXPECT_EQ(item->transform().parent(), &Game().parentOFPickedObj->transform());
    // The collider is off while the item is in the hands, so it cannot bump into things on the
    // way.
    EXPECT_FALSE(item->GetComponent<physics::BoxCollider>()->enabled());
    Advance(0.6);
    EXPECT_EQ(item->itemCondition, ItemState::ready) << "a pick settles in about half a second";
    EXPECT_EQ(item->transform().localPosition, item->pickedPosition);
    EXPECT_NEAR(item->transform().localScale.x, 0.5f, 1e-5f);

    // The player faces +x; the throw goes that way, whatever the camera looks at.
    PlayerController::instance->transform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    Vector3 start = item->transform().position();
    camera->OnInteract();  // nothing targeted: the carried item is thrown
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_EQ(item->transform().parent(), nullptr);
    Step(2);
    EXPECT_EQ(item->itemCondition, ItemState::ready) << "the throw's scale change takes about 0.02 s";
    EXPECT_NEAR(item->transform().localScale.x, 1, 1e-5f);
    EXPECT_EQ(item->gameObject().layer, kItemLayer) << "a carried item keeps its layer";
    Vector3 savedAfterOneFrame = record->itemPosition;
    // The record is already up to date in mid-flight, not only after landing.
    EXPECT_NEAR(Vector3::Distance(savedAfterOneFrame, item->transform().position()), 0, 1e-4f);
    Advance(1.5);
    Vector3 travelled = item->transform().position() - start;
    EXPECT_GT(travelled.x, 1) << "flew along +x";
    EXPECT_NEAR(travelled.z, 0, 0.05f);
    EXPECT_LT(item->transform().position().y, 0.05f) << "and fell to the floor";
    EXPECT_EQ(record->itemPosition, item->transform().position()) << "the record follows it to where it rests";
    EXPECT_TRUE(record->positionSaved);
}

TEST_F(ItemPickandPlaceTest, AnItemAtRestSkipsItsFramesYetItsRecordFollowsAKnockAndItCanBeTakenUp) {
    ItemPickandPlace* item = Item("Crate", {4, 0, 4}, false);
    auto* body = item->GetComponent<physics::Rigidbody>();
    // A kinematic body would not fall, be pushed or settle by itself; the sleep and the knock
    // below need a dynamic one.
    body->isKinematic = false;
    auto record = std::make_shared<ItemSavingProps>();
    item->UpdateItemSavingData(record);
    Advance(3);
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_TRUE(item->updatesResting()) << "asleep and saved, it leaves the update loop";
    EXPECT_EQ(record->itemPosition, item->transform().position());

    // Another item slides into it: the contact wakes it, and the record follows where it stops.
    const Vector3 before = item->transform().position();
    ItemPickandPlace* other = Item("Sled", {2.5f, 0, 4}, false);
    auto* otherBody = other->GetComponent<physics::Rigidbody>();
    otherBody->isKinematic = false;
    // The sled starts 1.5 units to the -x side of the crate, on the same z, and slides towards it
    // at 4 units a second. The long run afterwards leaves time for the hit, the slide and falling
    // asleep again.
    otherBody->velocity = {4, 0, 0};
    Advance(8);
    EXPECT_GT(Vector3::Distance(item->transform().position(), before), 0.1f) << "it was pushed";
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(record->itemPosition, item->transform().position()) << "saved where it came to rest again";
    EXPECT_EQ(record->itemRotation, item->transform().rotation());

    // Taken up while resting, it flies into the hands as any other.
    ASSERT_TRUE(item->updatesResting());
    item->SetObjectToCam();
    Game().UpdateCurrentPickedItem(&item->gameObject());
    // Being picked up has to bring the item back into the update loop; if it stayed out, the move
    // into the hands would not advance and the item would not become ready.
    EXPECT_FALSE(item->updatesResting());
    Advance(0.6);
    EXPECT_EQ(item->itemCondition, ItemState::ready);
    EXPECT_EQ(item->transform().localPosition, item->pickedPosition);
}

TEST_F(ItemPickandPlaceTest, AThrownPreviewStopsFollowingTheCrosshair) {
    ItemPickandPlace* item = Item("Chair", {2, 0, 2}, true);
    Step();
    StartPlacing(item);
    Aim({0, 1.6f, 0}, {0, 0, 3});
    Step();
    camera->OnInteract();
    EXPECT_FALSE(item->isObjectInteracting);
    EXPECT_EQ(Material(item), "Wood");
    Advance(3);
    Vector3 rest = item->transform().position();
    // The view turns to another clear spot only after the item has come to rest. A preview that
    // still followed the crosshair would jump there within these frames.
    Aim({0, 1.6f, 0}, {-3, 0, 1});
    Step(5);
    EXPECT_NEAR(Vector3::Distance(item->transform().position(), rest), 0, 0.05f);
    EXPECT_EQ(item->gameObject().layer, kItemLayer) << "back on its own layer";
}

TEST_F(ItemPickandPlaceTest, TriggerContactsSortIntoTheirListsWhilePlacing) {
    ItemPickandPlace* item = Item("Chair", {0, 0, 5}, true);
    GameObject* floorObj = runtime->Find("Floor");
    Collider* floor = floorObj->GetComponent<Collider>();
    Collider* area = Box("Room", {0, 0, 0}, {1, 1, 1}, "AreaTrigger")->GetComponent<Collider>();
    Collider* player = runtime->Find("Player/Character")->GetComponent<Collider>();
    Collider* crate = Box("Crate", {0, 0, 0}, {1, 1, 1})->GetComponent<Collider>();
    Collider* lamp = Box("Lamp", {0, 0, 0}, {1, 1, 1})->GetComponent<Collider>();

    // The contact handlers are called directly and no frame runs, so the lists hold only what is
    // passed in here, even though the boxes overlap at the origin.
    item->OnTriggerEnter(floor);
    item->OnTriggerEnter(area);
    item->OnTriggerEnter(player);
    item->OnTriggerEnter(crate);
    item->OnTriggerStay(crate);
    item->OnTriggerStay(lamp);
    item->OnTriggerStay(floor);
    EXPECT_EQ(item->placableTriggerColliders.size(), 1u);
    EXPECT_EQ(item->areaTriggers.size(), 1u);
    // The two are the crate, counted once although it both entered and stayed, and the lamp, which
    // is picked up from its stay alone. The floor's stay adds nothing here.
    EXPECT_EQ(item->invalidTriggeredColliders.size(), 2u) << "each contact once; the player is ignored";

    // Replaces the whole list, so the area's tag is no longer ignored. The area then joins the
    // invalid contacts while it is still held in areaTriggers, which its own exit empties further
    // down.
    item->ignoredTags = {"Player"};
    item->OnTriggerStay(area);
    EXPECT_EQ(item->invalidTriggeredColliders.size(), 3u) << "an area that is not ignored blocks on stay";

    item->OnTriggerExit(crate);
    // The crate's exit also drops the lamp and the area, which have not left. A contact that still
    // lasts can come back through its next stay, as the lamp came in above.
    EXPECT_TRUE(item->invalidTriggeredColliders.empty()) << "one invalid contact leaving empties the list";
    item->OnTriggerExit(area);
    EXPECT_TRUE(item->areaTriggers.empty());
    item->OnTriggerExit(floor);
    EXPECT_TRUE(item->placableTriggerColliders.empty());

    // With free placement off, even the crate that was accepted before is turned away on entering.
    item->canPlaceDynamically = false;
    item->OnTriggerEnter(crate);
    EXPECT_TRUE(item->invalidTriggeredColliders.empty()) << "a carried item keeps no contacts";
}

}  // namespace
