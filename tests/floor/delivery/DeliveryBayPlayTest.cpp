// The delivery bay as a player meets it in the gameplay scene: the countdown panel pressed on
// screen, the boxes and the unloading offer reached with the crosshair from where the player can
// stand, and a yard that nobody walks out of.
#include <gtest/gtest.h>

#include "floor/delivery/RunUntil.h"

#include "core/GameManager.h"
#include "floor/Box.h"
#include "floor/FloorFixture.h"
#include "floor/delivery/AutoUnloadByRV.h"
#include "floor/delivery/DeliveryTruck.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "floor/delivery/ParkingSpaceKeeper.h"
#include "floor/delivery/TruckDriver.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/runtime/Files.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkServices.h"
#include "platform/ui/Toggle.h"
#include "services/InternetConnectivity.h"
#include "support/GameplayStart.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizationManager.h"

using namespace engine;

namespace {

// Root of the countdown panel. Tests add the name of a child to reach its texts and buttons.
const std::string kPanel = "Canvas/DeliveryCountdown/Panel";

// Fixture on the full gameplay scene with the tutorial finished. Orders go straight to the
// delivery manager, while everything the player does goes through screen presses, the crosshair
// and the joystick.
class DeliveryBayPlayTest : public FloorFixture {
protected:
    void LoadFloor() override {
        // Start-up runs until Ready holds, and the tutorial is finished before the first test
        // step.
        ASSERT_TRUE(RunGameplayStartUp(*runtime, *backend, Ready));
        FinishTutorial();
        Advance(0.3);  // the controls come on 0.2 s after start-up
    }
    // Asked repeatedly during start-up, when the managers may not exist yet, so each instance is
    // tested before its data flag is read.
    static bool Ready() {
        return GameController::instance && GameController::instance->isDataInitialized &&
               DeliveryTruckManager::instance && DeliveryTruckManager::instance->isDataInitialized;
    }
    static DeliveryTruckManager& Manager() { return *DeliveryTruckManager::instance; }
    // Null while no truck is on its way or in the bay, which tests use to see that one has left.
    DeliveryTruck* Truck() { return Manager().currentActiveTruck.Get(); }
    // An order of the given number of boxes, all with the same piece of furniture.
    void Order(int boxes) {
        std::vector<BoxDataToSpawn> order{{GameManager::instance->GetItem(CategoryName::Furniture, 0, 0), boxes}};
        Manager().PlaceDelivery(order);
    }
    template <class F>
    bool RunUntil(F cond, double seconds) {
        // The leading :: is needed: without it the name would find this member again and not the
        // free function. Time passes through Advance, so the condition is checked against a scene
        // that is running, and false comes back when the seconds are used up.
        return ::RunUntil([this](double t) { Advance(t); }, cond, seconds);
    }
    std::string Shown(const std::string& path) {
        GameObject* go = runtime->Find(path);
        auto* text = go ? go->GetComponent<ui::Text>() : nullptr;
        // A missing object or text gives a readable string instead of a crash, so a failed
        // comparison names the path that was not found.
        return text ? text->text : "<no text at " + path + ">";
    }
    bool Active(const std::string& path) {
        GameObject* go = runtime->Find(path);
        // Looks at the whole chain of parents, so a page under a closed panel counts as not
        // active.
        return go && go->activeInHierarchy();
    }
    // Clicks as a player would, so a button that cannot be pressed gives false. The tests rely on
    // that to show that a skip is no longer on offer.
    bool Press(const std::string& path) { return ui::UiInput(*runtime).Click(path).ok(); }
    // The player stands at `feet` (as after walking there) and the view catches up with him.
    void StandAt(Vector3 feet) {
        // Moved through the motor and not the transform, since the motor owns the character's
        // position. The 60 frames are one second, in which the motor can also push the character
        // out of a blocked spot; callers measure the distance afterwards to notice that.
        character->GetComponent<physics::CharacterMotor>()->SetPositionAndRotation(feet, Quaternion::Identity());
        Step(60);
    }
    static Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }
    static Vector3 Centre(GameObject& go) { return go.transform().position(); }
    std::string Banner() { return UIController::instance->instructionShown; }
};

