// The HUD's open-box button in the gameplay scene: offered only for a box the player could open
// now, and a press opens that box.
#include "floor/BoxOpenButton.h"

#include <gtest/gtest.h>

#include "FloorFixture.h"
#include "core/GameManager.h"
#include "floor/Box.h"
#include "floor/BoxManager.h"
#include "floor/ItemsSavingManager.h"

namespace {

using engine::Vector3;

class BoxOpenButtonTest : public FloorFixture {
protected:
    void LoadFloor() override { LoadGameplay(); }
    // Read through the hierarchy, so the button also counts as not offered while OpenBoxPanel or
    // FPSModePanel above it is switched off.
    bool Offered() const {
        return runtime->Find("Canvas/FPSModePanel/OpenBoxPanel/OpenBoxButton")->activeInHierarchy();
    }
    // A chair's box standing on the floor in front of the frozen view.
    ::Box* BoxAhead() { return DeliveredChairBox({0, 0.3f, -22}); }
};

// One box goes through five mixes of aim, delivery status and held tool, and is then carried. In
// the table only Delivered and AwaitingPickup give the button, and only with the box under the
// crosshair and no tool in hand.
TEST_F(BoxOpenButtonTest, OfferedOnlyForABoxThatCanBeOpenedNow) {
    FreezeView();
    ::Box* box = BoxAhead();
    engine::GameObject* tool = runtime->CreateObject("Sell Machine");
    struct Case {
        const char* what;
        bool aimed;
        ::Box::BoxDeliveryStatus status;
        bool toolHeld;
        bool offered;
    } cases[] = {{"nothing under the crosshair", false, ::Box::BoxDeliveryStatus::Delivered, false, false},
                 {"a delivered box", true, ::Box::BoxDeliveryStatus::Delivered, false, true},
                 {"a box waiting on the truck's tail", true, ::Box::BoxDeliveryStatus::AwaitingPickup, false, true},
                 {"a box still in transit", true, ::Box::BoxDeliveryStatus::InTransit, false, false},
                 {"a box, with the sell tool in hand", true, ::Box::BoxDeliveryStatus::Delivered, true, false}};
    for (const Case& c : cases) {
        // Status, tool and aim are all set in each pass, so no case inherits anything from the one
        // before.
        box->boxCurrentStatus = c.status;
        Game().UpdateCurrentPickedTool(c.toolHeld ? tool : nullptr);
        // The unaimed view looks up and towards +z from z -20, while the box lies behind it at z
        // -22.
        Aim({0, 1.6f, -20}, c.aimed ? Vector3{0, 0.3f, -22} : Vector3{0, 3, -15});
        Step(2);
        EXPECT_EQ(Offered(), c.offered) << c.what;
    }
    // The last case leaves the tool in hand, so it is let go before the box is picked.
    Game().UpdateCurrentPickedTool(nullptr);
    box->boxCurrentStatus = ::Box::BoxDeliveryStatus::Delivered;
    ASSERT_TRUE(box->TryPick());
    // With the view turned away, the offer can come only from the box in hand.
    Aim({0, 1.6f, -20}, {0, 3, -15});
    Step(2);
    EXPECT_TRUE(Offered()) << "a carried box";
}

TEST_F(BoxOpenButtonTest, APressOpensTheBoxUnderTheCrosshair) {
    FreezeView();
    ::Box* box = BoxAhead();
    // This shared copy keeps the record alive after the box opens, so its address can still be
    // looked up.
    auto record = box->itemsSavingProps;
    Aim({0, 1.6f, -20}, {0, 0.3f, -22});
    Step(2);
    ASSERT_TRUE(Offered());
    ASSERT_TRUE(engine::ui::UiInput(*runtime).Click("Canvas/FPSModePanel/OpenBoxPanel/OpenBoxButton").ok());
    EXPECT_TRUE(box->boxDestroyed);
    EXPECT_FALSE(ItemsSavingManager::instance->Contains(record.get()));
    EXPECT_EQ(Carried(), nullptr);
    Step(2);
    EXPECT_FALSE(Offered());
}

}  // namespace
