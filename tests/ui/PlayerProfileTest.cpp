/*
 * Drives the menu's create and edit profile panels with simulated typing and clicks. Results are
 * compared across the live player record, the visible labels and sprites, and the saved "MPlayer"
 * file, since a change has to reach all three. The fixture starts the menu for each test, so the
 * editing test first creates a profile through the same panel a player would use. The city and
 * picker tests call the profile manager directly, because out-of-range numbers can't be entered by
 * clicking.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreSceneTest.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/SerializationManager.h"
#include "platform/ui/UiInput.h"
#include "ui/PlayerProfileManager.h"

using namespace engine;

namespace {

// A new player's menu: the creation panel is open.
class PlayerProfileTest : public CoreSceneTest {
protected:
    // The manager is fetched after StartMenu because the singleton is expected to exist only once
    // the menu is up; the assertion stops a test before it uses a null pointer.
    void SetUp() override {
        CoreSceneTest::SetUp();
        StartMenu();
        profiles = PlayerProfileManager::instance;
        ASSERT_NE(profiles, nullptr);
    }
    // A path that doesn't exist counts as not shown, and so does an active object under an
    // inactive parent. A mistyped path therefore satisfies EXPECT_FALSE, so pair a hidden check
    // with a shown check of the same path where possible.
    bool Shown(const std::string& path) const {
        GameObject* go = runtime->Find("MenuCanvas/" + path);
        return go && go->activeInHierarchy();
    }
    // The path must name an existing object that has a ui::Image, because both lookups are
    // dereferenced directly.
    std::string Sprite(const std::string& path) const {
        return runtime->Find("MenuCanvas/" + path)->GetComponent<ui::Image>()->sprite;
    }
    // Returns the live record by reference, so a test sees what the panels wrote and can also
    // plant damaged values in it.
    PlayerData& Player() const { return *PlayerDataManager::instance->playerData; }
    PlayerProfileManager* profiles = nullptr;
};

TEST_F(PlayerProfileTest, EmptyFieldsAreRefusedAndAWholeProfileIsWrittenAndOpensTheGarage) {
    ASSERT_TRUE(Shown("CreateProfilePanel"));
    EXPECT_FALSE(Shown("MainMenuPanel/PlayButton"));
    ui::UiInput hands(*runtime);
    struct Case {
        const char* name;
        const char* company;
    };
    // The three cases cover both fields empty, the company missing and the name missing. Typing ""
    // in the third case has to clear the "Ana" left by the second, or the form would count as
    // complete.
    for (const Case& c : {Case{"", ""}, Case{"Ana", ""}, Case{"", "Ana Haulage"}}) {
        ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/NameField", c.name).ok());
        ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/CompanyField", c.company).ok());
        ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/CreateButton").ok());
        EXPECT_EQ(hands.ReadText("MenuCanvas/InstructionText").value_or(""), "All fields are required.");
        EXPECT_TRUE(Shown("CreateProfilePanel"));
        EXPECT_FALSE(Player().isProfileCreated);
        // This is the name the record holds before creation. Finding it after the second case
        // shows that a refused form doesn't write the one field that was filled in.
        EXPECT_EQ(Player().playerName, "Enter Name");
    }
    // One hide timer: a second line 2 s after the first still shows for its full 3 s.
    Advance(2);
    // Counted from the last refused click, this one comes at about 2 s. At 4 s the text must still
    // show, though a timer left over from the earlier click would have hidden it at 3 s; at 5.5 s
    // the new timer has run out as well.
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/CreateButton").ok());
    Advance(2);
    EXPECT_TRUE(Shown("InstructionText"));
    Advance(1.5);
    EXPECT_FALSE(Shown("InstructionText"));

    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/Avatars/Avatar 3").ok());
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/Logos/Company Logo 2").ok());
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/Prague").ok());
    // The previews follow the clicks at once, before anything is saved. The number in the cell's
    // name, the picked index and the number in the sprite's file name all agree: Avatar 3, index
    // 3, Avatar3.png.
    EXPECT_EQ(Sprite("CreateProfilePanel/AvatarPreview"), "sprites/profile/Avatar3.png");
    EXPECT_EQ(Sprite("CreateProfilePanel/LogoPreview"), "sprites/profile/Logo2.png");
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/NameField", "Ana").ok());
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/CompanyField", "Ana Haulage").ok());
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/CreateButton").ok());
    EXPECT_TRUE(Player().isProfileCreated);
    EXPECT_EQ(Player().playerName, "Ana");
    EXPECT_EQ(Player().companyName, "Ana Haulage");
    EXPECT_EQ(Player().avatarIndex, 3);
    EXPECT_EQ(Player().companyLogoIndex, 2);
    // One click on a city fills two fields with the same number: Prague is 4 both as the country
    // id and as the selected city.
    EXPECT_EQ(Player().playerCountryId, 4);
    EXPECT_EQ(Player().currentCitySelectedId, 4);
    EXPECT_TRUE(SerializationManager::HasFile("MPlayer"));  // written at once
    EXPECT_FALSE(Shown("CreateProfilePanel"));
    EXPECT_TRUE(Shown("VehicleSelectionPanel"));
    EXPECT_EQ(ui::UiInput(*runtime).ReadText("MenuCanvas/MainMenuPanel/UserName").value_or(""), "Ana");
    EXPECT_EQ(Sprite("MainMenuPanel/Avatar"), "sprites/profile/Avatar3.png");
}

// City ids start at 1, not 0: Frankfurt is lit from the start, 3 is Nuremberg and 8 is Tremola.
// The steps share one manager, so each check depends on the selection before it.
TEST_F(PlayerProfileTest, TheCityHighlightMovesAndOnlyARealCityIsTaken) {
    auto lit = [&](const char* city) { return Shown(std::string("CreateProfilePanel/") + city + "/Highlight"); };
    EXPECT_TRUE(lit("Frankfurt"));
    profiles->OnSelectCity(3);
    EXPECT_FALSE(lit("Frankfurt"));
    EXPECT_TRUE(lit("Nuremberg"));
    profiles->OnSelectCity(42);  // beyond the highlights: the old one off, none on
    EXPECT_FALSE(lit("Nuremberg"));
    // A valid choice must still light up after 42 left no highlight on.
    profiles->OnSelectCity(8);
    EXPECT_TRUE(lit("Tremola"));
    // An invalid id becomes 1 instead of the nearest valid id, so 9 gives 1 and not 8.
    for (int bad : {-1, 0, 9, 42}) EXPECT_EQ(PlayerProfileManager::ValidCity(bad), 1) << bad;
    for (int city = 1; city <= 8; ++city) EXPECT_EQ(PlayerProfileManager::ValidCity(city), city);
}

TEST_F(PlayerProfileTest, PickersHoldOneCellPerPictureAndSavedIndexesOutOfRangeFallBackToTheFirst) {
    // A cell's position is used as the index of its picture, so adding a picture without a cell,
    // or the reverse, fails here.
    EXPECT_EQ(profiles->avatarCells.size(), profiles->avatarOptions.size());
    EXPECT_EQ(profiles->logoCells.size(), profiles->companyAvatars.size());
    // One index lies above the range and one below it, as a damaged save might hold. They go
    // straight into the record, and the manager has to read them again to notice.
    Player().avatarIndex = 17;
    Player().companyLogoIndex = -3;
    profiles->InitializedPlayerProfile();
    EXPECT_EQ(profiles->currentSelectedAvatarIndex, 0);
    EXPECT_EQ(profiles->currentSelectedCompanyLogoIndex, 0);
    // The fallback has to repaint the cells too: cell 0 gets the selected frame and its neighbour
    // the plain one.
    EXPECT_EQ(Sprite("CreateProfilePanel/Avatars/Avatar 0"), profiles->avatarSelectedImage);
    EXPECT_EQ(Sprite("CreateProfilePanel/Avatars/Avatar 1"), profiles->avatarUnselectedImage);
}

TEST_F(PlayerProfileTest, EditingNeedsBothNamesWritesAtOnceAndCancelKeepsNothingChosen) {
    ui::UiInput hands(*runtime);
    const std::string panel = "MenuCanvas/EditProfilePanel/";
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/NameField", "Ana").ok());
    ASSERT_TRUE(hands.Type("MenuCanvas/CreateProfilePanel/CompanyField", "Ana Haulage").ok());
    ASSERT_TRUE(hands.Click("MenuCanvas/CreateProfilePanel/CreateButton").ok());
    // Creating a profile opens vehicle selection, so the test goes back to reach the main menu's
    // edit button.
    ASSERT_TRUE(hands.Click("MenuCanvas/VehicleSelectionPanel/BackButton").ok());
    // Creation has just written this file. Removing it lets the HasFile check below tell whether a
    // refused edit wrote anything.
    SerializationManager::DeleteFile("MPlayer");

    ASSERT_TRUE(hands.Click("MenuCanvas/MainMenuPanel/EditProfileButton").ok());
    EXPECT_EQ(hands.ReadText(panel + "NameField").value_or(""), "Ana");
    EXPECT_EQ(hands.ReadText(panel + "CompanyField").value_or(""), "Ana Haulage");
    struct Case {
        const char* name;
        const char* company;
    };
    // Each case pairs one new value with one empty field, so a save that applied the fields one by
    // one would leave "Bo" or "Bo Trucks" in the record.
    for (const Case& c : {Case{"", "Bo Trucks"}, Case{"Bo", ""}}) {
        ASSERT_TRUE(hands.Type(panel + "NameField", c.name).ok());
        ASSERT_TRUE(hands.Type(panel + "CompanyField", c.company).ok());
        ASSERT_TRUE(hands.Click(panel + "SaveButton").ok());
        EXPECT_EQ(hands.ReadText("MenuCanvas/InstructionText").value_or(""), "All fields are required.");
        EXPECT_TRUE(Shown("EditProfilePanel"));
        EXPECT_EQ(Player().playerName, "Ana");
        EXPECT_EQ(Player().companyName, "Ana Haulage");
        EXPECT_FALSE(SerializationManager::HasFile("MPlayer"));
    }

    // Pictures chosen in the pickers, then cancelled: the record and the next edit keep the old.
    ASSERT_TRUE(hands.Click(panel + "AvatarImage").ok());
    ASSERT_TRUE(hands.Click(panel + "AvatarPanel/Box/Avatars/Avatar 1").ok());
    ASSERT_TRUE(hands.Click(panel + "AvatarPanel/Box/DoneButton").ok());
    // Done carries the picture only as far as the edit panel. The record still holds 0, which
    // Cancel then brings back.
    EXPECT_EQ(Sprite("EditProfilePanel/AvatarImage"), "sprites/profile/Avatar1.png");
    ASSERT_TRUE(hands.Click(panel + "CancelButton").ok());
    EXPECT_EQ(Player().avatarIndex, 0);
    EXPECT_EQ(Sprite("EditProfilePanel/AvatarImage"), "sprites/profile/Avatar0.png");
    // The manager's working index must return to 0 along with the picture, or the next edit would
    // start from the cancelled choice.
    EXPECT_EQ(profiles->currentSelectedAvatarIndex, 0);

    ASSERT_TRUE(hands.Click("MenuCanvas/MainMenuPanel/EditProfileButton").ok());
    EXPECT_EQ(hands.ReadText(panel + "NameField").value_or(""), "Ana");
    ASSERT_TRUE(hands.Type(panel + "NameField", "Bo").ok());
    ASSERT_TRUE(hands.Type(panel + "CompanyField", "Bo Trucks").ok());
    ASSERT_TRUE(hands.Click(panel + "AvatarImage").ok());
    ASSERT_TRUE(hands.Click(panel + "AvatarPanel/Box/Avatars/Avatar 3").ok());
    ASSERT_TRUE(hands.Click(panel + "AvatarPanel/Box/DoneButton").ok());
    ASSERT_TRUE(hands.Click(panel + "LogoImage").ok());
    ASSERT_TRUE(hands.Click(panel + "LogoPanel/Box/Logos/Company Logo 2").ok());
    ASSERT_TRUE(hands.Click(panel + "LogoPanel/Box/DoneButton").ok());
    ASSERT_TRUE(hands.Click(panel + "SaveButton").ok());
    EXPECT_FALSE(Shown("EditProfilePanel"));
    EXPECT_EQ(hands.ReadText("MenuCanvas/MainMenuPanel/UserName").value_or(""), "Bo");
    EXPECT_EQ(Sprite("MainMenuPanel/Avatar"), "sprites/profile/Avatar3.png");
    // Read back from disk instead of from memory. The earlier file was deleted, so these values
    // can only come from this save.
    auto saved = SerializationManager::LoadFile<PlayerData>("MPlayer");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->playerName, "Bo");
    EXPECT_EQ(saved->companyName, "Bo Trucks");
    EXPECT_EQ(saved->avatarIndex, 3);
    EXPECT_EQ(saved->companyLogoIndex, 2);
}

}  // namespace