TEST_F(DeliveryBayPlayTest, CountdownPanelShowsTheWaitAndItsSkipsArePressedOnScreen) {
    EXPECT_FALSE(Active(kPanel));
    Order(1);
    Step();
    ASSERT_TRUE(Active(kPanel));
    EXPECT_EQ(Shown(kPanel + "/TimerText"), "Delivery Arrives In: 00:25");
    EXPECT_EQ(Shown(kPanel + "/BlitzButton/Price"), "0") << "the first delivery skips for free";
    Advance(5);
    EXPECT_EQ(Shown(kPanel + "/TimerText"), "Delivery Arrives In: 00:20");

    // In another language the label is translated and the time follows it.
    LocalizationManager& texts = *LocalizationManager::instance;
    // The language table is read from the local assets, because the translation below needs a
    // third language to switch to.
    texts.SortLanguagesData(files::ReadText(std::string(MOTEL_ASSETS_DIR) + "/" + texts.localTable).value_or(""),
                            false);
    ASSERT_GE(texts.languages.size(), 3u);
    // The texts are listed by language index. Index 2 is the one shown next, and index 1 is left
    // empty as it is not used here.
    texts.localizedTexts["delivery arrives in"].texts = {"Delivery Arrives In", "", "La entrega llega en"};
    texts.OnUpdateLocalization(2, false);
    Step(3);
    EXPECT_EQ(Shown(kPanel + "/TimerText"), "La entrega llega en: 00:20");
    // Back to the first language, because the later check of the timer text expects the English
    // words.
    texts.OnUpdateLocalization(0, false);
    Step(3);

    // No video is ready: the player is told and the wait goes on.
    ASSERT_TRUE(Press(kPanel + "/VideoButton"));
    EXPECT_EQ(Banner(), "Ad not Available!");
    // A refused video must not mark the order as fast, or the player would get the skip for
    // nothing.
    EXPECT_FALSE(Manager().truckData->placedDeliveries[0].fastDelivery);

    ASSERT_TRUE(Press(kPanel + "/BlitzButton"));
    Step(2);
    // The skip ends the countdown at once, though about 20 seconds were left, and the truck comes
    // at five times its speed.
    EXPECT_EQ(Shown(kPanel + "/TimerText"), "Truck Arriving!");
    ASSERT_TRUE(Truck());
    EXPECT_EQ(Truck()->speedMultiplier, 5);
    EXPECT_FALSE(Press(kPanel + "/BlitzButton")) << "a skip is bought once";
    EXPECT_FALSE(Press(kPanel + "/VideoButton"));

    ASSERT_TRUE(RunUntil([&] { return Truck()->truckState == DeliveryTruck::DeliveryTruckStates::startDelivery; }, 30));
    EXPECT_FALSE(Active(kPanel)) << "the panel goes when the truck is in";
}

TEST_F(DeliveryBayPlayTest, TheUnloadingChoiceInTheTrucksTabDecidesHowTheNextOrderIsUnloaded) {
    // Placed while automatic unloading is still on, so that this order can be compared with the
    // one made after the change.
    Order(1);
    Step();
    UIController::instance->OnPressPC();
    ASSERT_TRUE(Press("Canvas/PCPanel/Tabs/TrucksTab"));
    const std::string toggle = "Canvas/PCPanel/TabContent/TrucksPage/Detail/AutoUnloadToggle";
    ASSERT_TRUE(Active(toggle));
    EXPECT_TRUE(runtime->Find(toggle)->GetComponent<ui::Toggle>()->isOn());
    EXPECT_EQ(Banner(), "") << "showing the saved setting is no change of it";
    ASSERT_TRUE(Press(toggle));
    EXPECT_EQ(Banner(), "Delivery Unloading Updated!");
    EXPECT_FALSE(Manager().IsAutoUnloadingEnabled());
    // The choice is stored with each order when it is placed: the first keeps true, the second
    // below gets false.
    EXPECT_TRUE(Manager().truckData->placedDeliveries[0].autoUnloadingDelivery)
        << "the order already placed keeps its own";
    Order(1);
    EXPECT_FALSE(Manager().truckData->placedDeliveries[1].autoUnloadingDelivery);
}

