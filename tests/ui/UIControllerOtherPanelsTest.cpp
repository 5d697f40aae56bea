/*
 * Checks the HUD's notification popup, its refund notice and its rewarded video offers in the
 * started gameplay scene. The tests call the HUD's methods directly and then read the panels, the
 * cash balance and the log events. Video results are fed in by hand, so no ad has to play. The
 * callbacks given to the money box panel stay set until replaced, which matters for the order of
 * calls in the last test.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerDataManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/Text.h"
#include "services/InternetConnectivity.h"
#include "support/GameplayStart.h"
#include "support/HeadlessFixture.h"
#include "ui/UIController.h"

using namespace engine;

namespace {

class UIControllerOtherPanelsTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so that the flag is already in force there.
        withServices = true;
        HeadlessFixture::SetUp();
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend));
        hud = UIController::instance;
        ASSERT_NE(hud, nullptr);
    }
    bool Shown(const std::string& path) const {
        GameObject* go = runtime->Find("Canvas/" + path);
        return go && go->activeInHierarchy();
    }
    // Reads the raw text component, so the path must exist and carry a ui::Text.
    std::string TextAt(const std::string& path) const {
        return runtime->Find("Canvas/" + path)->GetComponent<ui::Text>()->text;
    }
    int Cash() const { return PlayerDataManager::instance->playerData->playerCash; }
    // The assertion inside returns only from this helper; the calling test carries on after it.
    void Offline() {
        ASSERT_NE(InternetConnectivity::instance, nullptr);
        InternetConnectivity::instance->InterNetAvailable = false;
    }

    UIController* hud = nullptr;
};

TEST_F(UIControllerOtherPanelsTest, ASecondPopupWhileOneShowsIsDroppedNotQueued) {
    // The second call asks for 5 s while the first runs for 2 s. At 2.1 s the popup is gone, so
    // the dropped call neither changed the text nor extended the time.
    hud->EnablePopupNotification("Welcome back", 2);
    hud->EnablePopupNotification("Second", 5);
    EXPECT_TRUE(Shown("NotificationPopup"));
    EXPECT_EQ(TextAt("NotificationPopup/Text"), "Welcome back");
    Advance(2.1);
    EXPECT_FALSE(Shown("NotificationPopup"));
    // The cleared flag is what lets "Third" through.
    EXPECT_FALSE(hud->notificationRoutineRunning);
    hud->EnablePopupNotification("Third", 1);
    EXPECT_EQ(TextAt("NotificationPopup/Text"), "Third");
}

TEST_F(UIControllerOtherPanelsTest, ARefundIsCreditedOnceAndShownOnTheCounterWhenItsNoticeCloses) {
    LogCapture log;
    const int cash = Cash();
    hud->EnableExistingUserUpdatePanel(250);
    // The money is added when the notice opens; closing it only plays the "+$250" on the counter.
    EXPECT_EQ(Cash(), cash + 250);
    EXPECT_TRUE(log.Contains("ExsRwdPnlDsply"));
    hud->CloseExistingUpdatePanel();
    EXPECT_EQ(TextAt("TopBar/CashContainer/CashPopup"), "+$250");
    EXPECT_TRUE(log.Contains("ExsRwdPnlClsd"));
    Advance(2);
    hud->CloseExistingUpdatePanel();  // a second close shows and credits nothing more
    EXPECT_EQ(Cash(), cash + 250);
    // The amount is back to zero, so the repeated close had nothing left to show.
    EXPECT_EQ(hud->updatePrice, 0);
}

TEST_F(UIControllerOtherPanelsTest, OfflineOffersAskForTheInternetAndResultsRunOnlyTheActionsSet) {
    LogCapture log;
    Offline();
    hud->OnPressWatchRVMoneyBox();
    EXPECT_TRUE(Shown("TurnInternetOnPanel"));
    EXPECT_TRUE(log.Contains("ClickMoneybox_no_net"));
    // The panel is closed in between, so that the next check proves the second offer opened it
    // again.
    hud->CloseNoNetPanel();
    hud->OnPressWatchRVMonetization();
    EXPECT_TRUE(Shown("TurnInternetOnPanel"));
    EXPECT_TRUE(log.Contains("Clickhoverbox_no_net"));

    // With no actions set a video grants nothing; a failure shows the ad manager's own message.
    const int cash = Cash();
    hud->OnSuccessRVMoneyBox("");
    hud->OnSuccessMonetizationRV("");
    EXPECT_EQ(Cash(), cash);
    EXPECT_TRUE(log.Contains("moneyboxcashcollected"));
    hud->OnFailMonetizationRV("Ad not ready, try again in 30 s");
    EXPECT_EQ(hud->instructionShown, "Ad not ready, try again in 30 s");

    // Counters stand in for the rewards, which shows that each result runs its own callback once
    // and not the other.
    int granted = 0, failed = 0;
    hud->EnableMoneyBoxPanel(
        100, 2, [&] { ++granted; }, [&] { ++failed; });
    hud->OnSuccessRVMoneyBox("");
    hud->OnFailRVMoneyBox("No ad");
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(failed, 1);
    // The callbacks capture local variables by reference and the HUD outlives this function body,
    // so they are cleared before those locals go away.
    hud->EnableMoneyBoxPanel(0, 0, nullptr, nullptr);
}

}  // namespace
