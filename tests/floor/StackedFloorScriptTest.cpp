// examples/stacked_floor.script through the real binary, on a data dir whose save holds 2,000
// items stacked as players stack them (bench/StackedSave.h): on shelves, in columns on the
// floor, and boxes piled in the yard.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../bench/StackedSave.h"
#include "app/GameBinary.h"
#include "core/save/SavedItemsFile.h"
#include "platform/runtime/App.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

TEST(StackedFloorScript, EveryStackedItemStaysAtRestWhereItStoodAfterEachStart) {
    std::string dataDir = FreshDataDir("stacked-floor");
    App::SetPersistentDataPath(dataDir);
    PurchasedItemsData stock;
    stock.savedItems = stacked::StackedItems(2000);
    ASSERT_EQ(stock.savedItems.size(), 2000u);
    ASSERT_TRUE(WriteSavedItems(stock));

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/stacked_floor.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;

    // The game's last save, after the restart and some 50 s of play: every item where it was
    // stacked, so none slid, toppled, sank through the floor or left the building and the yard.
    std::optional<PurchasedItemsData> list = ReadSavedItems();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->savedItems.size(), stock.savedItems.size());
    int moved = 0, turned = 0;
    for (size_t i = 0; i < stock.savedItems.size(); ++i) {
        const ItemSavingProps& was = stock.savedItems[i];
        const ItemSavingProps& is = list->savedItems[i];
        EXPECT_EQ(is.isInBox, was.isInBox) << "item " << i;
        if ((is.itemPosition - was.itemPosition).Magnitude() > 0.02f) ++moved;
        if (Angle(is.itemRotation, was.itemRotation) > 2) ++turned;
    }
    EXPECT_EQ(moved, 0) << "items slid, fell or sank from their stacks";
    EXPECT_EQ(turned, 0) << "items tipped over";
    fs::remove_all(dataDir);
}

}  // namespace
