/*
 * Checks how the game manager loads vehicles and items, looks them up, and buys and selects
 * trucks. The first tests build only the managers they need and run single loading routines over
 * small fixture folders, where list positions and indices differ on purpose. The gameplay tests
 * start the whole scene and read the save file's text to see what a selection wrote. The last
 * group starts the menu and checks the real catalogues for gaps, prices and unlock levels, because
 * lookups go by number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "CoreSceneTest.h"
#include "core/LevelManager.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/nrbf/NrbfReader.h"

using namespace engine;

namespace {

class CatalogueTest : public CoreSceneTest {
protected:
    // The managers are made in the runtime, so the base set-up has to come first. No menu start-up
    // runs here, so isDataLoaded is set by hand.
    void SetUp() override {
        CoreSceneTest::SetUp();
        GameObject* managers = runtime->CreateObject("Managers");
        store = managers->AddComponent<PlayServicesManager>();
        managers->AddComponent<PlayerDataManager>()->LoadPlayerData();
        gm = managers->AddComponent<GameManager>();
        gm->isDataLoaded = true;
    }
    // Runs one of the manager's loading routines to its end.
    void Run(Routine routine) {
        // The routine gets these five steps and no more; a fixture that took longer to load would
        // leave the checks looking at a half-filled catalogue.
        gm->StartRoutine(std::move(routine));
        Step(5);
    }
    void LoadFixtureVehicles() { Run(gm->LoadVehicleData(TestPath("core/catalogue/Vehicles"))); }
    PlayServicesManager* store = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(CatalogueTest, VehiclesLoadInFileNameOrderAndALaterIndexReplacesAnEarlierOne) {
    // The capture is opened before the load, because the warning about the damaged file is logged
    // while loading.
    LogCapture log;
    LoadFixtureVehicles();
    std::vector<std::string> names;
    for (auto& v : gm->allVehicles) names.push_back(v->vehicleName);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "06_Damaged.json"));
    // The index comes from the vehicle's own data, not from its place in the list: index 2 gives
    // Foxtrot, the sixth entry, while position 2 is Charlie. Both stay in allVehicles.
    EXPECT_EQ(gm->GetVehicle(2)->vehicleName, "Foxtrot");
    EXPECT_EQ(gm->GetVehicle(6), nullptr);
    EXPECT_EQ(gm->GetVehicleName(2), "Charlie");  // by position, not by index
    // Six vehicles loaded, so positions 0 to 5 are valid, and -1 and 6 are the nearest values on
    // either side. Each gives an empty name and an error, not a crash.
    for (int outside : {-1, 6}) {
        EXPECT_EQ(gm->GetVehicleName(outside), "");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Invalid vehicle index: " + std::to_string(outside)));
    }
}

TEST_F(CatalogueTest, ItemsAreGroupedBySubCategoryAndFoundById) {
    Run(gm->LoadItems(CategoryName::Paint, TestPath("core/catalogue/Paint")));
    const ItemCategories& paint = gm->itemCategories.at(CategoryName::Paint);
    ASSERT_TRUE(paint.IsSubCategoryAvailable(0));
    std::vector<std::string> wall;
    for (auto& item : paint.subCategories.at(0).items) wall.push_back(item->itemName);
    EXPECT_EQ(wall, (std::vector<std::string>{"Wall Orange", "Wall Cream"}));
    // The last argument is the item's id, not its position: Wall Orange comes first in the list
    // but is found under 4. An unknown id, an unknown sub-category and a category that was never
    // loaded all give null.
    EXPECT_EQ(gm->GetItem(CategoryName::Paint, 0, 4)->itemName, "Wall Orange");
    EXPECT_EQ(gm->GetItem(CategoryName::Paint, 0, 2), nullptr);
    EXPECT_EQ(gm->GetItem(CategoryName::Paint, 5, 0), nullptr);
    EXPECT_EQ(gm->GetItem(CategoryName::Gym, 0, 0), nullptr);
    // A category already loaded stays as it is.
    Run(gm->LoadItems(CategoryName::Paint, TestPath("core/catalogue/Vehicles")));
    // The second call names a different folder, so a reload would show up as a changed set of
    // sub-categories. The two that came from the Paint folder must still be there.
    EXPECT_EQ(gm->itemCategories.at(CategoryName::Paint).subCategories.size(), 2u);
}

TEST_F(CatalogueTest, PurchasesAndSelectionsNameOwnedTrucksOfTheCatalogue) {
    LoadFixtureVehicles();
    LogCapture log;
    gm->OnPurchaseTruck(1);
    gm->OnPurchaseTruck(1);
    EXPECT_TRUE(log.Contains("Truck already purchased."));
    gm->OnPurchaseTruck(6);
    gm->OnPurchaseTruck(-1);
    // Four purchase calls leave one record: the repeat of 1 is turned down as already owned, and 6
    // and -1 lie outside the six fixture vehicles.
    ASSERT_EQ(gm->purchasVehicles->TruckDynamicData.size(), 1u);
    EXPECT_EQ(gm->purchasVehicles->TruckDynamicData[0].vehicleName, "Bravo");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid vehicle index 6"));

    for (int refused : {0, 9, -1}) gm->UpdateCurrentSelectedVehicle(refused);  // not owned, not in the catalogue
    EXPECT_EQ(gm->currentSelectedTruck, -1);
    // No menu copy may exist yet; otherwise the file read below would not prove that the accepted
    // selection wrote it.
    EXPECT_FALSE(SerializationManager::HasFile("_MvehiclesData"));

    // In the menu a selection writes both menu copies.
    gm->UpdateCurrentSelectedVehicle(1);
    EXPECT_EQ(gm->currentSelectedTruck, 1);
    auto copy = SerializationManager::LoadFile<PurchasedVehiclesData>("_MvehiclesData");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->currentSelectedTruckIndex, 1);
    EXPECT_TRUE(SerializationManager::HasFile("MPlayer"));
}

TEST_F(CatalogueTest, ALoadedSelectionMustBeAnOwnedTruckOfTheCatalogue) {
    LoadFixtureVehicles();
    struct Case {
        // The owned list gives the order of the fallback. With {8, 2} and 99 selected the result
        // is 2, because 8 is owned but not among the six vehicles and is passed over. With only 8
        // owned nothing usable is left, so the result is -1. A saved -1 means that no truck is
        // selected and stays -1 even when truck 0 is owned.
        std::vector<int> owned;
        int selected, want;
    };
    // A selection that names no owned truck of the catalogue falls back to the first owned one.
    for (Case c : {Case{{0, 3}, 3, 3}, Case{{0}, 3, 0}, Case{{0, 8}, 8, 0}, Case{{8, 2}, 99, 2}, Case{{0}, INT_MIN, 0},
                   Case{{8}, 8, -1}, Case{{}, 5, -1}, Case{{}, -1, -1}, Case{{0}, -1, -1}}) {
        auto saved = std::make_shared<PurchasedVehiclesData>();
        saved->currentSelectedTruckIndex = c.selected;
        for (int index : c.owned) saved->TruckDynamicData.push_back({"T", index, true, 0});
        // Every case stores its record under the same key, so each load must pick up the new
        // record and not keep the selection of the case before.
        store->AddFileInGameData("_vehiclesData", saved);
        Run(gm->LoadVehicleTruckData());
        EXPECT_EQ(gm->currentSelectedTruck, c.want) << c.selected;
        // The record has to be corrected together with the manager's own field, or the two would
        // disagree about the truck in use.
        EXPECT_EQ(gm->purchasVehicles->currentSelectedTruckIndex, c.want) << c.selected;
    }
    // Nothing saved anywhere: no truck owned, none selected.
    store->ClearDictionary();
    Run(gm->LoadVehicleTruckData());
    EXPECT_TRUE(gm->purchasVehicles->TruckDynamicData.empty());
    EXPECT_EQ(gm->currentSelectedTruck, -1);
}

using GameplayTruckTest = CoreSceneTest;

TEST_F(GameplayTruckTest, SelectingDuringGameplayWritesTheSaveFileAtOnce) {
    StartGameplay();
    GameManager* gm = GameManager::instance;
    gm->OnPurchaseTruck(2);
    gm->UpdateCurrentSelectedVehicle(2);
    // During gameplay the selection goes into the one combined save, whose root is a single string
    // of JSON text. An unreadable root becomes an empty string, in which the search fails. The
    // menu copy must not appear.
    auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
    ASSERT_TRUE(bytes);
    EXPECT_NE(nrbf::ReadStringRoot(*bytes).value_or("").find("\"currentSelectedTruckIndex\":2"), std::string::npos);
    EXPECT_FALSE(SerializationManager::HasFile("_MvehiclesData"));
}

// A saved selection of no owned truck (99, INT_MIN) drives the first owned truck, and the
// truck's own records (its state and loadout) go on into the next save.
TEST_F(GameplayTruckTest, ASelectionOfNoOwnedTruckDrivesTheFirstOwnedOneAndKeepsItsRecords) {
    // A missing or unreadable save gives an empty text, so the searches below fail instead of
    // reading through null.
    auto savedText = [] {
        auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
        return bytes ? nrbf::ReadStringRoot(*bytes).value_or("") : "";
    };
    GameController* gc = StartGameplay();
    gc->SaveData(false);
    FinishSavePass();
    const std::string good = savedText();
    const std::string selected = "\"currentSelectedTruckIndex\":0";
    // This must stop the test when the key is absent: find would return npos, and replace throws
    // for a position past the end.
    ASSERT_NE(good.find(selected), std::string::npos) << good;
    for (const char* bad : {"99", "-2147483648"}) {
        SCOPED_TRACE(bad);
        // Each pass edits a fresh copy of the good text, so the second bad value does not build on
        // what the first pass saved.
        std::string text = good;
        text.replace(text.find(selected), selected.size(), "\"currentSelectedTruckIndex\":" + std::string(bad));
        ASSERT_TRUE(SerializationManager::Save(text, "AllGameData"));
        // A new runtime makes the managers read the edited file instead of keeping the selection
        // they hold in memory. The capture opens afterwards, so the single fallback message
        // counted below belongs to this start.
        NewRuntime();
        LogCapture log;
        gc = StartGameplay();
        EXPECT_EQ(GameManager::instance->currentSelectedTruck, 0);
        EXPECT_EQ(log.Count("the owned truck 0 is selected instead"), 1);
        EXPECT_FALSE(log.Contains("No truck was spawned"));
        gc->SaveData(false);
        FinishSavePass();
        // Saving again shows that the fallback reaches the file: the selection is 0 once more, and
        // the truck's state and loadout are still written.
        const std::string after = savedText();
        EXPECT_NE(after.find(selected), std::string::npos);
        for (const char* key : {"\"_vehicleSaveableData\":", "\"hauler100_loadout\":"})
            EXPECT_NE(after.find(key), std::string::npos) << key;
    }
}

// The authored catalogues: what the tutorial, the store panel and the garage rely on.
class AuthoredCatalogueTest : public CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        // The manager comes with the menu scene, and the catalogues are filled during its
        // start-up, so gm is taken only afterwards.
        StartMenu();
        gm = GameManager::instance;
    }
    GameManager* gm = nullptr;
};

TEST_F(AuthoredCatalogueTest, EveryCategoryHasContiguousSubCategoriesWithLayoutEntries) {
    ASSERT_EQ(gm->itemCategories.size(), static_cast<size_t>(kCategoryCount));
    ASSERT_EQ(gm->categoriesUIData.size(), static_cast<size_t>(kCategoryCount));
    for (auto& [category, items] : gm->itemCategories) {
        // The layout entry is found through the manager's own lookup, and its catName is then
        // compared, so a lookup that returned a neighbour's entry would be noticed.
        const CategoryUIData& layout = gm->categoriesUIData[gm->GetCategoryUIDataIndex(category)];
        EXPECT_EQ(layout.catName, category);
        EXPECT_EQ(items.subCategories.size(), layout.subCategoriesUIData.size()) << CategoryNameText(category);
        int expectedId = 0;
        for (auto& [id, sub] : items.subCategories) {
            // Sub-category ids must run 0, 1, 2 without a gap, and each itemID must equal the
            // item's position. Unlike in the Paint fixture, id and position can then stand for
            // each other.
            EXPECT_EQ(id, expectedId++) << CategoryNameText(category);
            EXPECT_FALSE(sub.items.empty());
            for (size_t i = 0; i < sub.items.size(); ++i) {
                EXPECT_EQ(sub.items[i]->mainCatID, category);
                EXPECT_EQ(sub.items[i]->itemID, static_cast<int>(i)) << sub.items[i]->itemName;
                EXPECT_GT(sub.items[i]->itemPrice, 0) << sub.items[i]->itemName;
                EXPECT_GE(sub.items[i]->itemquantity, 1) << sub.items[i]->itemName;
            }
        }
    }
}

TEST_F(AuthoredCatalogueTest, TheFirstTasksItemsExistFromLevelOneAndEachOfTheFirstTenLevelsUnlocksSomething) {
    struct Id {
        CategoryName category;
        int sub, item;
    };
    for (Id id : {Id{CategoryName::Paint, 0, 4}, Id{CategoryName::Paint, 1, 1}, Id{CategoryName::Paint, 2, 0},
                  Id{CategoryName::Laundary, 0, 0}, Id{CategoryName::Laundary, 2, 0}, Id{CategoryName::Products, 0, 0},
                  Id{CategoryName::Racks, 0, 0}}) {
        auto item = gm->GetItem(id.category, id.sub, id.item);
        ASSERT_TRUE(item) << CategoryNameText(id.category) << "_" << id.sub << "_" << id.item;
        EXPECT_LE(item->unlockLevel, 1) << item->itemName;
    }
    // Levels from every category go into one set, so a level passes when any single item unlocks
    // there. A level from 1 to 10 that is missing from the set is reported by its number.
    std::set<int> unlockLevels;
    for (auto& [category, items] : gm->itemCategories)
        for (auto& [id, sub] : items.subCategories)
            for (auto& item : sub.items) unlockLevels.insert(item->unlockLevel);
    for (int level = 1; level <= 10; ++level) EXPECT_TRUE(unlockLevels.contains(level)) << level;
}

TEST_F(AuthoredCatalogueTest, TrucksAreIndexedWithoutGapsAndTheLevelTableReachesPastItsLastLevel) {
    ASSERT_GE(gm->allVehicles.size(), 3u);
    for (size_t i = 0; i < gm->allVehicles.size(); ++i)
        EXPECT_EQ(gm->allVehicles[i]->vehicleIndex, static_cast<int>(i));

    // The level table is read from the gameplay scene's manager, so that scene has to be started
    // first.
    StartGameplay();
    const auto& table = LevelManager::Instance->levels;
    ASSERT_GE(table.size(), 12u);
    for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i].level, static_cast<int>(i) + 1);
    // The first and last rows are left out of the reward check. With 12 rows, i runs from 1 to 10,
    // which covers levels 2 to 11.
    for (size_t i = 1; i + 1 < table.size(); ++i) EXPECT_GT(table[i].cashReward, 0) << "level " << i + 1;
}

}  // namespace
