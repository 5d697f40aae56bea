// examples/stacked_floor.script through the real binary, on a data dir whose save holds 2,000
// items stacked as players stack them (bench/StackedSave.h): on shelves, in columns on the
// floor, and boxes piled in the yard.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../bench/StackedSave.h"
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

TEST(StackedFloorScript, EveryStackedItemStaysAtRestWhereItStoodAfterEachStart) {
    std::string dataDir = FreshDataDir("stacked-floor");
    App::SetPersistentDataPath(dataDir);
    auto stock = std::make_shared<PurchasedItemsData>();
    stock->savedItems = stacked::StackedItems(2000);
    ASSERT_EQ(stock->savedItems.size(), 2000u);
    GameDataDictionary save;
    save.Set("PurchasedItems", GameDataValue::Of(stock));
    ASSERT_TRUE(SerializationManager::Save(save.ToJson(), "AllGameData"));

    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/stacked_floor.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("stopped at line"), std::string::npos) << r.output;

    // The game's last save, after the restart and some 50 s of play: every item where it was
    // stacked, so none slid, toppled, sank through the floor or left the building and the yard.
    auto bytes = files::ReadAll(SerializationManager::FilePath("AllGameData"));
    ASSERT_TRUE(bytes);
    GameDataDictionary saved = PlayServicesManager::LoadDataToDictionary(nrbf::ReadStringRoot(*bytes).value_or(""));
    const GameDataValue* value = saved.Find("PurchasedItems");
    ASSERT_TRUE(value);
    auto list = std::make_shared<PurchasedItemsData>();
    ASSERT_TRUE(json::Read(value->node(), *list));
    ASSERT_EQ(list->savedItems.size(), stock->savedItems.size());
    int moved = 0, turned = 0;
    for (size_t i = 0; i < stock->savedItems.size(); ++i) {
        const ItemSavingProps& was = stock->savedItems[i];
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
