// Delivery orders, truck visits in both unloading modes and the reload paths, in the real
// gameplay scene on the simulated clock.
#include <gtest/gtest.h>

#include "floor/delivery/RunUntil.h"

#include "core/CoreSceneTest.h"
#include "core/save/PlayServicesManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/ItemsSavingManager.h"
#include "floor/delivery/DeliveryTruck.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "floor/delivery/TruckDriver.h"
#include "platform/physics/BoxCollider.h"
#include "ui/UIController.h"
#include "ui/panels/DeliveryTruckUIManager.h"

namespace {

// Runs the delivery flow in the loaded gameplay scene: an order is split into loads in the truck
// record, a countdown brings a truck, and its boxes are picked up by hand or carried off by the
// driver before it leaves. Tests call the manager directly, then let simulated time pass until a
// condition holds or its time limit runs out. The manager, the saved items and the player are
// reached through singletons, so the start-up loaders must have finished before a test body
// touches them. The reload tests put a record into the game data and run the loader again.
class DeliveryTest : public CoreSceneTest {
protected:
    // withServices is set first, so that the base set-up already sees it.
    void SetUp() override {
        withServices = true;
        CoreSceneTest::SetUp();
        StartDelivery();
    }
    // A fatal assertion leaves only this helper, but during SetUp it also keeps the test body from
    // running, so the bodies can use the singletons without checking them.
    void StartDelivery() {
        StartGameplay();
        ASSERT_TRUE(ItemsSavingManager::instance && DeliveryTruckManager::instance && BoxManager::instance);
        // The gameplay start-up runs both loaders.
        for (int i = 0; i < 20 && !(Manager().isDataInitialized && ItemsSavingManager::instance->isDataInitialized);
             ++i)
            Step();
        // The wait gives up after 20 steps, so a loader that never finishes fails here instead of
        // hanging the test.
        ASSERT_TRUE(Manager().isDataInitialized);
    }
    static DeliveryTruckManager& Manager() { return *DeliveryTruckManager::instance; }
    static std::shared_ptr<ItemData> Item(CategoryName cat, int sub, int id) {
        return GameManager::instance->GetItem(cat, sub, id);
    }
    static std::shared_ptr<ItemData> Bed() { return Item(CategoryName::Furniture, 0, 3); }
    template <class F>
    bool RunUntil(F cond, double seconds) {
        // The leading :: selects the free template; the plain name would find this member, which
        // takes only two arguments.
        return ::RunUntil([this](double t) { Advance(t); }, cond, seconds);
    }
    // Null while no truck is out, so wait conditions test the pointer before reading its state.
    DeliveryTruck* Truck() { return Manager().currentActiveTruck.Get(); }
    void Order(int beds) {
        // PlaceDelivery empties the list it is handed, so the order has to be a named variable.
        std::vector<BoxDataToSpawn> order{{Bed(), beds}};
        Manager().PlaceDelivery(order);
    }
    // Gives one number per load still in the record, in list order: after the first of {2, 1} is
    // removed, the result is {1}.
    static std::vector<int> LoadSizes() {
        std::vector<int> sizes;
        for (auto& load : Manager().truckData->placedDeliveries)
            sizes.push_back(static_cast<int>(load.deliveryItems.size()));
        return sizes;
    }
};

TEST_F(DeliveryTest, OrdersSplitIntoLoadsOfTheActiveTrucksCapacity) {
    ASSERT_TRUE(Bed());
    auto lamp = Item(CategoryName::Accessories, 0, 0);
    ASSERT_TRUE(lamp);
    struct Case {
        int capacity;
        std::vector<BoxDataToSpawn> order;
        std::vector<int> sizes;
    };
    // Seven beds at capacity 3 fill two loads and leave 1. Two beds and two lamps share loads,
    // giving 3 and 1. A null item and counts of 0 or -2 add nothing, so only the single bed
    // remains. Capacity 0 counts as 1, so two beds make two loads.
    std::vector<Case> cases = {
        {3, {{Bed(), 7}}, {3, 3, 1}},
        {3, {{Bed(), 2}, {lamp, 2}}, {3, 1}},
        {3, {{nullptr, 4}, {Bed(), 0}, {lamp, -2}, {Bed(), 1}}, {1}},
        {3, {}, {}},
        {0, {{Bed(), 2}}, {1, 1}},
    };
    for (auto& c : cases) {
        // Loads add up in the record, so without this LoadSizes would also count those of the
        // previous case.
        Manager().truckData->placedDeliveries.clear();
        Manager().activeTruckData.deliveryTruckCapacity = c.capacity;
        Manager().PlaceDelivery(c.order);
        EXPECT_TRUE(c.order.empty());
        EXPECT_EQ(LoadSizes(), c.sizes) << "capacity " << c.capacity;
    }
    // Lines fill in order: [bed, bed, lamp] then [lamp].
    Manager().truckData->placedDeliveries.clear();
    std::vector<BoxDataToSpawn> order{{Bed(), 2}, {lamp, 2}};
    Manager().activeTruckData.deliveryTruckCapacity = 3;
    Manager().PlaceDelivery(order);
    // This refers into the first load, so the list must not be cleared or refilled while it is in
    // use.
    auto& first = Manager().truckData->placedDeliveries[0].deliveryItems;
    EXPECT_EQ(first[2].catId, static_cast<int>(CategoryName::Accessories));
    EXPECT_EQ(Manager().truckData->placedDeliveries[1].deliveryItems[0].catId,
              static_cast<int>(CategoryName::Accessories));
}

TEST_F(DeliveryTest, CountdownLengthAndSkipPriceFollowTheVisitsSoFar) {
    int base = DeliveryTruckUIManager::instance->BlitzAmountForSkip;
    auto& m = Manager();
    m.truckData->deliveryCount = 0;
    m.EnableTruckDeliveryTimer(m.activeTruckData);
    EXPECT_EQ(m.deliveryTruckSpawnTime, 25);
    EXPECT_EQ(m.deliveryTruckBlitzCount, 0);
    m.truckData->deliveryCount = 2;
    m.EnableTruckDeliveryTimer(m.activeTruckData);
    EXPECT_EQ(m.deliveryTruckSpawnTime, 15);
    EXPECT_EQ(m.deliveryTruckBlitzCount, base);
    // From the third visit on the length is only known as a range, 45 to 180 s, so it is sampled
    // many times.
    for (int i = 0; i < 30; ++i) {
        m.truckData->deliveryCount = 3;
        m.EnableTruckDeliveryTimer(m.activeTruckData);
        EXPECT_GE(m.deliveryTruckSpawnTime, 45);
        EXPECT_LE(m.deliveryTruckSpawnTime, 180);
    }
    // The points from 89 to 180 s fit whole 30 s steps less one: 179.9 holds five steps and costs
    // 4, while 180 holds six and costs 5. At 5 s the price stays at one base amount, and 400 s
    // gives 7, so the pattern does not run on past 180.
    std::vector<std::pair<float, int>> prices = {{180, 5}, {179.9f, 4}, {120, 3}, {90, 2}, {89, 1}, {5, 1}, {400, 7}};
    for (auto [seconds, times] : prices) EXPECT_EQ(m.GetBlitzCount(seconds), base * times) << seconds;
}

TEST_F(DeliveryTest, BlitzSkipChargesTheCurrentPriceAndSpeedsTheTruck) {
    auto& m = Manager();
    // With no visits made the skip price is 0, and only a negative balance could fall short of it.
    m.truckData->deliveryCount = 1;
    Order(1);
    // Read after the order, because starting the countdown sets the price. One short must be
    // refused, and the exact price must be enough.
    Player().playerBlitz = m.deliveryTruckBlitzCount - 1;
    m.OnBlitzBtnPressed(0);
    EXPECT_FALSE(m.truckData->placedDeliveries[0].fastDelivery);
    Player().playerBlitz = m.deliveryTruckBlitzCount;
    m.OnBlitzBtnPressed(0);
    EXPECT_EQ(Player().playerBlitz, 0);
    EXPECT_TRUE(m.truckData->placedDeliveries[0].fastDelivery);
    // Two steps instead of the usual wait: a paid skip ends the countdown at once.
    Step(2);
    ASSERT_TRUE(Truck());
    EXPECT_EQ(Truck()->speedMultiplier, 5);
    EXPECT_EQ(DeliveryTruckUIManager::instance->nextDeliveryTimer->text, "Truck Arriving!");
}

TEST_F(DeliveryTest, ALateVideoRewardNeverSkipsAnotherCountdown) {
    auto& m = Manager();
    Order(1);
    m.OnRVBtnPressed();
    // The truck arrives before the reward comes back.
    ASSERT_TRUE(RunUntil([&] { return !m.isDeliveryTruckInQueue && m.isRouteOccupied; }, 60));
    // Nothing is counting down now, so the reward must change neither the truck on its way nor a
    // recorded load.
    m.OnAdSuccess("late");
    EXPECT_EQ(Truck()->speedMultiplier, 1);
    // An automatic visit takes its load off the list on arrival, so the list may be empty here and
    // index 0 must not be read then.
    EXPECT_FALSE(m.truckData->placedDeliveries.empty() ? false : m.truckData->placedDeliveries[0].fastDelivery);
}

TEST_F(DeliveryTest, HandUnloadingVisitFromOrderToDeparture) {
    auto& m = Manager();
    m.SetDeliveryType(false);
    Order(2);
    ASSERT_EQ(LoadSizes(), std::vector<int>{2});
    // 25 s countdown, spawned 10 s before it ends.
    Advance(14.8);
    // The spawn is due at 25 - 10 = 15 s. No truck at 14.8 s and one within the next second pins
    // it down from both sides.
    EXPECT_FALSE(Truck());
    ASSERT_TRUE(RunUntil([&] { return Truck() != nullptr; }, 1));
    DeliveryTruck* truck = Truck();
    // The boxes may appear some frames after the truck, so their number is awaited before the list
    // is indexed.
    ASSERT_TRUE(RunUntil([&] { return truck->deliveryTruckBoxes.size() == 2; }, 2));
    Box* first = truck->deliveryTruckBoxes[0]->GetComponent<Box>();
    EXPECT_EQ(first->boxCurrentStatus, Box::BoxDeliveryStatus::InTransit);
    EXPECT_FALSE(first->TryPick());
    EXPECT_EQ(UIController::instance->instructionShown, "Box Is In Transit");

    ASSERT_TRUE(RunUntil([&] { return truck->truckState == DeliveryTruck::DeliveryTruckStates::startDelivery; }, 30));
    // In hand mode the load stays recorded, marked as reached, until its boxes are taken; a reload
    // can then put the truck straight back at the bay.
    EXPECT_TRUE(m.truckData->placedDeliveries[0].deliveryReached);
    EXPECT_FALSE(m.isDeliveryTruckInQueue);
    size_t savedBefore = ItemsSavingManager::instance->savedItems.size();
    // Walks a copy of the list, so a pick that changes the truck's own list cannot upset the loop.
    for (auto handle : std::vector(truck->deliveryTruckBoxes)) {
        Box* box = handle->GetComponent<Box>();
        EXPECT_EQ(box->boxCurrentStatus, Box::BoxDeliveryStatus::AwaitingPickup);
        ASSERT_TRUE(box->TryPick());
        EXPECT_EQ(box->boxCurrentStatus, Box::BoxDeliveryStatus::Delivered);
        // Clears the held item, so that the next pick starts with nothing in hand.
        GameController::instance->UpdateCurrentPickedItem(nullptr);
    }
    EXPECT_EQ(ItemsSavingManager::instance->savedItems.size(), savedBefore + 2);
    ASSERT_TRUE(RunUntil([&] { return truck->truckState == DeliveryTruck::DeliveryTruckStates::MovingOut; }, 5));
    // The visit is settled when the truck starts to leave, not when it is gone: the load is
    // removed, the visit counted and the route freed.
    EXPECT_TRUE(m.truckData->placedDeliveries.empty());
    EXPECT_EQ(m.truckData->deliveryCount, 1);
    EXPECT_FALSE(m.isRouteOccupied);
    // The handle turns false once the truck is destroyed, whereas the raw pointer would dangle.
    engine::Handle<DeliveryTruck> gone(truck);
    ASSERT_TRUE(RunUntil([&] { return !gone; }, 30));
}

TEST_F(DeliveryTest, HandUnloadingWaitsForThePlayerToStepOutOrVanish) {
    auto& m = Manager();
    m.SetDeliveryType(false);
    Order(1);
    ASSERT_TRUE(RunUntil([&] { return Truck() && Truck()->startUnloading; }, 60));
    DeliveryTruck* truck = Truck();
    auto* player = runtime->CreateObject("Walker");
    player->tag = "Player";
    auto* collider = player->AddComponent<engine::physics::BoxCollider>();
    // Called directly in place of a physics contact; the collider's object carries the Player tag.
    truck->OnTriggerEnter(collider);
    Box* box = truck->deliveryTruckBoxes[0]->GetComponent<Box>();
    // With the only box taken, the player inside the trigger is all that still holds the truck, as
    // the two seconds below show.
    ASSERT_TRUE(box->TryPick());
    Advance(2);
    EXPECT_TRUE(truck->startUnloading);
    // The player object goes away without an exit event: the visit still ends.
    player->SetActive(false);
    ASSERT_TRUE(RunUntil([&] { return truck->truckState == DeliveryTruck::DeliveryTruckStates::MovingOut; }, 5));
}

TEST_F(DeliveryTest, DriverUnloadsAutomaticallyAndTheNextLoadFollows) {
    auto& m = Manager();
    // Captures from before the order, so the check at the end covers the driver's whole visit.
    engine::LogCapture log;
    m.SetDeliveryType(true);
    // Must come before the order, since loads are cut to size when placed: three beds at capacity
    // 2 give 2 and 1.
    m.activeTruckData.deliveryTruckCapacity = 2;
    Order(3);
    ASSERT_EQ(LoadSizes(), (std::vector<int>{2, 1}));
    ASSERT_TRUE(RunUntil(
        [&] { return Truck() && Truck()->truckState == DeliveryTruck::DeliveryTruckStates::startDelivery; }, 60));
    DeliveryTruck* truck = Truck();
    EXPECT_EQ(LoadSizes(), std::vector<int>{1});  // removed on arrival
    ASSERT_TRUE(truck->driver);
    EXPECT_TRUE(truck->driver->gameObject().activeSelf());
    // The handles are copied so that the boxes can still be examined after the driver has taken
    // them off the truck.
    auto boxes = truck->deliveryTruckBoxes;
    ASSERT_EQ(boxes.size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return truck->truckState == DeliveryTruck::DeliveryTruckStates::MovingOut; }, 90));
    for (auto& b : boxes) EXPECT_EQ(b->GetComponent<Box>()->boxCurrentStatus, Box::BoxDeliveryStatus::Delivered);
    EXPECT_EQ(m.truckData->deliveryCount, 1);
    engine::Handle<DeliveryTruck> gone(truck);
    ASSERT_TRUE(RunUntil([&] { return !gone; }, 30));
    EXPECT_TRUE(m.isDeliveryTruckInQueue);  // the second load counts down
    EXPECT_FALSE(log.Contains("could not reach")) << "the driver walks on the bay's navigation mesh";
}

