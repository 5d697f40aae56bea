// The placed-items list in the real gameplay scene: every item and box on the floor has its
// record, and a restart brings back exactly what was left, where it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/CoreSceneTest.h"
#include "core/save/PlayServicesManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/ItemsSavingManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Vector3;

// Fixture that plays the real gameplay scene. Start waits until the saved list is loaded, and
// Restart goes through save, quit and a new runtime, so a test can compare the floor before and
// after.
class ItemsSavingManagerTest : public CoreSceneTest {
protected:
    void SetUp() override {
        // Raised before the base SetUp runs, so the flag is already in force there.
        withServices = true;
        CoreSceneTest::SetUp();
        Start();
    }
    // Kept apart from SetUp because Restart needs the same wait on its new runtime. A failed
    // ASSERT here leaves only Start, not the test that called it.
    void Start() {
        StartGameplay();
        ASSERT_TRUE(ItemsSavingManager::instance && BoxManager::instance);
        // Loading is spread over frames. The cap of 60 turns a load that never ends into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 60 && !List().isDataInitialized; ++i) Step();
        ASSERT_TRUE(List().isDataInitialized);
        Step();  // replaced starter items are gone at the end of the frame
    }
    // The app goes to the background (the game saves), quits, and a new process starts.
    void Restart() {
        // The order matters: the pause starts the save and FinishSavePass sees it through before
        // the quit, so the new runtime has a complete save to load. Object pointers taken earlier
        // belong to the old runtime, so tests copy positions out by value first.
        runtime->SendApplicationPause(true);
        FinishSavePass();
        runtime->SendApplicationQuit();
        NewRuntime();
        Start();
    }
    static ItemsSavingManager& List() { return *ItemsSavingManager::instance; }
    // An item without a record counts as not listed. Otherwise the very record it holds must be in
    // the list, not merely an equal one elsewhere.
    static bool Listed(const ItemPickandPlace& item) {
        return item.itemsSavingProps && List().Contains(item.itemsSavingProps.get());
    }
    // The active items of that name on the floor (boxes count by their item's name).
    std::vector<ItemPickandPlace*> Active(const std::string& name) const {
        std::vector<ItemPickandPlace*> found;
        for (ItemPickandPlace* item : runtime->FindObjectsOfType<ItemPickandPlace>()) {
            const Box* box = item->gameObject().GetComponent<Box>();
            // A box that has no item data falls back to its own itemName.
            const std::string& shown = box && box->itemData ? box->itemData->itemName : item->itemName;
            if (shown == name) found.push_back(item);
        }
        return found;
    }
    // Returns a pointer, so it cannot use ASSERT. None or several matches are reported as a
    // failure and give nullptr, which also makes each use a check against duplicates.
    ItemPickandPlace* Only(const std::string& name) const {
        auto found = Active(name);
        EXPECT_EQ(found.size(), 1u) << name;
        return found.size() == 1 ? found[0] : nullptr;
    }
    // A box of `item` delivered to the box manager's own point and booked as the truck does.
    Box* DeliveredBox(CategoryName cat, int sub, int id) {
        auto item = GameManager::instance->GetItem(cat, sub, id);
        EXPECT_TRUE(item);
        if (!item) return nullptr;
        BoxManager::instance->StartSpawnBoxes({{item, 1}}, nullptr, false);
        Step(2);
        Box* box = nullptr;
        // Handles in spawnedBoxes may be empty and are skipped. There is no break, so when several
        // boxes hold the same item the last one in the list is returned.
        for (const auto& handle : BoxManager::instance->spawnedBoxes)
            if (Box* b = handle ? handle->GetComponent<Box>() : nullptr; b && b->itemData == item) box = b;
        EXPECT_TRUE(box);
        if (box) box->SaveDeliveredBox();
        return box;
    }
    // Moves the item with the placement preview onto the floor at `spot` and puts it down.
    void PlaceAt(ItemPickandPlace& item, Vector3 spot) {
        auto* floor = runtime->Find("BusinessFloor/Floor")->GetComponent<engine::physics::BoxCollider>();
        // The steps follow a placement by hand: start the preview, make the item the carried one,
        // move it, put it down. The hit list is written by hand, one point on the floor's
        // collider, so the result does not depend on where the camera looks.
        item.OnStartItemPlacement();
        GameController::instance->UpdateCurrentPickedItem(&item.gameObject());
        item.RepositionObject({{spot, floor}});
        item.OnPlaceItemDynamically();
        // The flag stays set when the item was not put down, so an occupied spot fails here and
        // not later as a wrong position.
        ASSERT_FALSE(item.isObjectInteracting) << "the spot is free";
    }
};

