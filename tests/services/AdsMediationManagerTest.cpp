// The ad manager and its two wrappers against the SDK stand-ins, on the simulated clock.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Prefs.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/SdkServices.h"
#include "services/FirebaseManager.h"
#include "services/TenjinManager.h"
#include "services/ads/AdMobController.h"
#include "services/ads/AdsMediationManager.h"
#include "services/ads/MaxAdsManager.h"
#include "support/HeadlessFixture.h"
#include "ui/panels/IAPUiManager.h"

using namespace engine;

namespace {

class AdsMediationManagerTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        sdk().settings().Set("adFill", std::string("fill"));
        sdk().consent().SetMode("notRequired");
    }
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }

    // The persistent manager object as the menu scene makes it.
    AdsMediationManager& Make() {
        GameObject* o = runtime->CreateObject("Ads");
        o->AddComponent<GameManager>();
        o->AddComponent<FirebaseManager>()->InitializeFirebase();
        o->AddComponent<TenjinManager>();
        admob = o->AddComponent<AdMobController>();
        max = o->AddComponent<MaxAdsManager>();
        ads = o->AddComponent<AdsMediationManager>();
        Step();
        return *ads;
    }
    // Starts the ads and waits until both networks hold their ads.
    void Start(int mediation) {
        ads->InitializeMediationAds(mediation);
        Advance(4);
    }
    // Plays the shown ad's overlay: waits `seconds`, then presses its Close (or Skip).
    void Watch(double seconds, const char* button = "Panel/CloseButton") {
        Advance(seconds);
        GameObject* overlay = runtime->Find(std::string("AdOverlay/") + button);
        ASSERT_TRUE(overlay && overlay->activeInHierarchy()) << button;
        overlay->GetComponent<ui::Button>()->Click();
        Advance(0.5);
    }

    AdMobController* admob = nullptr;
    MaxAdsManager* max = nullptr;
    AdsMediationManager* ads = nullptr;
};

TEST_F(AdsMediationManagerTest, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
    Make();
    Start(0);
    std::vector<std::string> said;
    auto record = [&](const std::string& s) { said.push_back(s); };

    ads->ShowRewardedVideo(record, record);
    Advance(0.1);
    ASSERT_NE(runtime->Find("AdOverlay"), nullptr);
    // Closing early: the caller hears once that nothing was earned.
    Watch(2, "Panel/SkipButton");
    EXPECT_EQ(said, std::vector<std::string>{"Reward Failed!"});
    EXPECT_EQ(ads->rvWatchCount, 0);

    said.clear();
    Advance(2);  // the next ad loads
    ads->ShowRewardedVideo(record, record);
    Watch(5.1);
    EXPECT_EQ(said, std::vector<std::string>{"Reward Received!"});
    EXPECT_EQ(ads->rvWatchCount, 1);
    EXPECT_EQ(runtime->Find("AdOverlay"), nullptr);
}

TEST_F(AdsMediationManagerTest, ALateRewardPaysTheAdItCameWithAndNeverTheNext) {
    Make();
    // The reward arrives 0.05 s after the close: inside the wrappers' 0.1 s wait it counts.
    sdk().settings().Set("rewardAfterCloseSeconds", 0.05);
    Start(1);
    int earned = 0, failed = 0;
    ads->ShowRewardedVideo(
        [&](const std::string& s) {
            earned++;
            EXPECT_EQ(s, "Reward Earned!");
        },
        [&](const std::string&) { failed++; });
    Watch(5.1);
    EXPECT_EQ(earned, 1);
    // A reward that arrives after the check has given up pays nothing, now or later.
    sdk().settings().Set("rewardAfterCloseSeconds", 1.0);
    Advance(2);
    ads->ShowRewardedVideo([&](const std::string&) { earned++; },
                           [&](const std::string& s) {
                               failed++;
                               EXPECT_EQ(s, "Reward Failed!");
                           });
    Watch(5.1);
    Advance(2);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(admob->rvRewardReceived);
}

TEST_F(AdsMediationManagerTest, EveryTwentyFifthVideoStartsTheCooldown) {
    Make();
    LogCapture log;
    for (int i = 0; i < 25; ++i) ads->OnRVWatchSuccess();
    EXPECT_TRUE(log.Contains("RVWatch_Grp_5"));
    EXPECT_FLOAT_EQ(ads->rvCoolDownTimer, 720);
    std::string said;
    ads->ShowRewardedVideo(nullptr, [&](const std::string& s) { said = s; });
    EXPECT_EQ(said, "You Are On Cooldown Time! \n Rewarded Video Will Be Available In 12:00");
    Advance(1.5);
    EXPECT_EQ(ads->GetCoolDownTime(), "11:58");
}

