// Analytics to its events file and the remote configuration's steps, budget and fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/runtime/Files.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "services/Checkforupdate.h"
#include "services/FirebaseManager.h"
#include "services/InternetConnectivity.h"
#include "services/Remoteconfig.h"
#include "services/ads/AdsMediationManager.h"
#include "services/purchases/StoreManager.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Puts the managers on one object and drives them by starting analytics, which in turn starts the
// remote configuration when it succeeds. Tests write settings and files first, call Make, then
// InitializeFirebase, and advance the clock before looking at the results.
class AnalyticsAndRemoteConfigTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set before the base SetUp runs, so that the services exist when sdk is first called.
        withServices = true;
        HeadlessFixture::SetUp();
    }
    // Looked up on each call rather than stored, so it stays right after NewRuntime.
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }
    void Make() {
        GameObject* o = runtime->CreateObject("Managers");
        game = o->AddComponent<GameManager>();
        analytics = o->AddComponent<FirebaseManager>();
        remote = o->AddComponent<Remoteconfig>();
        store = o->AddComponent<StoreManager>();
        ads = o->AddComponent<AdsMediationManager>();
        // Gives the new components a frame before a test uses them.
        Step();
    }
    // Parses each line as a JSON document of its own, so a broken or blank line throws and fails
    // the test. The ordered type keeps the keys as written, which lets dump check their order. A
    // file that does not exist gives an empty list.
    std::vector<nlohmann::ordered_json> FileLines() {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream file(dataDir + "/" + sdk::Analytics::FileName());
        for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
    // Null until Make, and owned by the runtime: after NewRuntime these pointers are stale until
    // Make is called again.
    GameManager* game = nullptr;
    FirebaseManager* analytics = nullptr;
    Remoteconfig* remote = nullptr;
    StoreManager* store = nullptr;
    AdsMediationManager* ads = nullptr;
};

TEST_F(AnalyticsAndRemoteConfigTest, EventsBeforeTheStartAreLostThenEachIsALineOfTheFile) {
    Make();
    game->CallFireBase("Early");
    analytics->InitializeFirebase();
    analytics->InitializeFirebase();  // skipped: the check is running
    Step(2);
    ASSERT_TRUE(analytics->isInitialized);
    game->CallFireBase("Q_3");
    game->CallFireBase("cross_promo_click", {{"promo_campaign", std::string("velmora_to_x_promo")},
                                             {"promo_target", std::string("x_game")}});
    std::vector<nlohmann::ordered_json> lines = FileLines();
    // Three events were sent but two lines exist, so "Early" was dropped and not queued for later.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Q_3");
    // An event without parameters gets one named after itself with the value 1: Q_3 becomes
    // Q_3_prm.
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"Q_3_prm":1})");
    EXPECT_EQ(lines[1]["parameters"].dump(), R"({"promo_campaign":"velmora_to_x_promo","promo_target":"x_game"})");
    EXPECT_TRUE(lines[0].contains("time"));
    // The list in memory agrees with the file, so "Early" is missing from both.
    EXPECT_EQ(sdk().analytics().events().size(), 2u);
}

// Unavailable, a faulted check, or an SDK call that throws: each ends in Failed, so that a
// later start may try again, and none leaves the loading screen up or starts remote values.
TEST_F(AnalyticsAndRemoteConfigTest, AFailedAnalyticsStartHidesTheLoadingScreenAndStartsNoRemoteValues) {
    struct Case {
        const char* setting;
        const char* logged;
    };
    const Case cases[] = {
        {"unavailable", "Firebase dependencies are not met: UnavailableOther"},
        {"faulted", "Firebase dependencies failed: the dependency check faulted (test)"},
        {"throws", "Exception occured:the analytics SDK could not be reached (test)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Each case starts on a new runtime, so the status left by the previous one cannot affect
        // it.
        NewRuntime();
        sdk().settings().Set("analytics", std::string(c.setting));
        Make();
        // A marker that matches neither the default of 180 nor a fetched value: it survives only
        // if no remote values are applied.
        game->inGameAdsTimer = 77;
        game->EnableLoadingScreen(true, "Connecting With Remote..");
        LogCapture log;
        analytics->InitializeFirebase();
        // Longer than the 10 s budget of the remote configuration, so one started by mistake would
        // have finished or fallen back by now.
        Advance(12);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("Firebase Initialization Failed. Loading defaults..."));
        EXPECT_EQ(analytics->initializationStatus, PluginInitializationStatus::Failed);
        EXPECT_FALSE(game->loadingScreenShown);
        // Still false, which together with the untouched 77 shows that the remote steps never ran.
        EXPECT_FALSE(remote->finished);
        EXPECT_EQ(game->inGameAdsTimer, 77);
        // A retry is allowed after Failed.
        sdk().settings().Set("analytics", std::string("available"));
        analytics->InitializeFirebase();
        Step(2);
        EXPECT_TRUE(analytics->isInitialized);
    }
}