TEST_F(DeliveryTest, AReloadResumesTheQueueAndMapsUnknownTrucks) {
    auto& m = Manager();
    auto record = std::make_shared<DeliveryTruckSaveableData>();
    // Neither 42 nor the load's 7 is a known truck, and both must come back as 0.
    record->activeTruckId = 42;
    PlacedDelivery reached;
    reached.deliveryTruckId = 7;
    reached.deliveryReached = true;
    reached.autoUnloadingDelivery = false;
    reached.deliveryItems.emplace_back(0, 0, 3, 1);
    record->placedDeliveries.push_back(reached);
    // The record has to be in the game data before the manager is initialized again, which is when
    // it is read.
    PlayServicesManager::instance->AddFileInGameData("_TruckData", record);
    engine::LogCapture log;
    m.InitializeDeliveryTruckManager();
    Step(3);
    EXPECT_TRUE(log.Contains("unknown trucks"));
    EXPECT_EQ(m.truckData->activeTruckId, 0);
    EXPECT_EQ(m.truckData->placedDeliveries[0].deliveryTruckId, 0);
    ASSERT_TRUE(Truck());  // at the bay without a countdown
    EXPECT_FALSE(m.isDeliveryTruckInQueue);
    // Five seconds is well under the shortest countdown, so the visit must resume at unloading.
    ASSERT_TRUE(RunUntil([&] { return Truck() && Truck()->startUnloading; }, 5));
}

