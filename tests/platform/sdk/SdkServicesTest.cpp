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
        sdk().settings().Set("adFill", std::string("fill"));
    }
    sdk::SdkServices& sdk() { return *sdk::SdkServices::Instance(); }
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
    Input::InjectKey(KeyCode::W, true);
    Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
    Advance(2.1);
    GameObject* close = runtime->Find("AdOverlay/Panel/CloseButton");
    ASSERT_TRUE(close && close->activeInHierarchy());
    close->GetComponent<ui::Button>()->Click();
    EXPECT_FALSE(closed);
    Step(2);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Input::GetKey(KeyCode::W));  // the overlay gone, the held key reads again
    Input::InjectKey(KeyCode::W, false);
}

}  // namespace