TEST_F(ItemsSavingManagerTest, TheStarterItemsAreListedFromTheFirstSave) {
    for (const char* name : {"Wooden Chair", "Side Table", "Potted Plant", "Potato Chips"}) {
        ItemPickandPlace* item = Only(name);
        ASSERT_TRUE(item);
        EXPECT_TRUE(Listed(*item)) << name;
        EXPECT_TRUE(item->itemsSavingProps->isPlacedRight) << name;
        // Compared exactly, as the record should hold the item's own position. The checks after a
        // restart allow 5 cm instead, because physics has run on the re-created items by then.
        EXPECT_EQ(item->itemsSavingProps->itemPosition, item->transform().position()) << name;
    }
    runtime->SendApplicationPause(true);
    FinishSavePass();
    std::string saved = PlayServicesManager::instance->gameDataDict.ToJson();
    // The opening brace after the bracket is part of the search, so an empty list, written as [],
    // does not pass.
    EXPECT_NE(saved.find("\"PurchasedItems\":{\"savedItems\":[{"), std::string::npos) << saved;
}

TEST_F(ItemsSavingManagerTest, ARestartShowsExactlyWhatWasLeftWhereItWas) {
    // Sold, moved, left alone, and a delivered box that fell where it lies.
    ItemPickandPlace* table = Only("Side Table");
    ItemPickandPlace* chair = Only("Wooden Chair");
    ASSERT_TRUE(table && chair);
    table->OnSellItem();
    const Vector3 chairSpot{4, 0, -10};
    PlaceAt(*chair, chairSpot);
    Box* box = DeliveredBox(CategoryName::Furniture, 0, 0);
    ASSERT_TRUE(box);
    // The delivered box needs time to fall and come to rest. Its position is read only afterwards,
    // since that is the one the restart must bring back.
    Advance(2);
    const Vector3 boxRest = box->transform().position();
    const Vector3 plant = Only("Potted Plant")->transform().position();

    Restart();
    EXPECT_TRUE(Active("Side Table").empty()) << "a sold item stays sold";
    ItemPickandPlace* chairAgain = Only("Wooden Chair");
    ItemPickandPlace* plantAgain = Only("Potted Plant");
    // Furniture 0/0 is the single bed, and Active names a box by its content, so the delivered box
    // is found under the bed's name.
    ItemPickandPlace* boxAgain = Only("Single Bed");
    ASSERT_TRUE(chairAgain && plantAgain && boxAgain);
    ASSERT_NE(boxAgain->gameObject().GetComponent<Box>(), nullptr) << "the box is still closed";
    // A second of physics before measuring, so an item brought back inside another or above the
    // floor would have moved away by now.
    Advance(1);
    EXPECT_LT(Vector3::Distance(chairAgain->transform().position(), chairSpot), 0.05f);
    EXPECT_LT(Vector3::Distance(plantAgain->transform().position(), plant), 0.05f);
    EXPECT_LT(Vector3::Distance(boxAgain->transform().position(), boxRest), 0.05f) << "not at the origin";
    // Four starter items, less the sold table, plus the delivered box: 4 - 1 + 1 = 4.
    EXPECT_EQ(List().savedItems.size(), 4u) << "chair, plant, chips and the box; no duplicates";

    // Re-created items own the listed records: a sale takes the record out.
    for (ItemPickandPlace* item : {chairAgain, plantAgain, boxAgain}) EXPECT_TRUE(Listed(*item)) << item->itemName;
    // Holding the shared record keeps it alive through the sale, so the pointer looked up
    // afterwards is still that of the same record.
    auto record = chairAgain->itemsSavingProps;
    chairAgain->OnSellItem();
    EXPECT_FALSE(List().Contains(record.get()));
}

