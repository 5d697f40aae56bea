/*
 * Drives a code-built truck on a flat road through the physics simulation and checks how it moves.
 * The fixture builds the road and truck, starts the engine and lets the truck settle, so each test
 * begins with it standing on its wheels. Tests then mostly hold throttle, brake and steer for some
 * simulated seconds and compare speed, position or yaw with loose bounds, since the results come
 * from simulated forces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicle/VehicleFixture.h"

using engine::Vector3;
using engine::vehicle::CarController;

class CarControllerTest : public VehicleFixture {
protected:
    void SetUp() override {
        VehicleFixture::SetUp();
        Road();
        car = Truck();
        car->StartEngine(true);
        backend->Steps(50);  // settle on the suspension
    }
    CarController* car = nullptr;
};

TEST_F(CarControllerTest, RestsOnItsWheelsAndAcceleratesStraightAhead) {
    EXPECT_EQ(car->groundedWheels(), 4);
    Vector3 start = car->transform().position();
    Hold(*car, 1, 0, 0, 8);
    Vector3 end = car->transform().position();
    EXPECT_GT(car->speed(), 30);
    EXPECT_GT(end.z - start.z, 40);
    EXPECT_LT(std::abs(end.x - start.x), 0.5f) << "driven straight, it keeps to its lane";
    EXPECT_NEAR(end.y, start.y, 0.2f);
    EXPECT_GT(car->engineRPM(), car->minEngineRPM);
}

TEST_F(CarControllerTest, NeverPassesItsTopSpeed) {
    car->maxspeed = 40;
    Hold(*car, 1, 0, 0, 15);
    // One unit of slack over the limit of 40 allows for overshoot. The lower bound below shows
    // that the truck got near the limit, so the cap is really tested.
    EXPECT_LE(car->speed(), 41);
    EXPECT_GT(car->speed(), 30);
}

TEST_F(CarControllerTest, BrakesToAStop) {
    Hold(*car, 1, 0, 0, 6);
    ASSERT_GT(car->speed(), 25);
    float from = car->transform().position().z;
    Hold(*car, 0, 1, 0, 2);
    EXPECT_LT(std::abs(car->speed()), 1);
    EXPECT_LT(car->transform().position().z - from, 25) << "stopped within a truck's braking distance";
    Hold(*car, 0, 1, 0, 3);
    EXPECT_LT(std::abs(car->speed()), 1) << "the brake alone never reverses";
}

TEST_F(CarControllerTest, ReversesSlowly) {
    Hold(*car, -1, 0, 0, 10);
    EXPECT_LT(car->speed(), -5);
    // Reverse is held to a quarter of maxspeed, plus 1 of slack: a maxspeed of 40 would give a
    // bound of -11.
    EXPECT_GT(car->speed(), -car->maxspeed * 0.25f - 1);
}

TEST_F(CarControllerTest, SteersBothWays) {
    for (float steer : {1.0f, -1.0f}) {
        // Both passes start from the same pose and at rest, or the second would inherit the
        // heading and spin of the first.
        car->transform().SetPositionAndRotation({0, 0.3f, 0}, {});
        car->body()->velocity = {};
        car->body()->angularVelocity = {};
        backend->Steps(20);
        Hold(*car, 0.6f, 0, steer, 5);
        float yaw = engine::YawDegrees(car->transform().forward());
        // Multiplying by steer tests both directions with one bound: a yaw of -30 under steer -1
        // gives 30, while a turn the wrong way gives a negative product.
        EXPECT_GT(yaw * steer, 20) << "steer " << steer << " turned to yaw " << yaw;
    }
}

TEST_F(CarControllerTest, NoPowerWithoutFuelInputOrWithTheEngineOff) {
    car->fuelInput = 0;
    Hold(*car, 1, 0, 0, 3);
    EXPECT_LT(std::abs(car->speed()), 1);
    car->StartEngine(true);  // an engine start gives full input again
    EXPECT_EQ(car->fuelInput, 1);
    car->KillEngine();
    Hold(*car, 1, 0, 0, 3);
    EXPECT_LT(std::abs(car->speed()), 1);
    EXPECT_EQ(car->engineRPM() < 1, true);
}

TEST_F(CarControllerTest, DelayedStartRunsAfterTheDelay) {
    car->KillEngine();
    car->engineStartDelay = 1;
    car->StartEngine(false);
    // 25 steps of 0.02 s make 0.5 s, short of the 1 s delay; the next 30 bring the total to 1.1 s,
    // just past it.
    backend->Steps(25);
    EXPECT_FALSE(car->engineRunning);
    backend->Steps(30);
    EXPECT_TRUE(car->engineRunning);
}

TEST_F(CarControllerTest, WheelsLookThroughTriggers) {
    auto* trigger = Box("Trigger", {0, 1, 20}, {20, 4, 4});
    trigger->isTrigger = true;
    Hold(*car, 1, 0, 0, 5);
    // The trigger is centred on z 20 and 4 deep, so it ends at z 22; passing 25 means the truck
    // went through it.
    EXPECT_GT(car->transform().position().z, 25);
    EXPECT_LT(car->transform().position().y, 0.8f) << "drove on the road, not on top of the trigger";
}

TEST_F(CarControllerTest, ThePhysicsStepHookSeesTheEngineSpeed) {
    // Starting at -1 lets the last check fail if the hook never runs.
    float seen = -1;
    car->onPhysicsStep.push_back([&](CarController& c, float dt) {
        seen = c.engineRPM();
        EXPECT_FLOAT_EQ(dt, 0.02f);
    });
    backend->Steps(5);
    EXPECT_GT(seen, 0);
}
