/*
 * Calls hover, interact and turn-off straight on the component found on a scene object, without
 * aiming or tapping. Results are read back from the UI singleton, the carried item and the player
 * data, which keep their state between calls, so the order of steps inside a test matters.
 * Placed-item handles and proxies act for another object; their tests build plain boxes and set
 * that link by hand, trying the unset link before the real one.
 */
#include <gtest/gtest.h>

#include "core/PlayerDataManager.h"
#include "floor/FloorFixture.h"
#include "floor/PaintGun.h"
#include "floor/PickableDetecter.h"
#include "floor/PlacedItem.h"
#include "floor/UpcomingCollider.h"
#include "platform/runtime/Log.h"

using namespace engine;

namespace {

// The other interactables of the business floor, in the gameplay scene where they stand.
class InteractablesTest : public FloorFixture {
protected:
    void LoadFloor() override { LoadGameplay(); }
    // Gives null both when the path finds no object and when the object found carries no
    // interactable.
    InteractableObjects* At(const std::string& path) {
        GameObject* go = runtime->Find(path);
        return go ? InteractableObjects::FindOn(*go) : nullptr;
    }
    std::string Banner() const { return UIController::instance->instructionShown; }
    // Returns a reference into the live player data, so assigning to Level() changes the level the
    // interactables see.
    static int& Level() { return PlayerDataManager::instance->playerData->playerLevel; }
};

TEST_F(InteractablesTest, EachOneNamesItselfWhenTargeted) {
    struct Case {
        const char* path;
        const char* label;
        bool interactButton;
    };
    const Case cases[] = {
        {"BusinessFloor/ComputerDesk/Computer", "Tap to Open Game Store!", true},
        {"BusinessFloor/ComputerDesk/Paint Gun", "Paint Gun", true},
        {"BusinessFloor/LockedAreas/PoolAreaBarrier", "Area Locked!", false},
        {"BusinessFloor/LockedAreas/SpaAreaBarrier", "Area Locked!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Wipes the text of the previous row first. The two barriers share one label, so without
        // this the second would pass on the text left by the first.
        UIController::instance->DisplayHoverObjectName("", false, HoverInstructionType::Unknown);
        InteractableObjects* target = At(c.path);
        ASSERT_NE(target, nullptr);
        target->OnHoverItems();
        EXPECT_EQ(HoverText(), c.label);
        EXPECT_EQ(UIController::instance->pickButton->activeSelf(), c.interactButton);
        target->TurnOffOutline();
    }
}

TEST_F(InteractablesTest, TheComputerOpensThePCPanelAndTheLockedAreasSpeakFromLevel22) {
    At("BusinessFloor/ComputerDesk/Computer")->OnInteract();
    EXPECT_TRUE(runtime->Find("Canvas/PCPanel")->activeInHierarchy());
    UIController::instance->OnClosePCPanel();

    InteractableObjects* area = At("BusinessFloor/LockedAreas/PoolAreaBarrier");
    // 21 is the last level that stays silent and 22 the first that speaks. The silent case has to
    // run first, because it expects a banner that nothing has written to yet.
    Level() = 21;
    area->OnInteract();
    EXPECT_EQ(Banner(), "");
    Level() = 22;
    area->OnInteract();
    EXPECT_EQ(Banner(), "Coming Soon!");
}

TEST_F(InteractablesTest, ThePaintGunIsPickedUpAndCarried) {
    GameObject* gun = runtime->Find("BusinessFloor/ComputerDesk/Paint Gun");
    LogCapture log;
    At("BusinessFloor/ComputerDesk/Paint Gun")->OnInteract();
    EXPECT_EQ(Carried(), gun);
    EXPECT_TRUE(log.Contains("Paint Gun Interacted"));
}

TEST_F(InteractablesTest, APlacedItemsHandlePicksItUpOnlyWhenThePickHappens) {
    ItemPickandPlace* chair = Item("Handle Chair", {2, 0, 2}, false);
    // The handle is an object of its own, apart from the chair, so it can be switched off while
    // the chair goes into the hands.
    GameObject* handle = Box("Handle", {2, 0.25f, 2}, {0.6f, 0.6f, 0.6f});
    auto* placed = handle->AddComponent<PlacedItem>();
    Step();

    // No item, or an item without an interactable: nothing happens.
    placed->OnInteract();
    GameObject* bare = runtime->CreateObject("Bare");
    placed->placingItem = bare;
    placed->OnInteract();
    EXPECT_TRUE(handle->activeSelf());
    EXPECT_EQ(Carried(), nullptr);

    placed->placingItem = &chair->gameObject();
    placed->OnHoverItems();
    EXPECT_EQ(HoverText(), "Tap To Pick Handle Chair");
    // Picking is not allowed just now: the handle stays.
    Game().canPickItem = false;
    placed->OnInteract();
    EXPECT_EQ(Carried(), nullptr);
    EXPECT_TRUE(handle->activeSelf());
    Game().canPickItem = true;
    placed->OnInteract();
    EXPECT_EQ(Carried(), &chair->gameObject());
    EXPECT_FALSE(handle->activeSelf());
}

TEST_F(InteractablesTest, AToolOtherThanTheSellToolIsRefusedOnAPlacedItem) {
    ItemPickandPlace* chair = Item("Tool Chair", {2, 0, -2}, false);
    auto* placed = Box("Handle", {2, 0.25f, -2}, {0.6f, 0.6f, 0.6f})->AddComponent<PlacedItem>();
    placed->placingItem = &chair->gameObject();
    // Any object can be registered as the tool in hand; this one is not the sell tool. The
    // unchanged cash and the still active chair show that the refusal comes before any sale.
    Game().UpdateCurrentPickedTool(runtime->CreateObject("Wrench"));
    const int cash = PlayerDataManager::instance->playerData->playerCash;
    placed->OnInteract();
    EXPECT_EQ(Banner(), "Already Picked A Tool");
    EXPECT_EQ(PlayerDataManager::instance->playerData->playerCash, cash);
    EXPECT_TRUE(chair->gameObject().activeSelf());
}

TEST_F(InteractablesTest, AProxyForwardsToWhatItStandsForAndToNothingElse) {
    CountingInteractable* target = Target("Proxied", {0, 0.5f, 6});
    auto* proxy = Box("Proxy", {0, 0.5f, 7}, {1, 1, 1})->AddComponent<PickableDetecter>();
    proxy->OnHoverItems();  // unset: nothing to forward to
    proxy->detecterContaniningItem = &proxy->gameObject();
    proxy->OnInteract();  // itself: no endless forwarding
    proxy->detecterContaniningItem = &target->gameObject();
    proxy->OnHoverItems();
    proxy->OnInteract();
    proxy->TurnOffOutline();
    // One call of each kind was made after the link was set to the target. A count of 2 would mean
    // that an earlier call, made while the link was unset or pointed at the proxy, had been kept
    // or repeated.
    EXPECT_EQ(target->hoverCount, 1);
    EXPECT_EQ(target->interactCount, 1);
    EXPECT_EQ(target->turnOffCount, 1);
}

}  // namespace