TEST_F(ItemsSavingManagerTest, ASavedRecordWithoutAPoseComesBackAtASpawnPointNeverAtTheOrigin) {
    // Three kinds of record: a box with no pose, a box whose pose is marked as saved, and a placed
    // item that has a pose but no positionSaved mark. The last is turned 90° about the y axis, as
    // y = w = 0.7071068 is the sine and cosine of 45°, half the angle.
    const std::string text = (R"({"savedItems": [
        {"mainCatId": 0, "subCatId": 0, "itemId": 1, "isInBox": true},
        {"mainCatId": 0, "subCatId": 0, "itemId": 2, "isInBox": true, "positionSaved": true,
         "itemPosition": {"x": 3, "y": 0.3, "z": -9}, "itemRotation": {"x": 0, "y": 0, "z": 0, "w": 1}},
        {"mainCatId": 0, "subCatId": 0, "itemId": 3, "isInBox": false, "isPlacedRight": true,
         "itemPosition": {"x": -2, "y": 0, "z": -20}, "itemRotation": {"x": 0, "y": 0.7071068, "z": 0, "w": 0.7071068}}]})");
    PlayServicesManager::instance->gameDataDict.Set("PurchasedItems", GameDataValue::Parsed(text));
    // Start has already set this flag. Without clearing it the wait below would end at once and
    // the checks would see the old floor.
    List().isDataInitialized = false;
    List().StartRoutine(List().LoadAndSpawnItems());
    for (int i = 0; i < 10 && !List().isDataInitialized; ++i) Step();
    Step();
    struct Case {
        const char* item;
        Vector3 expected;
    } cases[] = {{"Double Bed", runtime->Find("DeliveryBay/ItemSpawnPoints/S0")->transform().position()},
                 {"Queen Bed", {3, 0.3f, -9}},
                 {"King Bed", {-2, 0, -20}}};
    for (const Case& c : cases) {
        ItemPickandPlace* item = Only(c.item);
        ASSERT_TRUE(item);
        EXPECT_LT(Vector3::Distance(item->transform().position(), c.expected), 0.05f) << c.item;
        EXPECT_TRUE(Listed(*item)) << c.item;
    }
    EXPECT_NEAR(Only("King Bed")->transform().rotation().y, 0.7071068f, 1e-4f) << "and turned as it was";
}

TEST_F(ItemsSavingManagerTest, OpeningABoxListsItsItemWhereTheBoxWasOrGrantsXp) {
    Box* chairBox = DeliveredBox(CategoryName::Furniture, 1, 0);
    ASSERT_TRUE(chairBox && chairBox->TryPick());
    auto boxRecord = chairBox->itemsSavingProps;
    Step(40);
    const Vector3 openedAt = chairBox->transform().position();
    BoxManager::instance->OnPressOpenBoxPickedPanel();
    EXPECT_FALSE(List().Contains(boxRecord.get()));
    EXPECT_EQ(GameController::instance->currentPicketItem.Get(), nullptr);
    auto chairs = Active("Wooden Chair");
    ASSERT_EQ(chairs.size(), 2u) << "the starter chair and the new one";
    // The two chairs share a name and are told apart by the hierarchy: the starter chair sits
    // under a parent, the unpacked one does not.
    ItemPickandPlace* fresh = chairs[0]->gameObject().transform().parent() ? chairs[1] : chairs[0];
    EXPECT_TRUE(Listed(*fresh));
    EXPECT_FALSE(fresh->itemsSavingProps->isInBox);
    EXPECT_EQ(fresh->itemSellPrice, chairs[0]->itemSellPrice);
    // Height is left out, because the chair comes out at the level where the box was carried and
    // still has to fall.
    Vector3 dropped = fresh->transform().position() - openedAt;
    EXPECT_LT((Vector3{dropped.x, 0, dropped.z}).Magnitude(), 0.05f) << "it comes out where the box was";
    Advance(2);
    EXPECT_NEAR(fresh->transform().position().y, 0, 0.05f) << "and lies on the floor";
    // The chair has moved since it was listed, so equality shows that the record followed it down
    // to where it rests.
    EXPECT_EQ(fresh->itemsSavingProps->itemPosition, fresh->transform().position());

    const int xp = Player().playerXP;
    Box* paintBox = DeliveredBox(CategoryName::Paint, 0, 0);  // price 75
    ASSERT_TRUE(paintBox && paintBox->TryPick());
    BoxManager::instance->OnPressOpenBoxPickedPanel();
    // Half the price in whole numbers: 75 / 2 = 37.
    EXPECT_EQ(Player().playerXP, xp + 37);
    EXPECT_TRUE(Active("White Wall Paint").empty()) << "paint gives XP, not an item";
}

}  // namespace
