/*
 * Exercises the reward a returning player is offered, at three levels: the text form of the stored
 * moment, the reward panel inside a started menu, and a scripted run of the game binary. The panel
 * tests share one cycle: backdate the moment in the player data, run the check, then compare the
 * panel, the cash and the saved file. The moment is the state that links them, since showing a
 * panel or saving gameplay moves it to now and so restarts the measurement.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/GameBinary.h"
#include "core/AwayMoment.h"
#include "core/CoreSceneTest.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/WallClock.h"
#include "platform/ui/UiInput.h"
#include "ui/Welcomebackreward.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int64_t kMinute = 60 * WallClock::kTicksPerSecond;
constexpr int64_t kHour = 60 * kMinute;

// The top two bits of the 64-bit number tell the kind of time and the rest are ticks. A local
// moment has the highest bit set, so it prints as a negative number.
TEST(AwayMomentFormat, ALocalMomentIsNegativeAndReadsBackAsTheSameUniversalTime) {
    const int64_t now = WallClock::UtcTicks();
    const std::string stored = AwayMoment::Format(now);
    EXPECT_EQ(stored.front(), '-');
    EXPECT_EQ(AwayMoment::Parse(stored, 2 * kHour), now) << "a local moment keeps universal ticks";
    // 2021-01-01 00:00 as each kind of time; an unspecified one is this device's clock time.
    const int64_t ticks = 637'450'560'000'000'000;
    // Bit 62 marks universal time, so the two-hour zone offset must not be applied; with neither
    // bit set, as in the next check, the offset is subtracted.
    EXPECT_EQ(AwayMoment::Parse(std::to_string(ticks | (int64_t{1} << 62)), 2 * kHour), ticks);
    EXPECT_EQ(AwayMoment::Parse(std::to_string(ticks), 2 * kHour), ticks - 2 * kHour);
}

TEST(AwayMomentFormat, WhatIsNotAMomentBeforeNowCountsAsNothingStored) {
    const int64_t now = WallClock::UtcTicks();
    const struct {
        std::optional<std::string> stored;
        const char* why;
    } cases[] = {
        {std::nullopt, "never stored"},
        {"", "stored empty"},
        {"yesterday", "not a number"},
        {" -8584987", "a space before it"},
        {"-8584987 ", "a space after it"},
        {"99999999999999999999", "beyond 64 bits"},
        {std::to_string(int64_t{3'155'378'976'000'000'000}), "after the calendar's last day"},
        {std::to_string(static_cast<int64_t>(0x8000'0000'0000'0000ull | 3'155'378'976'000'000'000ull)),
         "a local time after the calendar's last day"},
        {"5", "an unspecified time before the calendar starts, in a zone east of Greenwich"},
        {AwayMoment::Format(now + 10 * kMinute), "later than now (the device's clock was set back)"},
    };
    // The offset matters to the "5" case: five ticks minus two hours falls below zero, before the
    // calendar starts.
    for (const auto& c : cases) EXPECT_EQ(AwayMoment::MinutesAway(c.stored, now, 2 * kHour), std::nullopt) << c.why;
    EXPECT_DOUBLE_EQ(*AwayMoment::MinutesAway(AwayMoment::Format(now - 90 * kMinute), now, 0), 90.0);
}

// The reward in the real menu, after its start-up.
class WelcomeBackTest : public CoreSceneTest {
protected:
    // The base set-up has to come before the menu, and the instance is read only once the menu has
    // started. A failed assertion here keeps the test body from running with a null reward.
    void SetUp() override {
        CoreSceneTest::SetUp();
        StartMenu();
        reward = Welcomebackreward::instance;
        ASSERT_NE(reward, nullptr);
    }
    // The check of a new run after `away` of time away.
    void ReturnAfter(int64_t away) {
        // The flag allows one panel per run, so it is cleared to imitate a new run; left set, the
        // check would show nothing.
        GameManager::instance->welcomeBackRewardDisplayed = false;
        // Hidden first, so that an active panel afterwards can only come from this check.
        Panel()->SetActive(false);
        Player().utcforwelcomebackreward = AwayMoment::Format(WallClock::UtcTicks() - away);
        stored = *Player().utcforwelcomebackreward;
        reward->CheckForRewardPanel();
    }
    GameObject* Panel() { return runtime->Find("MenuCanvas/WelcomeBackPanel"); }
    // The path must lead to an object that has a Text, because both lookups are dereferenced
    // directly.
    std::string Shown(const std::string& path) { return runtime->Find(path)->GetComponent<ui::Text>()->text; }
    // Minutes from the stored moment to now.
    double StoredMinutesAgo() {
        // The stored moment must be readable and not later than now, or there is no value to
        // dereference.
        return *AwayMoment::MinutesAway(Player().utcforwelcomebackreward, WallClock::UtcTicks(), 0);
    }
    Welcomebackreward* reward = nullptr;
    std::string stored;
};

TEST_F(WelcomeBackTest, FiveMinutesAwayIsAWelcomeBackAndSixHoursAnOfflineReward) {
    // The clock runs on between storing the moment and checking it. Exact limits such as 5 minutes
    // therefore still count as reached, while the cases below a limit keep a margin of a second or
    // a minute.
    const struct {
        int64_t away;
        Welcomebackreward::RewardType shown;
    } cases[] = {
        {4 * kMinute + 59 * WallClock::kTicksPerSecond, Welcomebackreward::RewardType::None},
        {5 * kMinute, Welcomebackreward::RewardType::WelcomeBack},
        {5 * kHour + 59 * kMinute, Welcomebackreward::RewardType::WelcomeBack},
        {6 * kHour, Welcomebackreward::RewardType::Offline},
        {30 * 24 * kHour, Welcomebackreward::RewardType::Offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.away / kMinute);
        // Reset so that a type left by the preceding case cannot pass for this one's result.
        reward->rewardType = Welcomebackreward::RewardType::None;
        ReturnAfter(c.away);
        EXPECT_EQ(reward->rewardType, c.shown);
        EXPECT_EQ(Panel()->activeSelf(), c.shown != Welcomebackreward::RewardType::None);
        EXPECT_EQ(GameManager::instance->welcomeBackRewardDisplayed, Panel()->activeSelf());
        if (c.shown == Welcomebackreward::RewardType::None) {
            EXPECT_EQ(*Player().utcforwelcomebackreward, stored) << "too soon: the moment stays";
            continue;
        }
        const bool offline = c.shown == Welcomebackreward::RewardType::Offline;
        EXPECT_EQ(Shown("MenuCanvas/WelcomeBackPanel/Box/Heading"), offline ? "Offline Reward" : "Welcome Back");
        EXPECT_EQ(Shown("MenuCanvas/WelcomeBackPanel/Box/RewardQuantity"),
                  "$" + std::to_string(offline ? reward->offlineRewardQuantity : reward->welcomeBackRewardQuantity));
        EXPECT_EQ(Shown("MenuCanvas/WelcomeBackPanel/Box/VideosLeft"),
                  std::to_string(offline ? reward->adtoWatchOffline : reward->adtoWatchWelcomeBack));
        EXPECT_LT(StoredMinutesAgo(), 1) << "after a panel the moment is now";
    }
    // Once shown, a second check in the same run shows nothing.
    Panel()->SetActive(false);
    // Seven hours would earn an offline reward, so only the flag left set by the last case can
    // keep the panel hidden. The moment that case stored would be too recent to prove it.
    Player().utcforwelcomebackreward = AwayMoment::Format(WallClock::UtcTicks() - 7 * kHour);
    reward->CheckForRewardPanel();
    EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(WelcomeBackTest, AnUnreadableMomentStartsTheMeasurementAndIsWrittenAtOnce) {
    // "-1" is a number, but with all bits set its tick part lies beyond the calendar's last day.
    for (const char* bad : {"", "not a moment", "-1"}) {
        SCOPED_TRACE(bad);
        GameManager::instance->welcomeBackRewardDisplayed = false;
        Player().utcforwelcomebackreward = bad;
        reward->CheckForRewardPanel();
        EXPECT_FALSE(Panel()->activeSelf());
        EXPECT_LT(StoredMinutesAgo(), 1);
        // Read back from the file, so the comparison covers what was written and not just what is
        // in memory.
        auto copy = SerializationManager::LoadFile<PlayerData>("MPlayer");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->utcforwelcomebackreward, Player().utcforwelcomebackreward);
    }
}

TEST_F(WelcomeBackTest, TheLastRequiredVideoPaysAndTheCashIsWrittenAtOnce) {
    // Fixed before the panel opens to make the sums known: the first video takes the count from 2
    // to 1 and pays nothing, the second pays 1500.
    reward->adtoWatchOffline = 2;
    reward->offlineRewardQuantity = 1500;
    const int cash = Player().playerCash;
    ReturnAfter(7 * kHour);
    reward->OnWatchSuccessRV("Reward earned");
    EXPECT_EQ(Shown("MenuCanvas/WelcomeBackPanel/Box/VideosLeft"), "1");
    EXPECT_EQ(Player().playerCash, cash);
    EXPECT_TRUE(Panel()->activeSelf());
    reward->OnWatchSuccessRV("Reward earned");
    EXPECT_EQ(Player().playerCash, cash + 1500);
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(Shown("MenuCanvas/MainMenuPanel/CashText"), std::to_string(cash + 1500));
    EXPECT_TRUE(runtime->Find("MenuCanvas/ResponseBox")->activeSelf());
    auto copy = SerializationManager::LoadFile<PlayerData>("MPlayer");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->playerCash, cash + 1500);
    EXPECT_EQ(copy->utcforwelcomebackreward, Player().utcforwelcomebackreward);
    // A video that ends once the reward is paid pays nothing more.
    reward->OnWatchSuccessRV("Reward earned");
    EXPECT_EQ(Player().playerCash, cash + 1500);

    // With one video required the first pays.
    reward->adtoWatchWelcomeBack = 1;
    reward->welcomeBackRewardQuantity = 250;
    // Ten minutes selects the welcome-back amount and count, so the total gain becomes 1500 + 250
    // = 1750.
    ReturnAfter(10 * kMinute);
    reward->OnWatchSuccessRV("Reward earned");
    EXPECT_EQ(Player().playerCash, cash + 1750);
}

TEST_F(WelcomeBackTest, ClosingForfeitsTheRewardAndAFailedVideoKeepsTheCount) {
    reward->adtoWatchWelcomeBack = 2;
    const int cash = Player().playerCash;
    ReturnAfter(20 * kMinute);
    reward->OnWatchFailureRV("Ad not Available!");
    EXPECT_EQ(Shown("MenuCanvas/ResponseBox/ResponseText"), "Ad not Available!");
    EXPECT_EQ(Shown("MenuCanvas/WelcomeBackPanel/Box/VideosLeft"), "2");
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_FALSE(runtime->Find("MenuCanvas/WelcomeBackPanel/Box/CloseButton")->activeSelf());
    // The close button is inactive when the panel opens, so time has to pass before it can be
    // clicked.
    Advance(2.1);
    ASSERT_TRUE(ui::UiInput(*runtime).Click("MenuCanvas/WelcomeBackPanel/Box/CloseButton").ok());
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_EQ(Player().playerCash, cash);
    // The 20 minutes are used up even though nothing was paid.
    EXPECT_LT(StoredMinutesAgo(), 1);
}

TEST_F(WelcomeBackTest, AmountsAreDrawnFromTheirRangesAndAnEmptyRangeGivesItsMinimum) {
    reward->welcomeBackRewardMinLimit = 100;
    reward->welcomeBackRewardMaxLimit = 200;
    reward->offlineRewardMinLimit = 900;
    reward->offlineRewardMaxLimit = 400;
    bool sawLowest = false;
    for (int i = 0; i < 400; ++i) {
        // Each call to Start draws the amounts again. The upper limit is exclusive, so 100 to 200
        // gives 100 to 199, and a maximum of 400 below the minimum of 900 gives 900.
        reward->Start();
        ASSERT_GE(reward->welcomeBackRewardQuantity, 100);
        ASSERT_LE(reward->welcomeBackRewardQuantity, 199);
        sawLowest |= reward->welcomeBackRewardQuantity == 100;
        ASSERT_EQ(reward->offlineRewardQuantity, 900);
    }
    EXPECT_TRUE(sawLowest);
}

TEST_F(WelcomeBackTest, TimeInTheMotelIsNotTimeAway) {
    Player().utcforwelcomebackreward = AwayMoment::Format(WallClock::UtcTicks() - 3 * kHour);
    GameController* gc = StartGameplay();
    ASSERT_NE(gc, nullptr);
    gc->SaveData(true);
    // The save pass is completed before the moment is read; without a new stamp it would still be
    // 180 minutes old.
    FinishSavePass();
    EXPECT_LT(StoredMinutesAgo(), 1) << "a gameplay save stamps the moment of leaving";
}

// The player's way: HOME, six hours away, two videos; the cash the panel shows is the cash paid
// and is still there after a restart.
TEST(WelcomeBackScript, SixHoursAwayPayTheOfflineRewardAfterTwoVideos) {
    std::string dataDir = FreshDataDir("welcome_back.script");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // binary starts.
    std::ofstream(dataDir + "/services.json") << R"({"adFill": "fill"})";
    RunResult r = RunGameBinary(dataDir, MOTEL_TESTS_DIR "/../examples/welcome_back.script");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::smatch amount;
    // The amount is drawn at random, so it is taken from the output. The raw string needs its own
    // delimiter because the pattern itself contains a parenthesis followed by a quote.
    ASSERT_TRUE(std::regex_search(r.output, amount, std::regex(R"re(RewardQuantity: "\$(\d+)")re"))) << r.output;
    // A panel amount of 300 would make the expected cash 10300.
    const std::string paid = std::to_string(10000 + std::stoi(amount[1]));
    // The closing quote keeps this text apart from the one with " $" looked for next, so each
    // check needs its own line of output.
    EXPECT_NE(r.output.find("CashText: \"" + paid + "\""), std::string::npos) << "shown as paid\n" << r.output;
    EXPECT_NE(r.output.find("CashText: \"" + paid + " $\""), std::string::npos) << "kept after the restart\n"
                                                                                << r.output;
    fs::remove_all(dataDir);
}

}  // namespace
