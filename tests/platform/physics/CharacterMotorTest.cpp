/*
 * Drives a CharacterMotor through a small controller component and checks where the capsule ends
 * up. A test builds boxes, spawns a Walker with its feet at a given point, sets the walk velocity
 * and advances time; the motor asks the Walker for its velocity and for the colliders to respect.
 * Tests with several cases call Restart first, so each case gets a fresh runtime and world.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/runtime/Registry.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Walks at a set velocity along the ground, falls under gravity in the air.
class Walker : public Component, public ICharacterController {
public:
    CharacterMotor* motor = nullptr;
    Vector3 walk{};
    std::set<std::string> passThrough;
    int enters = 0;

    void Awake() override {
        // The Walker adds its own motor and registers itself as the controller, so a test only has
        // to add a Walker. Until this has run, motor is null.
        motor = gameObject().AddComponent<CharacterMotor>();
        motor->SetController(this);
    }
    void UpdateRotation(Quaternion&, float) override {}
    void UpdateVelocity(Vector3& v, float dt) override {
        if (motor->IsGrounded()) {
            // The walk direction is bent along the ground and then scaled back to the full speed,
            // so a slope does not slow the walker. With no walk set there is no direction to bend,
            // and the velocity becomes zero.
            float speed = walk.Magnitude();
            v = speed > 0 ? motor->GetDirectionTangentToSurface(walk, motor->grounding().groundNormal) * speed
                          : Vector3{};
        } else {
            // Adds to the velocity, so the fall speeds up: a step of 0.02 s takes 0.6 off the
            // vertical speed. It also applies on a slope too steep to count as ground, which is
            // what makes the walker slide.
            v += Vector3{0, -30, 0} * dt;
        }
    }
    bool IsColliderValidForCollisions(Collider* c) override { return !passThrough.count(c->gameObject().name); }
    void OnTriggerEnter(Collider*) override { ++enters; }
};
MOTEL_REGISTER_COMPONENT(Walker);

class CharacterMotorTest : public PhysicsFixture {
protected:
    Walker* Spawn(Vector3 feet) {
        GameObject* go = runtime->CreateObject("Player");
        go->transform().localPosition = feet;
        return go->AddComponent<Walker>();
    }
    Vector3 Feet(Walker* w) { return w->transform().position(); }
};

TEST_F(CharacterMotorTest, WalksIntoAWallAndStopsStaticOrDynamic) {
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic wall" : "static wall");
        Restart();
        Floor();
        BoxCollider* wall = Box("Wall", {0, 1.5f, 5}, {10, 3, 1});
        if (dynamic) Body(wall)->mass = 200;
        Walker* w = Spawn({0, 0.05f, 0});
        w->walk = {0, 0, 5};
        // Three seconds at speed 5 would cover 15 units, so only the wall can end the walk at 4.
        Advance(3);
        EXPECT_NEAR(Feet(w).z, 4.0f, 0.03f) << "capsule radius 0.5 against the wall face at 4.5";
        EXPECT_NEAR(Feet(w).y, 0, 0.03f);
        EXPECT_TRUE(w->motor->IsGrounded());
        EXPECT_NEAR(wall->transform().position().z, 5, 0.01f) << "walls are not shoved";
    }
}

TEST_F(CharacterMotorTest, ClimbsAStepUpToItsStepOffsetOnly) {
    struct Case {
        float height;
        bool climbs;
    };
    for (Case c : {Case{0.2f, true}, Case{0.45f, true}, Case{0.8f, false}}) {
        SCOPED_TRACE("step " + std::to_string(c.height));
        Restart();
        Floor();
        // Half the height as the centre puts the bottom on the floor. The box is 6 long around z
        // 6, so its front face is at z 3, and a walker that cannot climb stops one capsule radius
        // before it, at 2.5.
        Box("Step", {0, c.height / 2, 6}, {10, c.height, 6});
        Walker* w = Spawn({0, 0, 0});
        w->walk = {0, 0, 3};
        Advance(2.5);
        if (c.climbs) {
            EXPECT_NEAR(Feet(w).y, c.height, 0.03f);
            EXPECT_GT(Feet(w).z, 4);
            EXPECT_TRUE(w->motor->IsGrounded());
        } else {
            EXPECT_NEAR(Feet(w).y, 0, 0.03f);
            EXPECT_NEAR(Feet(w).z, 2.5f, 0.03f);
        }
    }
}

TEST_F(CharacterMotorTest, StandsOnSlopesWithinTheLimitAndSlidesOffSteeperOnes) {
    struct Case {
        float degrees;
        bool stable;
    };
    for (Case c : {Case{25, true}, Case{75, false}}) {
        SCOPED_TRACE("slope " + std::to_string(c.degrees));
        Restart();
        Floor();
        BoxCollider* ramp = Box("Ramp", {0, 5, 0}, {6, 0.5f, 20});
        Quaternion tilt = Quaternion::Euler(-c.degrees, 0, 0);
        ramp->transform().localRotation = tilt;
        // Just above the middle of the ramp's top face.
        Vector3 normal = tilt * Vector3::Up();
        // 0.25 is half the thickness of the ramp. A further 0.55 puts the centre of the capsule's
        // lower sphere, of radius 0.5, just 0.05 clear of the face. Taking 0.5 off straight down
        // turns that centre into the feet.
        Walker* w = Spawn(Vector3{0, 5, 0} + normal * (0.25f + 0.55f) - Vector3::Up() * 0.5f);
        Advance(0.2);
        Vector3 settled = Feet(w);
        Advance(0.3);
        EXPECT_EQ(w->motor->IsGrounded(), c.stable);
        EXPECT_TRUE(w->motor->grounding().foundAnyGround);
        if (c.stable) {
            EXPECT_LT(Vector3::Distance(settled, Feet(w)), 0.01f) << "it does not creep down the slope";
            EXPECT_NEAR(w->motor->grounding().groundNormal.y, normal.y, 0.01f);
            // Walking along it follows the surface, grounded all the way.
            w->walk = {0, 0, 2};
            Advance(1);
            Vector3 moved = Feet(w) - settled;
            EXPECT_TRUE(w->motor->IsGrounded());
            // Rise over run equals the tangent of the slope. At 25 degrees, 2 units along the
            // surface are about 1.81 in z and 0.85 in y.
            EXPECT_NEAR(std::fabs(moved.y), std::fabs(moved.z) * std::tan(c.degrees * 3.14159265f / 180), 0.03f);
            EXPECT_GT(std::fabs(moved.z), 1.5f);
        } else {
            EXPECT_LT(Feet(w).y, settled.y - 0.5f) << "it slides down";
        }
    }
}

TEST_F(CharacterMotorTest, TeleportsAtOncePassesIgnoredCollidersAndEntersTriggers) {
    Floor();
    Box("Glass", {0, 1.5f, 3}, {10, 3, 1});
    BoxCollider* zone = Box("Zone", {0, 1, 8}, {4, 2, 2});
    zone->isTrigger = true;
    Walker* w = Spawn({0, 0, 0});
    w->passThrough.insert("Glass");
    Step();
    w->motor->SetPositionAndRotation({0, 0, 1}, Quaternion::Euler(0, 90, 0));
    // Read before the next step, so the motor must have moved the object within the call.
    EXPECT_EQ(Feet(w), (Vector3{0, 0, 1}));
    std::vector<Collider*> overlapped;
    EXPECT_EQ(w->motor->CharacterOverlap({0, 0, 3}, Quaternion{}, overlapped), 0) << "the glass is ignored";
    // Feet 0.3 below the floor's top overlap it, while the call above, with the feet exactly at
    // floor height, does not count the floor.
    ASSERT_EQ(w->motor->CharacterOverlap({0, -0.3f, 0}, Quaternion{}, overlapped), 1);
    EXPECT_EQ(overlapped[0]->gameObject().name, "Floor");
    w->walk = {0, 0, 4};
    // From z 1 at speed 4 the walker covers 8 units. That takes it through the glass and into the
    // zone, which spans z 7 to 9.
    Advance(2);
    EXPECT_GT(Feet(w).z, 8) << "through the ignored glass";
    EXPECT_EQ(w->enters, 1) << "the player's capsule moves, so the static zone reports it";
}

}  // namespace
