/*
 * Couples a trailer to a truck and checks the joint while driving, after detaching and after the
 * trailer is destroyed. The fixture sets both on the road with their hitch points apart, and each
 * test calls AttachTo itself. Gap, the distance between the two hitch points, is the main measure:
 * near zero while joined, growing once the truck leaves alone. Truck and trailer refer to each
 * other, so the tests also check that both references are set and cleared together.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/VehicleFixture.h"

using engine::Vector3;
using engine::vehicle::CarController;
using engine::vehicle::TruckTrailer;

class TruckTrailerTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        Road();
        truck = Truck({0, 0.3f, 0});
        hitch = Hitch(*truck);
        // Set down a metre short of the hitch: the joint, built from the hitch points, closes it.
        trailer = Trailer({0, 0.3f, -8.5f});
        backend->Steps(30);
        truck->StartEngine(true);
    }
    float Gap() const {
        return (hitch->transform().position() - trailer->trailerHitchPoint->transform().position()).Magnitude();
    }
    CarController* truck = nullptr;
    engine::GameObject* hitch = nullptr;
    TruckTrailer* trailer = nullptr;
};

TEST_F(TruckTrailerTest, AHitchedTrailerFollowsJoinedAtTheHitchPoints) {
    // The hitch points must start well apart, or the small gap checked after attaching would not
    // show that the joint pulled them together.
    ASSERT_GT(Gap(), 0.8f);
    ASSERT_TRUE(trailer->AttachTo(*truck));
    EXPECT_EQ(truck->attachedTrailer(), trailer);
    EXPECT_EQ(trailer->attachedTruck(), truck);
    backend->Steps(50);
    EXPECT_LT(Gap(), 0.1f) << "the joint joins the hitch points, not the pose at hitching";
    Hold(*truck, 1, 0, 0, 6);
    EXPECT_GT(truck->speed(), 15);
    EXPECT_LT(Gap(), 0.15f);
    EXPECT_GT(trailer->transform().position().z, 10);
    // Throttle and brake are held together to limit the speed through the bend.
    Hold(*truck, 0.6f, 0.6f, 0.8f, 4);  // a bend with the trailer on
    EXPECT_LT(Gap(), 0.15f);
    // The y part of the up vector is the cosine of the tilt, so staying within 0.05 of 1 allows a
    // lean of about 18 degrees.
    EXPECT_NEAR(trailer->transform().up().y, 1, 0.05f) << "the trailer stays on its wheels";
}

TEST_F(TruckTrailerTest, DetachLeavesTheTrailerBehind) {
    ASSERT_TRUE(trailer->AttachTo(*truck));
    backend->Steps(20);
    trailer->Detach();
    EXPECT_EQ(truck->attachedTrailer(), nullptr);
    EXPECT_EQ(trailer->attachedTruck(), nullptr);
    float trailerZ = trailer->transform().position().z;
    Hold(*truck, 1, 0, 0, 4);
    EXPECT_NEAR(trailer->transform().position().z, trailerZ, 1.0f) << "it rolls out what the joint gave it";
    EXPECT_GT(Gap(), 10);
}

TEST_F(TruckTrailerTest, ATrailerDestroyedWhileHitchedDropsItsJointAndTheTrucksReference) {
    ASSERT_TRUE(trailer->AttachTo(*truck));
    backend->Steps(20);
    engine::Destroy(&trailer->gameObject());
    // Steps run before the check so that the destruction can take effect.
    backend->Steps(2);
    EXPECT_EQ(truck->attachedTrailer(), nullptr);
    Hold(*truck, 1, 0, 0, 3);
    EXPECT_GT(truck->speed(), 15) << "the truck drives on alone";
}

TEST_F(TruckTrailerTest, ATruckWithoutAHitchPointCannotTakeATrailer) {
    // Hitch is not called for this truck, so it has no hitch point and AttachTo must refuse it.
    CarController* bare = Truck({20, 0.3f, 0});
    EXPECT_FALSE(trailer->AttachTo(*bare));
    EXPECT_EQ(bare->attachedTrailer(), nullptr);
}
