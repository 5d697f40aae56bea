/*
 * Follows a truck's loadout between the garage's menu copy, stored under "M" plus the truck's key,
 * the save file and the running truck. The scene tests plant a loadout in one or both stores, call
 * NewRuntime and StartGameplay, and look at which one the truck or the store ends up with. A
 * readable menu copy is applied at creation, and the file is used when the copy is damaged.
 * Different red values tell the sources apart.
 */
#include <gtest/gtest.h>

#include "core/save/PlayServicesManager.h"
#include "core/save/SerializationManager.h"
#include "platform/vehicle/VehicleLoadout.h"
#include "vehicles/DrivingFixture.h"
#include "vehicles/VehicleLoadoutStore.h"

using engine::vehicle::VehicleLoadout;

TEST(LoadoutKeys, AreCheckedBeforeTheyNameAFile) {
    struct Case {
        std::vector<std::string> keys;
        bool ok;
        const char* why;
    };
    const Case cases[] = {
        {{"hauler100_loadout", "atlas-560"}, true, "letters, digits, _ and -"},
        {{"a", ""}, false, "an empty key"},
        {{"a", "a"}, false, "two trucks on one key"},
        {{"../evil"}, false, "a path out of the save folder"},
        {{"with space"}, false, "a space"},
        {{"Player"}, false, "the player record's key"},
        {{"_vehicleSaveableData"}, false, "the vehicle record's key"},
        {{"AllGameData"}, false, "the save file's own name"},
    };
    // CheckLoadoutKeys returns the complaint as text, so an empty string means the whole list is
    // accepted. One bad key refuses the list, as {"a", ""} shows.
    for (const Case& c : cases) EXPECT_EQ(VehicleLoadoutStore::CheckLoadoutKeys(c.keys).empty(), c.ok) << c.why;
}

class LoadoutTest : public DrivingFixture {
protected:
    VehicleLoadoutStore& store() { return *car->gameObject().GetComponent<VehicleLoadoutStore>(); }
    // The red value works as a marker for where a loadout came from; each test picks its own.
    static VehicleLoadout Painted(float red) {
        VehicleLoadout l;
        l.paint = {red, 0, 0, 1};
        l.wheels = 3;
        return l;
    }
};

TEST_F(LoadoutTest, TheTemplatesKeysAreUniqueAndSafe) {
    auto keys = VehicleController::TemplateLoadoutKeys();
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(VehicleLoadoutStore::CheckLoadoutKeys(keys), "");
    // Ties the template list to the running truck: key 0 must be the one its store saves under, or
    // the check above would cover keys that are not in use.
    EXPECT_EQ(keys[0], store().saveFileName);
}

TEST_F(LoadoutTest, TheMenuCopyIsReadAtCreationAndGoesOnlyAfterAPassWroteItToTheFile) {
    // The garage of the menu scene left a copy; the next gameplay run starts.
    const std::string key = store().saveFileName;
    // Planted before the new runtime because the copy is read while the truck is created. The key
    // is held as a string of its own, as the store it came from belongs to the old runtime.
    SerializationManager::Save(engine::vehicle::LoadoutToJson(Painted(0.7f)), "M" + key);
    NewRuntime();
    StartGameplay();
    auto* customizer = car->gameObject().GetComponent<engine::vehicle::VehicleCustomizer>();
    EXPECT_FLOAT_EQ(customizer->current.paint.r, 0.7f);
    EXPECT_EQ(customizer->applied.front(), "paint");
    EXPECT_TRUE(SerializationManager::HasFile("M" + key)) << "binding keeps it";

    // The copy goes only on a pass after the one that wrote it. Were it deleted in the same pass,
    // a write that failed would lose the paint from both places.
    GameController::instance->SaveData(false);
    EXPECT_TRUE(SerializationManager::HasFile("M" + key)) << "the pass that writes it into the file";
    Advance(3);
    GameController::instance->SaveData(false);
    EXPECT_FALSE(SerializationManager::HasFile("M" + key)) << "a later pass: the file has it";
    auto saved = PlayServicesManager::instance->FetchData<VehicleLoadout>(key);
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->paint.r, 0.7f);
}

TEST_F(LoadoutTest, TheLoadoutsOfTrucksNotDrivenSurviveEverySavePass) {
    const std::string other = VehicleController::TemplateLoadoutKeys()[2];
    // A save file from a run that drove truck 2.
    PlayServicesManager::instance->AddTextInGameData(other, engine::vehicle::LoadoutToJson(Painted(0.3f)));
    // The loadout must be in the file before the runtime is replaced, since the next run has only
    // the stored data to start from.
    ASSERT_TRUE(PlayServicesManager::instance->SaveAllData(true));
    NewRuntime();  // the next run drives truck 0 again
    StartGameplay();
    // Truck 0 is driven and saved twice. A pass that rebuilt the file from the driven truck alone
    // would drop truck 2's entry here.
    for (int pass = 0; pass < 2; ++pass) {
        GameController::instance->SaveData(false);
        Advance(3);
    }
    // Starts once more so that the entry is looked up in a run loaded after those passes, not in
    // the one that made them.
    NewRuntime();
    StartGameplay();
    auto kept = PlayServicesManager::instance->FetchData<VehicleLoadout>(other);
    ASSERT_TRUE(kept) << "truck 2's loadout went with a pass of a run that did not drive it";
    EXPECT_FLOAT_EQ(kept->paint.r, 0.3f);
}

TEST_F(LoadoutTest, ADamagedMenuCopyFallsBackToTheSaveFile) {
    const std::string key = store().saveFileName;
    PlayServicesManager::instance->AddTextInGameData(key, engine::vehicle::LoadoutToJson(Painted(0.5f)));
    ASSERT_TRUE(PlayServicesManager::instance->SaveAllData(true));
    // Both sources now exist, but the copy cannot be parsed, so a red of 0.5 can only have come
    // from the save file.
    SerializationManager::Save(std::string("{not json"), "M" + key);
    NewRuntime();
    StartGameplay();
    EXPECT_FLOAT_EQ(store().loadout->paint.r, 0.5f);
}
