// examples/stocked_floor.script through the real binary, on a data dir whose save holds 720
// potted plants standing in rows on the business floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "SavedItemsFile.h"
#include "app/GameBinary.h"
#include "platform/runtime/App.h"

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
    ASSERT_TRUE(WriteSavedItems(rows));

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/stocked_floor.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;

    // The game's last save, after the restart: every plant still at its own place.
    std::optional<PurchasedItemsData> list = ReadSavedItems();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->savedItems.size(), rows.savedItems.size());
    int moved = 0;
    for (size_t i = 0; i < rows.savedItems.size(); ++i)
        if ((list->savedItems[i].itemPosition - rows.savedItems[i].itemPosition).Magnitude() > 0.02f) ++moved;
    EXPECT_EQ(moved, 0) << "plants pushed, piled or fallen from their rows";
    fs::remove_all(dataDir);
}

}  // namespace
