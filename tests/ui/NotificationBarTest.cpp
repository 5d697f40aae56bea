/*
 * Changes notification counts through NotificationManager and checks what the bar makes of them:
 * which kind holds the top slot, which are listed, and when count, indicator and bar show. The
 * manager keeps the counts and the bar only displays them, so counting also works while no bar
 * exists. The last test follows the counts through a save and into a new runtime. SetUp swaps the
 * scene's own kinds for four short ones with known priorities.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameController.h"
#include "core/save/PlayServicesManager.h"
#include "platform/ui/Text.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/NotificationManager.h"
#include "ui/NotificationUIManager.h"

using namespace engine;

namespace {

// The gameplay scene, started to the end, with four kinds of notification: two of them of the
// same priority.
class NotificationBarTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        StartGameplay();
    }
    // This is separate from SetUp because the save test calls it again after NewRuntime. The old
    // manager is destroyed with its runtime, so `counts` has to be fetched anew.
    void StartGameplay() {
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        counts = NotificationManager::instance;
        ASSERT_NE(counts, nullptr);
        ASSERT_TRUE(counts->isDataInitialized);
        // Each entry holds id, text, priority and sprite. Mid and Mid2 tie at 2 so that the order
        // among equals can be tested.
        counts->gameNotifications = {{"Low", "Sell items", 1, "sprites/notifications/BoxesAwaiting.png"},
                                     {"Mid", "Open boxes", 2, ""},
                                     {"Mid2", "Place items", 2, ""},
                                     {"High", "Place an order", 3, ""}};
    }
    NotificationUIManager* Bar() const { return NotificationUIManager::instance; }
    // The kind in the top slot ("" for none) and whether the bar shows.
    std::string Top() const {
        auto id = Bar()->topProrityNotification->GetNotificationId();
        return id ? *id : "";
    }
    bool BarShown() const { return runtime->Find("Canvas/NotificationBar/Bar")->activeInHierarchy(); }
    std::string Listed() const {
        std::string ids;
        // The ids are joined by spaces in the order of the bar's own list, and an empty list gives
        // "".
        for (auto& [id, display] : Bar()->visibleNotifications) ids += (ids.empty() ? "" : " ") + id;
        return ids;
    }
    GameObject* TopCount() const { return runtime->Find("Canvas/NotificationBar/Bar/Top/Count"); }

    NotificationManager* counts = nullptr;
};

TEST_F(NotificationBarTest, TheTopSlotShowsTheHighestPriorityAndOfEqualOnesTheEarliest) {
    EXPECT_FALSE(BarShown());
    counts->OnAddNotification("Low", 1);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Top(), "Low");
    EXPECT_EQ(runtime->Find("Canvas/NotificationBar/Bar/Top/Description")->GetComponent<ui::Text>()->text,
              "Sell items");
    counts->OnAddNotification("Mid", 2);
    counts->OnAddNotification("Mid2", 1);
    EXPECT_EQ(Top(), "Mid") << "an equal priority does not push the earlier kind down";
    counts->OnAddNotification("High", 1);
    EXPECT_EQ(Top(), "High");
    // Mid comes last because it held the top slot until High displaced it, and by then Low and
    // Mid2 were already listed.
    EXPECT_EQ(Listed(), "Low Mid2 Mid");

    // Each removal of the top promotes the listed kind of highest priority, the earliest of equals.
    counts->OnRemoveNotification("High", 1);
    // Mid2 stands before Mid in the list, yet Mid is promoted, so position in the list does not
    // settle a tie.
    EXPECT_EQ(Top(), "Mid");
    EXPECT_EQ(Bar()->topProrityNotification->notificationCount, 2);
    EXPECT_EQ(Listed(), "Low Mid2");
    // An amount of -1 clears the kind whatever its count, here 2.
    counts->OnRemoveNotification("Mid", -1);
    EXPECT_EQ(Top(), "Mid2");
    // Taking 5 from a count of 1 ends below zero, which clears the entry just as reaching zero
    // exactly does.
    counts->OnRemoveNotification("Mid2", 5);
    EXPECT_EQ(Top(), "Low");
    EXPECT_EQ(Listed(), "");
    counts->OnRemoveNotification("Low", 1);
    EXPECT_EQ(Top(), "");
    EXPECT_FALSE(BarShown());
    EXPECT_TRUE(counts->savedNotification->notifications.empty());
}

TEST_F(NotificationBarTest, CountsShowAboveOneAndACountAtZeroOrBelowLeavesNoEntry) {
    counts->OnAddNotification("Mid", 3);
    EXPECT_TRUE(TopCount()->activeSelf());
    EXPECT_EQ(TopCount()->GetComponent<ui::Text>()->text, "3");
    // An override replaces the count instead of adding to it: 3 becomes 1, not 4. A single
    // notification shows no number.
    counts->OnOverrideNotification("Mid", 1);
    EXPECT_FALSE(TopCount()->activeSelf());
    EXPECT_EQ(counts->CountOf("Mid"), 1);

    // Adding a negative value to zero removes the entry, as a removal does.
    counts->OnAddNotification("Mid", -1);
    EXPECT_TRUE(counts->savedNotification->notifications.empty());
    EXPECT_FALSE(BarShown());
    // Nothing is pending for a count that starts at zero or below.
    counts->OnAddNotification("Mid", 0);
    counts->OnOverrideNotification("High", -2);
    // Removing from a kind that has no entry must not create one with a negative count.
    counts->OnRemoveNotification("Low", 1);
    EXPECT_TRUE(counts->savedNotification->notifications.empty());
    EXPECT_FALSE(BarShown());

    // A listed kind hides when it is cleared; the indicator tells of news until the bar is opened.
    counts->OnAddNotification("High", 1);
    counts->OnAddNotification("Low", 4);
    EXPECT_EQ(Listed(), "Low");
    EXPECT_TRUE(runtime->Find("Canvas/NotificationBar/Bar/Indicator")->activeSelf());
    Bar()->OnNotificationBarPressed();
    EXPECT_TRUE(Bar()->notificationsDisplayed);
    EXPECT_FALSE(runtime->Find("Canvas/NotificationBar/Bar/Indicator")->activeSelf());
    // The row is fetched before the removal because the check after it expects the same object,
    // switched off but still alive.
    GameObject* low = runtime->Find("Canvas/NotificationBar/List/Displays/Low");
    ASSERT_NE(low, nullptr);
    counts->OnRemoveNotification("Low", -1);
    EXPECT_FALSE(low->activeSelf());
    EXPECT_EQ(Listed(), "");
    EXPECT_EQ(Top(), "High");
}

TEST_F(NotificationBarTest, CountingBeforeTheBarExistsIsKeptAndShownWhenTheBarIsBuilt) {
    runtime->Destroy(runtime->Find("Canvas/NotificationBar"));
    // The frame lets the destruction take effect before the instance is checked.
    Step();
    ASSERT_EQ(Bar(), nullptr);
    counts->OnAddNotification("Low", 1);
    counts->OnAddNotification("High", 2);
    counts->OnAddNotification("Mid", 1);
    // Mid comes and goes before there is a bar, so it must not turn up in the list built later.
    counts->OnRemoveNotification("Mid", 1);
    EXPECT_EQ(counts->CountOf("High"), 2);

    ASSERT_NE(runtime->Instantiate("templates/hud/NotificationBar.json", &runtime->Find("Canvas")->transform()),
              nullptr);
    ASSERT_NE(Bar(), nullptr);
    // The scene's start-up is already over, so the test starts the new bar's initialisation
    // itself. The bar then has to take the pending counts from the manager.
    Bar()->StartRoutine(Bar()->InitializeUI());
    Step();
    EXPECT_EQ(Top(), "High");
    EXPECT_EQ(Bar()->topProrityNotification->notificationCount, 2);
    EXPECT_EQ(Listed(), "Low");
    EXPECT_TRUE(runtime->Find("Canvas/NotificationBar/Bar")->activeInHierarchy());
}

TEST_F(NotificationBarTest, CountsAreSavedWithEveryPassOnceLoadedAndComeBack) {
    // A manager that has not loaded writes nothing.
    GameObject* other = runtime->CreateObject("OtherNotifications");
    auto* unloaded = other->AddComponent<NotificationManager>();
    // The dictionary is emptied first, so an entry found afterwards could only come from the
    // manager that has not loaded.
    PlayServicesManager::instance->ClearDictionary();
    unloaded->SaveData(false);
    EXPECT_FALSE(PlayServicesManager::instance->gameDataDict.Contains("NotificationData"));
    runtime->Destroy(other);
    Step();
    // Creating the second manager may have changed the static instance, so it is pointed back at
    // the loaded one before the real save.
    NotificationManager::instance = counts;

    counts->OnAddNotification("Mid", 2);
    GameController::instance->SaveData(false);
    // The save gets three simulated seconds before the runtime is torn down.
    Advance(3);
    // The data directory stays the same across runtimes, so the second start-up reads what the
    // first one saved.
    NewRuntime();
    StartGameplay();
    EXPECT_EQ(counts->CountOf("Mid"), 2);
}

}  // namespace