TEST_F(AdsMediationManagerTest, OnlyThePrimaryNetworkServesRewardedVideos) {
    Make();
    // Mediation 1 makes the first network primary; starting it at 0 gave the second its ads.
    Start(0);
    ASSERT_TRUE(max->CanShowRewardedVideo());
    sdk().settings().Set("firstNetwork.adFill", std::string("noFill"));
    admob->rewardedAd = nullptr;
    ads->InitializeMediationAds(1);
    std::string said;
    ads->ShowRewardedVideo(nullptr, [&](const std::string& s) { said = s; });
    EXPECT_EQ(said, "Ad Not Available!");
}

TEST_F(AdsMediationManagerTest, InterstitialsArePacedAndFallBackUnderMediationZero) {
    Make();
    LogCapture log;
    // Only the first network fills.
    sdk().settings().Set("secondNetwork.adFill", std::string("noFill"));
    Start(0);
    EXPECT_FALSE(ads->CanShowInterstitial());  // the delay of 100 s runs from creation
    ads->interAdDelayTimer = 0;
    ASSERT_TRUE(admob->IsInterstitialLoaded());
    EXPECT_FALSE(ads->CanShowInterstitial());  // the first network is not consulted
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("AdTimeChckPsd"));
    EXPECT_TRUE(log.Contains("MaxAdNotAvl"));
    EXPECT_TRUE(log.Contains("AdmobAvl"));
    EXPECT_TRUE(log.Contains("Usr_BF_FrstInter"));
    EXPECT_FLOAT_EQ(ads->interAdDelayTimer, 100);
    Advance(1);
    EXPECT_EQ(runtime->Find("AdOverlay/Panel/CloseButton")->activeInHierarchy(), false);  // 2 s first
    Watch(1.2);
    EXPECT_TRUE(log.Contains("Usr_Af_FrstInter"));
    EXPECT_FALSE(ads->sessionFirstInterstitial);
    // No ad: still the check event and a new delay.
    log.Clear();
    ads->interAdDelayTimer = 0;
    admob->interstitialAd = nullptr;
    ads->ShowInterstitial();
    EXPECT_TRUE(log.Contains("AdTimeChckPsd"));
    EXPECT_TRUE(log.Contains("AdmobNotAvl"));
    EXPECT_FLOAT_EQ(ads->interAdDelayTimer, 100);
}

TEST_F(AdsMediationManagerTest, TheRemoveAdsOfferFollowsTheFirstCountedCloseThenEveryFifth) {
    Make();
    runtime->CreateObject("Shop")->AddComponent<IAPUiManager>();
    std::vector<int> counters;
    for (int close = 1; close <= 11; ++close) {
        ads->OnInterstitialClosed();
        ads->OnInterstitialClosed();  // a second report within 1 s counts once
        counters.push_back(ads->interstitialSuccessCounter);
        Advance(1.1);
    }
    // 5 right after an offer (the 1st, 6th and 11th closes).
    EXPECT_EQ(counters, (std::vector<int>{5, 4, 3, 2, 1, 5, 4, 3, 2, 1, 5}));
}

TEST_F(AdsMediationManagerTest, RepeatedStartsInitialiseEachNetworkOnce) {
    Make();
    ads->InitializeMediationAds(0);
    ads->InitializeMediationAds(0);
    max->InitializeAds(true);  // a start before the SDK answered
    admob->InitializeAds(true, true);
    Advance(4);
    EXPECT_EQ(sdk().network(0).initializeCalls, 1);
    EXPECT_EQ(sdk().network(1).initializeCalls, 1);
    // One interstitial and one rewarded load each, not one per start.
    EXPECT_EQ(sdk().network(1).loadCalls, 2);
    EXPECT_EQ(sdk().network(0).loadCalls, 2);
    int subscriptions = 0;
    for (const std::string& r : TenjinManager::instance->records) subscriptions += r.find("subscribe") == 0;
    EXPECT_EQ(subscriptions, 1);
    // What attribution keeps is also in its file in the data dir.
    EXPECT_NE(files::ReadText(dataDir + "/attribution.log").value_or("").find("subscribe second-network impressions"),
              std::string::npos);
}