TEST_F(AnalyticsAndRemoteConfigTest, FetchedValuesAreRangeCheckedAndMissingKeysAnswerTheirDefaults) {
    // Written before analytics starts, because that start leads straight to the fetch. It mixes
    // usable values with out-of-range ones and leaves out rvAmount.
    std::ofstream(dataDir + "/remote_config.json")
        << R"({"mediation": 1, "adsTimer": -5, "interstitialDelay": 30, "theifPercentage": 1000,)"
        << R"( "connectivity": 0, "rewardDelivered": true, "latestVersion": "2.1"})";
    Make();
    // The bundled file's rvAmount is 40; an override without it keeps the bundled one.
    analytics->InitializeFirebase();
    Advance(2);
    ASSERT_TRUE(remote->finished);
    EXPECT_EQ(ads->mediationToUse, 1);
    EXPECT_EQ(game->inGameAdsTimer, 180);  // negative: the default
    // 30 is within range and is taken as it is, unlike the -5 and the 1000 beside it.
    EXPECT_EQ(game->interDalayTime, 30);
    EXPECT_EQ(game->theftPercent, 5);  // absurd: the default
    EXPECT_TRUE(game->rewardDelivered);
    EXPECT_EQ(store->GetCashRVAmount(), 40);
    EXPECT_EQ(game->latestVersion, "2.1");
    EXPECT_TRUE(game->remoteMediationApplied);
}

TEST_F(AnalyticsAndRemoteConfigTest, AStepFailureOrTheTenSecondBudgetAppliesTheFallback) {
    struct Case {
        const char* why;
        const char* failStep;
        // How long each step takes on the simulated clock. In the last case 4 s and 7 s would each
        // fit within 10 s alone, so only a budget shared by both waits, 11 s in total, catches it.
        double defaultsSeconds, fetchSeconds;
        const char* logged;
    };
    const Case cases[] = {
        {"defaults fail", "defaults", 0.2, 0.2, "RemoteConfig: Failed to set defaults."},
        {"fetch fails", "fetch", 0.2, 0.2, "RemoteConfig: Fetch failed or timed out."},
        {"activation fails", "activate", 0.2, 0.2, "RemoteConfig: Activation failed."},
        // 4 s and then 7 s: over the 10 s that bound all the waits together.
        {"too slow", "", 4, 7, "RemoteConfig: Fetch failed or timed out."},
    };
    for (const Case& c : cases) {
        // Values applied by one case would otherwise still be there to satisfy the next.
        NewRuntime();
        sdk().settings().Set("remoteConfigFail", std::string(c.failStep));
        sdk().settings().Set("remoteConfigDefaultsSeconds", c.defaultsSeconds);
        sdk().settings().Set("remoteConfigFetchSeconds", c.fetchSeconds);
        Make();
        LogCapture log;
        analytics->InitializeFirebase();
        // Outlasts both the 10 s budget and the 11 s that the slowest case would need.
        Advance(12);
        EXPECT_TRUE(log.Contains(c.logged)) << c.why;
        // The fallback amount differs from the bundled 40, so this shows that the fallback was
        // really applied and the bundled values were not merely left in place.
        EXPECT_EQ(store->GetCashRVAmount(), 300) << c.why;
        EXPECT_EQ(game->requiredVersion, "nan") << c.why;
        EXPECT_EQ(game->tournament_end_date, "2025-03-19T00:00:00Z") << c.why;
    }
}

// The remote configuration and the update prompt sit on the persistent managers' object, whose
// copy in each later scene goes at once: the registration stays with the live one, so a later
// analytics start (after a failed one) still starts the remote configuration.
TEST_F(AnalyticsAndRemoteConfigTest, TheLiveManagersKeepTheRegistrationAcrossSceneLoads) {
    // The first start has to fail, so that the remote configuration is still waiting when the
    // scene changes.
    sdk().settings().Set("analytics", std::string("unavailable"));
    ASSERT_TRUE(LoadScene("menu"));
    Advance(3);
    // Kept to compare by address later: a non-null instance alone would not show that it is the
    // same object.
    Remoteconfig* first = Remoteconfig::instance;
    Checkforupdate* prompt = Checkforupdate::instance;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(prompt, nullptr);
    ASSERT_EQ(FirebaseManager::instance->initializationStatus, PluginInitializationStatus::Failed);
    ASSERT_TRUE(LoadScene("gameplay"));
    // Gives the second scene's copies time to appear and be destroyed; their destruction must not
    // clear or replace the registered instance.
    Advance(1);
    EXPECT_EQ(Remoteconfig::instance, first);
    EXPECT_EQ(Checkforupdate::instance, prompt);
    sdk().settings().Set("analytics", std::string("available"));
    // Goes through the static instance, as the fixture's own pointers are not set without Make.
    FirebaseManager::instance->InitializeFirebase();
    Advance(2);
    // Proves that the restarted analytics reached the component from the first scene, not just
    // that its registration survived.
    EXPECT_TRUE(first->finished);
}

}  // namespace