TEST_F(DeliveryTest, ASavedRecordOutOfRangeIsBroughtBackAndTheCountdownRuns) {
    auto& m = Manager();
    auto record = std::make_shared<DeliveryTruckSaveableData>();
    record->deliveryCount = -4;
    PlacedDelivery waiting;
    waiting.remainingDeliveryTime = 3.4e38f;  // adding a frame to it changes nothing
    waiting.deliveryItems.emplace_back(0, 0, 3, 1);
    record->placedDeliveries.push_back(waiting);
    PlayServicesManager::instance->AddFileInGameData("_TruckData", record);
    engine::LogCapture log;
    m.InitializeDeliveryTruckManager();
    Step(3);
    EXPECT_EQ(m.truckData->deliveryCount, 0);
    // The remaining time is capped at 3600 s, one hour.
    EXPECT_EQ(m.truckData->placedDeliveries[0].remainingDeliveryTime, 3600);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Loaded _TruckData.deliveryCount was -4"));
    EXPECT_TRUE(m.isDeliveryTruckInQueue);
    // Even the capped hour is not waited out: the count brought back to 0 selects the 25 s
    // countdown, so 60 s is ample.
    EXPECT_TRUE(RunUntil([&] { return Truck() != nullptr; }, 60)) << "the first countdown is 25 s";
}

