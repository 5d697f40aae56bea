#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "game/GamePurchaseHost.h"
#include "platform/audio/AudioOutput.h"

using namespace engine;

namespace {

// The whole gameplay scene, played through its touch controls and HUD buttons only.
class FloorPlayTest : public FloorFixture {
protected:
    void LoadFloor() override {
        LoadGameplay();
        if (HasFatalFailure()) return;
        Advance(0.3);  // the controls come on 0.2 s after start-up
    }
    Vector3 Centre(const GameObject& item) const { return item.transform().position() + Vector3{0, 0.45f, 0}; }
    static bool Played(const std::string& clip) {
        for (const audio::PlayedSound& p : audio::Recorder().played)
            if (p.clip == clip) return true;
        return false;
    }
};

TEST_F(FloorPlayTest, WalkLookPickThrowPickAgainPlaceAndSellForFifteenPercent) {
    GameObject* chair = runtime->Find("BusinessFloor/Items/Wooden Chair");
    ASSERT_NE(chair, nullptr);
    auto* item = chair->GetComponent<ItemPickandPlace>();
    auto* handle = chair->GetComponent<PlacedItem>();

    // Walk in with the joystick, to footsteps.
    audio::Recorder().Clear();
    Vector3 start = character->transform().position();
    HoldJoystick({0, 1}, 1.0);
    EXPECT_GT(character->transform().position().z - start.z, 3);
    EXPECT_TRUE(Played("sounds/Footstep1.wav"));
    EXPECT_TRUE(Played("sounds/Footstep2.wav"));

    // Look at the chair with the touch pad: the crosshair finds it.
    LookAt(Centre(*chair));
    ASSERT_EQ(Targeted(), handle);
    EXPECT_EQ(HoverText(), "Tap To Pick Wooden Chair");

    // A tap picks it into the placement preview.
    Tap();
    ASSERT_EQ(Carried(), chair);
    EXPECT_TRUE(item->isObjectInteracting);

    EXPECT_TRUE(Played("sounds/Pick.wav"));

    // Nothing under the crosshair: a tap throws it.
    LookAt(view->transform().position() + Vector3{0, -1.6f, 0} + character->transform().forward() * 0.8f);
    EXPECT_EQ(Targeted(), nullptr);
    Tap();
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_FALSE(item->isObjectInteracting);
    EXPECT_TRUE(Played("sounds/Throw.wav"));
    Advance(2);
    EXPECT_NEAR(chair->transform().position().y, 0, 0.05f) << "it landed on the floor";

    // Pick it again where it lies.
    LookAt(Centre(*chair));
    ASSERT_EQ(Targeted(), handle) << "the chair lies within reach";
    Tap();
    ASSERT_EQ(Carried(), chair);

    // The preview follows the view onto clear floor; the place button puts it down.
    LookAt(view->transform().position() + Vector3{-3, -0.9f, 3});
    Step(5);
    ASSERT_TRUE(item->canPlaceObject) << "clear floor";
    Vector3 previewAt = chair->transform().position();
    ASSERT_TRUE(ui::UiInput(*runtime).Click("Canvas/FPSModePanel/PlacementButtons/PlaceButton").ok());
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_FALSE(item->isObjectInteracting);
    EXPECT_TRUE(chair->GetComponent<physics::Rigidbody>()->isKinematic);
    Step(10);
    EXPECT_NEAR(Vector3::Distance(chair->transform().position(), previewAt), 0, 1e-3f) << "it stays where it was put";

    // The sell-tool button puts the tool in hand; the chair then offers itself for sale and a
    // tap sells it.
    GameObject* sellTool = runtime->Find("Player/PlayerCamera/ToolParent/Sell Machine");
    ASSERT_NE(sellTool, nullptr);
    GamePurchaseHost().GrantSellMachine();
    ASSERT_TRUE(ui::UiInput(*runtime).Click("Canvas/FPSModePanel/SellToolButton").ok());
    EXPECT_TRUE(sellTool->activeInHierarchy());
    EXPECT_EQ(GameController::instance->currentPickedTool.Get(), sellTool);
    LookAt(Centre(*chair));
    ASSERT_EQ(Targeted(), handle);
    EXPECT_EQ(HoverText(), "Tap to Sell!");
    int price = GameManager::instance->GetItem(CategoryName::Furniture, 1, 0)->itemPrice;
    int cashBefore = PlayerDataManager::instance->playerData->playerCash;
    Tap();
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash - cashBefore, static_cast<int>(price * 0.15f));
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash - cashBefore, 18);
    EXPECT_FALSE(chair->activeSelf());
    EXPECT_EQ(Targeted(), nullptr);

    // The same button puts it away.
    GamePurchaseHost().GrantSellMachine();
    ASSERT_TRUE(ui::UiInput(*runtime).Click("Canvas/FPSModePanel/SellToolButton").ok());
    EXPECT_FALSE(sellTool->activeSelf());
    EXPECT_EQ(GameController::instance->currentPickedTool.Get(), nullptr);
}

TEST_F(FloorPlayTest, TheSellToolStaysAwayWhileSomethingIsCarried) {
    GameObject* chair = runtime->Find("BusinessFloor/Items/Wooden Chair");
    ASSERT_NE(chair, nullptr);
    HoldJoystick({0, 1}, 1.0);
    LookAt(Centre(*chair));
    Tap();
    ASSERT_EQ(Carried(), chair);
    GamePurchaseHost().GrantSellMachine();
    ASSERT_TRUE(ui::UiInput(*runtime).Click("Canvas/FPSModePanel/SellToolButton").ok());
    EXPECT_EQ(GameController::instance->currentPickedTool.Get(), nullptr);
    EXPECT_FALSE(runtime->Find("Player/PlayerCamera/ToolParent/Sell Machine")->activeSelf());
    EXPECT_EQ(UIController::instance->instructionsText->text, "Drop Item");
}

}  // namespace