// Both trucks of the catalogue, unloaded by hand: the offer from the side the player comes from,
// then every box, in the order they block one another, from behind the open cargo space.
TEST_F(DeliveryBayPlayTest, EveryBoxAndTheOfferAreReachedFromWhereThePlayerCanStand) {
    auto& m = Manager();
    // With automatic unloading off the boxes stay in the truck for the player, and the offer
    // button has a reason to show.
    m.SetDeliveryType(false);
    for (int truckId : {0, 1}) {
        SCOPED_TRACE("truck " + std::to_string(truckId));
        m.SetActiveTruckData(truckId);
        // A full load, so that the boxes deepest in the cargo space are tested too.
        Order(m.GetActiveTruckLimitCount());
        // The limit of 60 seconds has to cover the countdown and the drive in.
        ASSERT_TRUE(RunUntil([&] { return Truck() && Truck()->autoUnloadRVBtn->activeSelf(); }, 60))
            << "the doors open and the offer shows";
        DeliveryTruck* truck = Truck();
        ASSERT_EQ(truck->deliveryTruckBoxes.size(), static_cast<size_t>(m.GetActiveTruckLimitCount()));
        EXPECT_TRUE(truck->openDoors->activeSelf());
        EXPECT_FALSE(truck->closedDoors->activeSelf());

        // The offer, from beside the truck on the building's side.
        GameObject& offer = *truck->autoUnloadRVBtn;
        // 1.2 m from the offer against the truck's right, with the height dropped so that the
        // point lies on the ground.
        Vector3 side = Flat(Centre(offer)) - truck->transform().right() * 1.2f;
        StandAt(side);
        // If something stood here, the character would have been pushed aside during StandAt. This
        // makes sure the offer is reached from a place where a player can be.
        ASSERT_LT(Vector3::Distance(Flat(character->transform().position()), side), 0.4f) << "free ground there";
        LookAt(Centre(offer));
        ASSERT_EQ(Targeted(), offer.GetComponent<AutoUnloadByRV>());
        EXPECT_EQ(HoverText(), "Activate AutoUnload For Current Truck!");
        EXPECT_TRUE(UIController::instance->pickButton->activeSelf());
        Tap();
        EXPECT_EQ(Banner(), "Ad Not Available!") << "the stand-in has no video; the offer stays";
        if (truckId == 0) {
            // Offline (from the next probe on) with the offline overlay switched off remotely,
            // the offer asks for the internet instead.
            InternetConnectivity::instance->UpateConnectivityCheckStatus(0);
            sdk::SdkServices::Instance()->SetOfflineSimulated(true);
            // The connection is probed at intervals, so the new state is noticed only after a
            // wait. The same wait follows when the connection comes back, so the rest of the test
            // runs online.
            Advance(5.5);
            Tap();
            EXPECT_TRUE(Active("Canvas/TurnInternetOnPanel"));
            EXPECT_EQ(Shown("Canvas/TurnInternetOnPanel/Title"), "Turn On The Internet");
            EXPECT_EQ(sdk::SdkServices::Instance()->analytics().events().back().name, "autoUnloadRV_no_net");
            ASSERT_TRUE(Press("Canvas/TurnInternetOnPanel/CloseButton"));
            EXPECT_FALSE(Active("Canvas/TurnInternetOnPanel"));
            sdk::SdkServices::Instance()->SetOfflineSimulated(false);
            Advance(5.5);
        }
        // Aims at a point beside and above the view, away from the truck, to see the hover and its
        // button go.
        LookAt(view->transform().position() + Vector3{0, 1, 0} - truck->transform().right() * 5);
        EXPECT_EQ(Targeted(), nullptr);
        EXPECT_FALSE(UIController::instance->pickButton->activeSelf()) << "the offer's button goes with its hover";

        // The boxes, from the driver's spot behind the truck.
        Vector3 behind = Flat(truck->driver->operatePos->transform().position());
        StandAt(behind);
        ASSERT_LT(Vector3::Distance(Flat(character->transform().position()), behind), 0.4f) << "free ground there";
        // Walks over a copy, because picking a box may change the truck's own list during the
        // loop.
        for (auto handle : std::vector(truck->deliveryTruckBoxes)) {
            GameObject* box = handle.Get();
            ASSERT_TRUE(box);
            LookAt(Centre(*box));
            // Written with :: because the fixture has a helper function named Box that would hide
            // the class.
            ASSERT_EQ(Targeted(), box->GetComponent<::Box>()) << box->transform().Path();
            EXPECT_EQ(HoverText(), "Tap to Pick Box!");
            Tap();
            ASSERT_EQ(Carried(), box);
            // Thrown away over the yard, clear of the ones thrown before.
            LookAt(view->transform().position() - Flat(truck->transform().forward()) * 3 + Vector3{0, 1, 0});
            // Nothing may be under the crosshair here: with a target in view the tap would go to
            // that target, and the box would stay in the player's hands.
            ASSERT_EQ(Targeted(), nullptr);
            Tap();
            ASSERT_EQ(Carried(), nullptr);
            // A second for the box to fly off and land before the next one is aimed at.
            Advance(1);
        }
        // The player walks off: the truck closes and leaves.
        StandAt({20, 0, -10});
        // Waits until this truck is gone, so that the next round cannot mistake it for its own.
        ASSERT_TRUE(RunUntil([&] { return !Truck(); }, 10));
    }
}

