// The stand-ins' answers arrive a frame later, never inside the call, and their overlays keep
// the game's hands off while frames run.
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Button.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using input::Input;
using input::KeyCode;

namespace {

class SdkServicesTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        // Comes after the base SetUp because sdk() needs the services to exist. With "fill" set,
        // ad loads succeed unless a test changes it.
        sdk().settings().Set("adFill", std::string("fill"));
    }
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }
    // The network started and one ad of `kind` loaded, as the game's managers do it.
    sdk::AdNetwork::AdPtr StartAndLoad(sdk::AdNetwork& network, sdk::AdNetwork::Kind kind) {
        network.Initialize({});
        Advance(0.6);
        sdk::AdNetwork::AdPtr ad;
        // The callback captures the local ad by reference, so the wait below must cover the load
        // delay: an answer after the return would write to a dead variable. If the load fails, the
        // caller gets an empty pointer.
        network.Load(kind, "unit", [&](const sdk::AdNetwork::LoadResult& r) { ad = r.ad; });
        Advance(1.1);
        return ad;
    }
};

TEST_F(SdkServicesTest, AnswersComeOnALaterFrameAndAnOverlayBlocksGameInput) {
    sdk::AdNetwork& network = sdk().network(0);
    bool initialised = false;
    network.Initialize([&] { initialised = true; });
    EXPECT_FALSE(initialised);  // never inside the call
    Advance(0.6);
    ASSERT_TRUE(initialised);
    sdk::AdNetwork::AdPtr ad;
    network.Load(sdk::AdNetwork::Kind::Interstitial, "unit", [&](const sdk::AdNetwork::LoadResult& r) { ad = r.ad; });
    Advance(1.1);
    ASSERT_TRUE(network.CanShow(ad));

    bool closed = false;
    sdk::AdNetwork::ShowEvents events;
    events.closed = [&] { closed = true; };
    network.Show(ad, events);
    EXPECT_FALSE(network.CanShow(ad));  // single-use
    // The key goes down while the overlay is up and reads as released. It is held back, not lost:
    // after closing it reads as pressed with no second injection.
    Input::InjectKey(KeyCode::W, true);
    Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    Advance(2.1);
    GameObject* close = runtime->Find("AdOverlay/Panel/CloseButton");
    ASSERT_TRUE(close && close->activeInHierarchy());
    close->GetComponent<ui::Button>()->Click();
    // Click alone does not report the close; the event arrives within the next two frames.
    EXPECT_FALSE(closed);
    Step(2);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // the overlay gone, the held key reads again
    // Input is reached through static calls, so a key left down could carry over into a later
    // test.
    Input::InjectKey(KeyCode::W, false);
}

// What a phone does around a full-screen ad: the game is paused (and saves) and its clock
// stands still until the ad closes.
class PauseRecorder : public Component {
public:
    // Keeps the order as well as the number of calls, so a repeated pause or a missing resume
    // shows up in the comparison.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

TEST_F(SdkServicesTest, AFullScreenAdPausesTheGameAndStopsItsClockUntilItCloses) {
    auto* recorder = runtime->CreateObject("Recorder")->AddComponent<PauseRecorder>();
    sdk::AdNetwork& network = sdk().network(1);
    sdk::AdNetwork::AdPtr ad = StartAndLoad(network, sdk::AdNetwork::Kind::Rewarded);
    // A scale other than the usual 1 shows that closing the ad puts back the game's own value and
    // not a default.
    Time::SetTimeScale(0.5f);
    network.Show(ad, {});
    Step(2);
    EXPECT_EQ(recorder->pauses, std::vector<bool>{true});
    double gameTime = runtime->time().time;
    // Frames go on running for 5.5 seconds and the overlay stays usable, yet game time must not
    // move at all, so exact equality is the right comparison.
    Advance(5.5);
    EXPECT_EQ(runtime->time().time, gameTime);
    runtime->Find("AdOverlay/Panel/CloseButton")->GetComponent<ui::Button>()->Click();
    Step(2);
    EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(SdkServicesTest, OfflineOrWithoutFillNoAdLoadsShowsOrBanners) {
    sdk::AdNetwork& network = sdk().network(0);
    sdk::AdNetwork::AdPtr ad = StartAndLoad(network, sdk::AdNetwork::Kind::Interstitial);
    ASSERT_TRUE(ad);

    // The ad was loaded while still online, so the failed show below is due to the network state
    // and not to a missing ad.
    sdk().SetOfflineSimulated(true);
    sdk::AdNetwork::LoadResult offline;
    network.Load(sdk::AdNetwork::Kind::Interstitial, "unit", [&](const sdk::AdNetwork::LoadResult& r) { offline = r; });
    std::string failed;
    sdk::AdNetwork::ShowEvents events;
    events.failedToShow = [&](const std::string& e) { failed = e; };
    network.Show(ad, events);
    network.ShowBanner("banner", {});
    Advance(1.1);
    EXPECT_FALSE(offline.ad);
    // An empty ad would also be the state before any answer came, so the error code is checked
    // too.
    EXPECT_EQ(offline.errorCode, 2);
    EXPECT_NE(failed.find("no network"), std::string::npos);
    EXPECT_FALSE(network.showing());
    EXPECT_FALSE(network.bannerShowing());

    sdk().SetOfflineSimulated(false);
    sdk().settings().Set("adFill", std::string("noFill"));
    // Back online, the banner is now held back by the fill setting alone. The setting is read on
    // each ShowBanner call: switching to "fill" shows the banner at once, with no new Initialize
    // and no frame in between.
    network.ShowBanner("banner", {});
    EXPECT_FALSE(network.bannerShowing());
    sdk().settings().Set("adFill", std::string("fill"));
    network.ShowBanner("banner", {});
    EXPECT_TRUE(network.bannerShowing());
}

}  // namespace