TEST_F(AdsMediationManagerTest, ConsentOutcomes) {
    struct Case {
        const char* mode;
        AdsMediationManager::ConsentFetchStatus status;
        bool adsStart;
        bool retryScheduled;
    };
    using S = AdsMediationManager::ConsentFetchStatus;
    const Case cases[] = {
        {"notRequired", S::Fetched, true, false},
        {"error", S::Fetched, false, true},
        {"neverAllowed", S::Fetched, false, false},
        // An exception leaves Failed, so the next start asks again.
        {"throws", S::Failed, false, false},
    };
    for (const Case& c : cases) {
        NewRuntime();
        sdk().consent().SetMode(c.mode);
        Make();
        ads->InitializeMediationAds(0);
        Advance(0.5);
        EXPECT_EQ(ads->consentStatus, c.status) << c.mode;
        EXPECT_EQ(ads->adsStartupStarted(), c.adsStart) << c.mode;
        EXPECT_EQ(ads->IsInvoking("RetryConsentRequest"), c.retryScheduled) << c.mode;
    }
    // After the exception, a later start with a working SDK starts the ads.
    sdk().consent().SetMode("notRequired");
    ads->InitializeMediationAds(2);
    EXPECT_TRUE(ads->adsStartupStarted());
    EXPECT_EQ(ads->mediationToUse, 2);
}

TEST_F(AdsMediationManagerTest, TheConsentFormIsAskedOnceAndRemembered) {
    sdk().consent().SetMode("ask");
    Make();
    ads->InitializeMediationAds(0);
    Advance(0.5);
    ASSERT_NE(runtime->Find("ConsentDialog/Panel/Box/DeclineButton"), nullptr);
    EXPECT_FALSE(ads->adsStartupStarted());
    runtime->Find("ConsentDialog/Panel/Box/DeclineButton")->GetComponent<ui::Button>()->Click();
    Advance(0.2);
    EXPECT_TRUE(ads->adsStartupStarted());  // declined: ads still come, not personalised
    EXPECT_EQ(Prefs::GetString("AdConsent"), "declined");
    EXPECT_TRUE(sdk().consent().CanRequestAds());
}

TEST_F(AdsMediationManagerTest, LoadRetriesBackOffAndASuccessResetsOnlyTheSecondNetwork) {
    Make();
    sdk().settings().Set("adFill", std::string("error"));
    sdk().settings().Set("adLoadSeconds", 0.0);
    Start(0);
    // Attempts grow: 2, 4, 8... capped at 128 s.
    Advance(2 + 4 + 8 + 16 + 32 + 64 + 128 + 128 + 1);
    EXPECT_GE(max->interstitialRetryAttempt, 8);
    EXPECT_GE(admob->interRetryAttempt, 8);
    sdk().settings().Set("adFill", std::string("fill"));
    Advance(130);
    EXPECT_EQ(max->interstitialRetryAttempt, 0);
    EXPECT_GE(admob->interRetryAttempt, 8);  // never reset: the next failure waits 128 s
}

TEST_F(AdsMediationManagerTest, RevenueRecordsKeepTheirFieldOrder) {
    MaxAdsManager::ApplovinImpressionData m;
    m.revenue = m.publisher_revenue_decimal = 0.0125;
    m.publisher_revenue_micro = 12500;
    auto Keys = [](const std::string& json) {
        std::vector<std::string> keys;
        nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json);
        for (auto it = parsed.begin(); it != parsed.end(); ++it) keys.push_back(it.key());
        return keys;
    };
    std::vector<std::string> keys = Keys(MaxAdsManager::ToJson(m));
    EXPECT_EQ(keys, (std::vector<std::string>{"creative_id", "placement", "format", "country", "ad_revenue_currency",
                                              "network_placement", "publisher_revenue_decimal", "revenue_precision",
                                              "ad_unit_id", "publisher_revenue_micro", "revenue", "network_name"}));
    keys = Keys(AdMobController::ToJson({}));
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_unit_id", "currency_code", "response_id",
                                              "mediation_adapter_class_name", "precision_type",
                                              "publisher_revenue_micro", "publisher_revenue_decimal", "value_micros"}));
}

TEST_F(AdsMediationManagerTest, AStaleInterstitialIsReplacedButNotWhileOnScreen) {
    Make();
    Start(1);
    ASSERT_TRUE(admob->IsInterstitialLoaded());
    long long first = admob->interstitialAd->id;
    Advance(181);
    ASSERT_TRUE(admob->interstitialAd);
    EXPECT_NE(admob->interstitialAd->id, first);
    // On screen at the 180 s mark: it stays up.
    admob->interstitialLoadTime = 0.1f;
    ads->interAdDelayTimer = 0;
    ads->ShowInterstitial();
    Advance(1);
    EXPECT_NE(runtime->Find("AdOverlay"), nullptr);
}