TEST_F(DeliveryBayPlayTest, ThingsLeftInTheTrucksLaneAreSetAsideBeforeItParks) {
    // Where the truck will stand, on its way in, and beside the lane.
    ::Box* onParking = DeliveredChairBox({26, 0.3f, 8});
    ItemPickandPlace* onTheWay = Item("Lamp", {45, 0, 7}, true);
    // The lamp is given a record, since the check at the end reads the position from it.
    onTheWay->UpdateItemSavingData(std::make_shared<ItemSavingProps>());
    ::Box* aside = DeliveredChairBox({33, 0.3f, 2});
    const Vector3 asideAt = aside->transform().position();
    Advance(1);
    // Boxes may lie in the lane as long as no truck is coming. This is the state before any order
    // is placed.
    EXPECT_NEAR(Vector3::Distance(onParking->transform().position(), {26, 0, 8}), 0, 0.5f) << "no truck: left alone";

    Manager().SetDeliveryType(true);
    Order(1);
    // Ends once there is a truck that is no longer moving in, so the lane must have been cleared
    // by then.
    ASSERT_TRUE(
        RunUntil([&] { return Truck() && Truck()->truckState != DeliveryTruck::DeliveryTruckStates::MovingIn; }, 90));
    auto* lane = runtime->Find("DeliveryBay/TruckLane")->GetComponent<ParkingSpaceKeeper>();
    // The cast gives both entries of the list one common type, which a braced list needs.
    for (ItemPickandPlace* item : {static_cast<ItemPickandPlace*>(onParking), onTheWay}) {
        SCOPED_TRACE(item->gameObject().name);
        const Vector3 at = item->transform().position();
        EXPECT_FALSE(lane->InLane(at));
        EXPECT_LT(at.z, 5.8f) << "beside the lane, on the motel's side";
        EXPECT_GT(at.z, 1.0f) << "and close to it";
    }
    // The lamp is moved sideways only: its z changes and its x stays at 45.
    EXPECT_NEAR(onTheWay->transform().position().x, 45, 0.01f) << "where it was along the lane";
    EXPECT_TRUE(onTheWay->GetComponent<physics::Rigidbody>()->isKinematic) << "a placed item stays placed";
    EXPECT_NEAR(onTheWay->itemsSavingProps->itemPosition.z, onTheWay->transform().position().z, 1e-4f)
        << "its record follows";
    EXPECT_NEAR(Vector3::Distance(aside->transform().position(), asideAt), 0, 0.3f) << "off the lane: untouched";
}

TEST_F(DeliveryBayPlayTest, NobodyWalksOutOfTheYard) {
    Vector3 middle{24, 0, 8};
    // The two gates the trucks drive through, the far wall and a corner.
    for (Vector3 toward : {Vector3{80, 1.6f, 8}, Vector3{-40, 1.6f, 8}, Vector3{24, 1.6f, 60}, Vector3{80, 1.6f, -4}}) {
        SCOPED_TRACE(std::to_string(toward.x) + ", " + std::to_string(toward.z));
        // Each walk starts from the middle again, so one direction does not depend on where the
        // last one ended.
        StandAt(middle);
        LookAt(toward);
        // 14 s at 4 m/s would be 56 m, while the limits along x are 36 m from the middle. The walk
        // is therefore ended by a wall and not by the time running out.
        HoldJoystick({0, 1}, 14);
        Vector3 at = character->transform().position();
        // Catches a character that has dropped through or off the ground, which the limits on x
        // and z alone would miss.
        EXPECT_GT(at.y, -0.1f);
        EXPECT_GE(at.x, -12);
        EXPECT_LE(at.x, 60);
        EXPECT_GE(at.z, -4.8f);
        EXPECT_LE(at.z, 20);
        // Without this a character stuck at the start would pass every limit. The nearest limit
        // met head on, the far wall, is 12 m away, so 10 m can be reached.
        EXPECT_GT(Vector3::Distance(Flat(at), middle), 10) << "the walk went somewhere";
    }
}

}  // namespace
