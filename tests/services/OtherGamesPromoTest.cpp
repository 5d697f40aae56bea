// The promotion board's store link and event, and links that are not https.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/runtime/App.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "services/FirebaseManager.h"
#include "services/OtherGamesPromo.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

class OtherGamesPromoTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp(), which reads it when it builds the runtime; the SDK
        // services used below depend on it.
        withServices = true;
        HeadlessFixture::SetUp();
    }
};

TEST_F(OtherGamesPromoTest, TheLinkIsBuiltFromTheSettingWithEncodedValuesAndLoggedOnce) {
    GameObject* o = runtime->CreateObject("Managers");
    o->AddComponent<GameManager>();
    o->AddComponent<FirebaseManager>()->InitializeFirebase();
    // Lets the analytics start finish, since events sent before it are lost and the click would
    // leave no record.
    Step(2);
    auto* board = runtime->CreateObject("Board")->AddComponent<OtherGamesPromo>();
    // The name has capitals, a space and an ampersand on purpose. It is lowercased for both uses
    // but percent-encoded only in the link, where a bare "&" would end the utm_campaign value
    // early.
    board->gameToPromote = "Orlisk Farm&Co";
    board->url = "com.example.orlisk";
    board->OnInteract();
    ASSERT_EQ(App::OpenedUrls().size(), 1u);
    EXPECT_EQ(App::OpenedUrls()[0],
              "https://play.google.com/store/apps/details?id=com.example.orlisk&utm_source=velmora_game"
              "&utm_medium=in_app&utm_campaign=velmora_to_orlisk%20farm%26co_promo");
    const auto& events = sdk::SdkServices::Instance()->analytics().events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "cross_promo_click");
    // The event keeps the plain text, without the link's encoding. std::get throws if the
    // parameter holds another type.
    EXPECT_EQ(std::get<std::string>(events[0].parameters[1].value), "orlisk farm&co_game");

    // No package id: the tap is ignored. A base that is not https opens nothing.
    board->url = "";
    board->OnInteract();
    EXPECT_EQ(OtherGamesPromo::PageAddress("http://example.org/?id=", "x", "y"), "");
    App::OpenURL("javascript:alert(1)");
    // The count is still 1 from the first tap, so this one check covers both the tap without a
    // package id and the javascript address.
    EXPECT_EQ(App::OpenedUrls().size(), 1u);
}

}  // namespace