// A placeholder left in the settings is a configuration error: that ad kind stays off, with no
// load and no retry behind it.
TEST_F(AdsMediationManagerTest, APlaceholderUnitIdSwitchesItsAdKindOffInsteadOfRetrying) {
    sdk().settings().Set("maxInterstitialId", std::string("ENTER_ANDROID_INTERSTITIAL_AD_UNIT_ID_HERE"));
    LogCapture log;
    Make();
    EXPECT_TRUE(log.Contains("Ad setting maxInterstitialId is still a placeholder"));
    EXPECT_EQ(max->InterstitialAdUnitId, "");
    Start(0);
    Advance(300);
    EXPECT_EQ(sdk().network(1).loadCalls, 1) << "the rewarded ad only";
    EXPECT_EQ(max->interstitialRetryAttempt, 0);
    EXPECT_TRUE(max->CanShowRewardedVideo());
}

// A second-network impression: "ad_impression" with its six parameters in order, and the same
// revenue in the attribution record, a million times it in publisher_revenue_micro.
TEST_F(AdsMediationManagerTest, ASecondNetworkImpressionReachesAnalyticsAndAttribution) {
    Make();
    Start(0);
    ads->ShowRewardedVideo(nullptr, nullptr);
    Advance(0.5);
    const sdk::Analytics::Event* impression = nullptr;
    for (const auto& e : sdk().analytics().events())
        if (e.name == "ad_impression") impression = &e;
    ASSERT_NE(impression, nullptr);
    std::vector<std::string> names;
    for (const auto& p : impression->parameters) names.push_back(p.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(std::get<std::string>(impression->parameters[0].value), "AppLovin");
    double value = std::get<double>(impression->parameters[4].value);
    EXPECT_GT(value, 0);
    std::string record;
    for (const std::string& r : TenjinManager::instance->records)
        if (r.rfind("second-network impression ", 0) == 0) record = r.substr(26);
    ASSERT_FALSE(record.empty());
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(record);
    EXPECT_DOUBLE_EQ(json["revenue"].get<double>(), value);
    EXPECT_DOUBLE_EQ(json["publisher_revenue_decimal"].get<double>(), value);
    EXPECT_DOUBLE_EQ(json["publisher_revenue_micro"].get<double>(), value * 1000000);
}

// The remote value "mediation" arrives during the first menu start-up; a later menu start-up
// that starts the ads again (the first network never answered) keeps it rather than putting 0.
TEST_F(AdsMediationManagerTest, ALaterMenuStartUpKeepsTheRemoteMediation) {
    std::ofstream(dataDir + "/remote_config.json") << R"({"mediation": 1})";
    sdk().settings().Set("firstNetwork.adInitSeconds", 1e6);
    auto startMenu = [&] {
        LogCapture log;
        ASSERT_TRUE(LoadScene("menu"));
        for (int i = 0; i < 600 && !log.Contains("Menu start-up: finished"); ++i) Step();
        ASSERT_TRUE(log.Contains("Menu start-up: finished"));
        EXPECT_TRUE(log.Contains("Menu start-up: ads"));
    };
    startMenu();
    Advance(2);
    ASSERT_EQ(AdsMediationManager::instance->mediationToUse, 1);
    ASSERT_FALSE(AdsMediationManager::instance->IsAdsInitialized());
    startMenu();
    EXPECT_EQ(AdsMediationManager::instance->mediationToUse, 1);
}

}  // namespace

TEST_F(AdsMediationManagerTest, TheMediationDebuggerOpensFiveSecondsAfterItIsAsked) {
    Make();
    max->StartRoutine(max->callSDkDebugger());
    Advance(4.5);
    EXPECT_EQ(sdk().network(1).debuggerOpens, 0);
    Advance(1);
    EXPECT_EQ(sdk().network(1).debuggerOpens, 1);
}

TEST_F(AdsMediationManagerTest, SessionAndAppStorePurchaseReachAttribution) {
    Make();
    TenjinManager& tenjin = *TenjinManager::instance;
    tenjin.records.clear();
    tenjin.CallSessionEvent();
    tenjin.CallSessionEvent();
    EXPECT_TRUE(tenjin.isSessionEventFired);
    EXPECT_EQ(tenjin.records, (std::vector<std::string>{"connect", "event Session", "conversion value 1 low"}));

    tenjin.records.clear();
    tenjin.OnIOSPurcahseTransaction("remove_ads", "USD", 1, 2.99, "T-1", "receipt");
    ASSERT_EQ(tenjin.records.size(), 3u);
    EXPECT_NE(tenjin.records[0].find("remove_ads USD x1"), std::string::npos);
    EXPECT_NE(tenjin.records[0].find("id T-1 with receipt"), std::string::npos);
    EXPECT_EQ(tenjin.records[1], "conversion value 6 high");
    EXPECT_EQ(tenjin.records[2], "conversion value 7 high");
}
