// examples/stocked_floor.script through the real binary, on a data dir whose save holds 720
// potted plants standing in rows on the business floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameBinary.h"
#include "core/save/ItemSavingProps.h"
#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/json/JsonReader.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Rows of plants 0.62 m apart across and 0.46 m deep (a plant is 0.6 x 0.3), on open floor.
PurchasedItemsData PlantRows() {
    PurchasedItemsData rows;
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < 30; ++column) {
            ItemSavingProps plant;
            plant.mainCatId = 1;  // Accessories: potted plant
            plant.subCatId = 1;
            plant.positionSaved = true;
            plant.itemPosition = {1 + 0.62f * static_cast<float>(column), 0, -19 + 0.46f * static_cast<float>(row)};
            rows.savedItems.push_back(plant);
        }
    return rows;
}

TEST(StockedFloorScript, EveryPlantComesBackWhereItStoodAfterEachStart) {
    std::string dataDir = FreshDataDir("stocked-floor");
    App::SetPersistentDataPath(dataDir);
    const PurchasedItemsData rows = PlantRows();
    GameDataDictionary save;
    save.Set("PurchasedItems", GameDataValue::Of(std::make_shared<PurchasedItemsData>(rows)));
    ASSERT_TRUE(SerializationManager::Save(save.ToJson(), "AllGameData"));

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/stocked_floor.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;

    // The game's last save, after the restart: every plant still at its own place.
    auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
    ASSERT_TRUE(bytes);
    GameDataDictionary saved = PlayServicesManager::LoadDataToDictionary(nrbf::ReadStringRoot(*bytes).value_or(""));
    const GameDataValue* value = saved.Find("PurchasedItems");
    ASSERT_TRUE(value);
    auto list = std::make_shared<PurchasedItemsData>();
    ASSERT_TRUE(json::Read(value->node(), *list));
    ASSERT_EQ(list->savedItems.size(), rows.savedItems.size());
    int moved = 0;
    for (size_t i = 0; i < rows.savedItems.size(); ++i)
        if ((list->savedItems[i].itemPosition - rows.savedItems[i].itemPosition).Magnitude() > 0.02f) ++moved;
    EXPECT_EQ(moved, 0) << "plants pushed, piled or fallen from their rows";
    fs::remove_all(dataDir);
}

}  // namespace
