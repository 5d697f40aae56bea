// The connectivity watchdog against a loopback endpoint, and F10's simulated offline.
#include <gtest/gtest.h>

#include <httplib.h>
#include <atomic>
#include <thread>

#include "core/GameManager.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/web/WebRequests.h"
#include "services/FirebaseManager.h"
#include "services/InternetConnectivity.h"
#include "support/HeadlessFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;

namespace {

// Ties a real HTTP endpoint to simulated frames: a test flips `up` to choose the answer, calls Run
// to let the watchdog's cycle pass, then reads the flag, the overlay and `probes`.
class InternetConnectivityTest : public HeadlessFixture {
protected:
    void SetUp() override {
        withServices = true;
        HeadlessFixture::SetUp();
        // The route is registered before the server starts, so no early probe can miss it. Being
        // down means a 503 answer here, not a refused connection.
        server.Get("/ping", [this](const httplib::Request&, httplib::Response& res) {
            ++probes;
            if (up)
                res.set_content("ok", "text/plain");
            else
                res.status = 503;
        });
        ASSERT_TRUE(loopback.Start());
        port = loopback.port;
    }
    void TearDown() override {
        // The handler captures `this` and touches the counters, so the server stops before the
        // base class tears down the rest.
        loopback.Stop();
        HeadlessFixture::TearDown();
    }
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }
    // Steps `seconds` of frames, letting each probe's transfer finish between frames.
    void Run(double seconds) {
        // Game time moves 0.1 s a frame while transfers take real time, hence the wait before each
        // step; Run(5.5) is about 55 frames.
        for (double t = 0; t < seconds; t += 0.1) {
            if (web::WebRequests::Instance()->PendingCount() > 0) web::WebRequests::Instance()->WaitForTransfers(5);
            backend->frameTime = 0.1f;
            Step();
        }
    }
    int NoInternetEvents() {
        int n = 0;
        for (const auto& e : sdk().analytics().events()) n += e.name == "NoInternet";
        return n;
    }
    LoopbackServer loopback;
    httplib::Server& server = loopback.server;
    int port = 0;
    // Written or read by the server's handler as well as by the test's own thread, so both are
    // atomic.
    std::atomic<int> probes{0};
    std::atomic<bool> up{true};
};

TEST_F(InternetConnectivityTest, TheProbeCycleFollowsTheEndpointAndTheOverlayFollowsTheRemoteSwitch) {
    sdk().settings().Set("connectivityProbeUrl", "http://127.0.0.1:" + std::to_string(port) + "/ping");
    GameObject* o = runtime->CreateObject("Managers");
    o->AddComponent<GameManager>();
    o->AddComponent<FirebaseManager>()->InitializeFirebase();
    auto* watchdog = o->AddComponent<InternetConnectivity>();
    EXPECT_FALSE(watchdog->InterNetAvailable);  // until the first probe ends
    Run(1);
    EXPECT_TRUE(watchdog->InterNetAvailable);
    EXPECT_EQ(probes, 1);
    Run(5);
    EXPECT_EQ(probes, 2);  // one cycle every 5 s

    up = false;
    // Half a second more than the 5 s cycle, so at least one probe meets the new answer.
    Run(5.5);
    EXPECT_FALSE(watchdog->InterNetAvailable);
    EXPECT_EQ(NoInternetEvents(), 1);
    // Remote "connectivity" 0: no overlay, though the flag and the event still follow.
    EXPECT_FALSE(watchdog->overlay->activeSelf());
    watchdog->UpateConnectivityCheckStatus(1);
    Run(5.5);
    EXPECT_TRUE(watchdog->overlay->activeSelf());
    up = true;
    Run(5.5);
    EXPECT_FALSE(watchdog->overlay->activeSelf());
    EXPECT_TRUE(watchdog->InterNetAvailable);

    // F10: offline without a request, then back.
    int before = probes;
    sdk().SetOfflineSimulated(true);
    Run(5.5);
    EXPECT_FALSE(watchdog->InterNetAvailable);
    EXPECT_TRUE(watchdog->overlay->activeSelf());
    // The endpoint still answers 200 at this point, so an unchanged count shows that the simulated
    // switch alone took the flag down.
    EXPECT_EQ(probes, before);
}

}  // namespace