TEST_F(DeliveryTest, OpeningGivesXpForSomeGoodsAndTheItemForOthers) {
    struct Case {
        CategoryName cat;
        int sub;
        bool xp;
    };
    // The category alone does not decide: Cafe gives XP for sub-category 0 but not for 2, and Gym
    // for 0 but not for 1.
    std::vector<Case> cases = {{CategoryName::Paint, 3, true},     {CategoryName::Pool, 1, true},
                               {CategoryName::Cafe, 0, true},      {CategoryName::Cafe, 2, false},
                               {CategoryName::Gym, 0, true},       {CategoryName::Gym, 1, false},
                               {CategoryName::Furniture, 0, false}};
    for (auto& c : cases) {
        ItemData item;
        item.mainCatID = c.cat;
        item.subCatID = c.sub;
        EXPECT_EQ(Box::GivesXpWhenOpened(item), c.xp) << static_cast<int>(c.cat) << "/" << c.sub;
    }
}

TEST_F(DeliveryTest, ABadSavedItemRecordIsKeptAndTheOthersLoad) {
    const std::string text = (
        R"({"savedItems": [{"mainCatId": 0, "subCatId": 0, "itemId": 3, "isInBox": true},
                           {"mainCatId": "broken"},
                           {"mainCatId": 0, "subCatId": 0, "itemId": 3, "isInBox": true}]})");
    PlayServicesManager::instance->gameDataDict.Set("PurchasedItems", GameDataValue::Parsed(text));
    auto* items = ItemsSavingManager::instance;
    // The start-up load already set this flag; left set, the wait below would end before the new
    // load had run.
    items->isDataInitialized = false;
    items->StartRoutine(items->LoadAndSpawnItems());
    ASSERT_TRUE(RunUntil([&] { return items->isDataInitialized; }, 1));
    EXPECT_EQ(items->savedItems.size(), 2u);
    // The unreadable record is not among savedItems, yet saving must write it back, or the
    // player's data would be lost.
    items->SaveGameData(false);
    std::string json = PlayServicesManager::instance->gameDataDict.ToJson();
    EXPECT_NE(json.find("\"broken\""), std::string::npos);
}

// A catalogue whose ids disagree with their positions is mended to the positions, which the tab
// and the loads index by.
class TruckCatalogueTest : public HeadlessFixture {};

TEST_F(TruckCatalogueTest, IdsAreMadeEqualToPositionsWhenLoaded) {
    engine::GameObject* go = runtime->CreateObject("Trucks");
    // Kept inactive until the folder is set, because activation is what loads the catalogue.
    go->SetActive(false);
    auto* manager = go->AddComponent<DeliveryTruckManager>();
    manager->truckCatalogueFolder = std::string(MOTEL_TESTS_DIR) + "/floor/delivery/duplicate_trucks";
    engine::LogCapture log;
    go->SetActive(true);
    ASSERT_EQ(manager->availabeDeliveryTruck.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager->availabeDeliveryTruck[i].deliveryTruckId, i);
    // The second entry repeats id 0; it is renumbered to its position, 1, with a warning instead
    // of being dropped.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "entry 1 has the id 0"));
    EXPECT_EQ(manager->GetDeliveryTruckByIndex(2)->truckname, "Third");
}

}  // namespace
