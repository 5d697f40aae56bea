/*
 * Builds small scenes in code, or loads one from JSON, then steps the world and checks queries,
 * trigger callbacks, sleeping, forces and motion. One step lasts 0.02 s, which the expected speeds
 * and distances rely on. Trigger callbacks are gathered by TriggerProbe in one shared list, so
 * their order across objects can be compared. Changes are made through components and transforms,
 * and most checks run a step before looking, because moves only reach the physics in a step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Registry.h"

using namespace engine;
using namespace engine::physics;

namespace {

// Shared by all probes, so one list shows the order in which the two sides of an overlap are told.
// Tests clear it before the part they want to check.
std::vector<std::string> triggerLog;

// Writes "<own object>:<event>:<other object>" for every trigger callback it hears.
class TriggerProbe : public Component {
public:
    void OnTriggerEnter(Collider* other) override { Note("enter", other); }
    void OnTriggerStay(Collider* other) override { Note("stay", other); }
    void OnTriggerExit(Collider* other) override { Note("exit", other); }
    void Note(const char* what, Collider* other) {
        triggerLog.push_back(gameObject().name + ":" + what + ":" + other->gameObject().name);
    }
};
MOTEL_REGISTER_COMPONENT(TriggerProbe);

class PhysicsWorldTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        triggerLog.clear();
    }
    // A static trigger volume and a kinematic visitor outside it, both listening.
    void TriggerScene() {
        // The zone spans -1 to 1 on each axis, so a visitor at x 10 is well outside and one at 0.5
        // is inside.
        trigger = Box("Zone", {0, 0, 0}, {2, 2, 2});
        trigger->isTrigger = true;
        trigger->gameObject().AddComponent<TriggerProbe>();
        visitor = Box("Visitor", {10, 0, 0});
        // The kinematic body makes the visitor the moving side. Two static colliders report no
        // overlap.
        Body(visitor, true);
        visitor->gameObject().AddComponent<TriggerProbe>();
    }
    // Both are null until TriggerScene runs. After a Restart they belong to the old runtime, so
    // TriggerScene has to run again before they are used.
    BoxCollider* trigger = nullptr;
    BoxCollider* visitor = nullptr;
};

TEST_F(PhysicsWorldTest, RayHitsTheNearestSolidColliderAsOfTheLastStep) {
    BoxCollider* near = Box("Near", {0, 0, 5});
    BoxCollider* far = Box("Far", {0, 0, 10});
    BoxCollider* ghost = Box("Ghost", {0, 0, 2});
    ghost->isTrigger = true;

    RaycastHit hit;
    // The ghost at z 2 is nearer but is a trigger, so the ray passes it. The face of a unit box at
    // z 5 lies at 4.5, which is why a reach of 4.4 falls short below.
    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f)) << "beyond reach";

    // No step follows: a disabled collider has to drop out of the queries at once.
    near->SetEnabled(false);
    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider, far);
    // A collider enabled since the last step is seen at once; a moved one from the next step.
    Box("Late", {0, 0, 8});
    ASSERT_TRUE(world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name, "Late");
    hit.collider->transform().localPosition = {0, 0, 30};
    far->transform().localPosition = {0, 0, 20};
    Step();
    // Both boxes were moved away, so the nearest is now the far one, with its face at 20 - 0.5 =
    // 19.5. The static call must give the answer of the current world.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    EXPECT_FALSE(world->Raycast({0, 0, 0}, {0, 0, 0}, hit, 100)) << "a zero direction hits nothing";
}

TEST_F(PhysicsWorldTest, LayerMaskChoosesWhatARayCanHit) {
    Box("OnDefault", {0, 0, 5}, {1, 1, 1}, 0);
    Box("OnEight", {0, 0, 10}, {1, 1, 1}, 8);
    Box("IgnoreRaycast", {0, 0, 3}, {1, 1, 1}, kIgnoreRaycastLayer);
    struct Case {
        int mask;
        const char* expected;
    };
    // The boxes stand at z 3, 5 and 10. All layers give the nearest, at 3; the default mask leaves
    // that one out and gives the box at 5. 1 << 8 picks layer 8 alone, and a mask of 0 hits
    // nothing.
    for (Case c : {Case{kDefaultRaycastLayers, "OnDefault"}, Case{1 << 8, "OnEight"}, Case{kAllLayers, "IgnoreRaycast"},
                   Case{0, nullptr}}) {
        RaycastHit hit;
        bool found = world->Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(found) << "mask " << c.mask;
            continue;
        }
        ASSERT_TRUE(found) << "mask " << c.mask;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected) << "mask " << c.mask;
    }
}

TEST_F(PhysicsWorldTest, RaysAndContactsNameTheChildColliderOfABody) {
    GameObject* crate = runtime->CreateObject("Crate");
    crate->transform().localPosition = {0, 0, 5};
    // The body has no collider of its own. Its shape comes from the two child objects, and queries
    // must name the child while hit.rigidbody() gives the body of the parent.
    crate->AddComponent<Rigidbody>()->isKinematic = true;
    for (float x : {-1.0f, 1.0f}) {
        GameObject* part = runtime->CreateObject(x < 0 ? "Left" : "Right", &crate->transform());
        part->transform().localPosition = {x, 0, 0};
        part->AddComponent<BoxCollider>();
    }
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast({1, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name, "Right");
    EXPECT_EQ(hit.rigidbody(), crate->GetComponent<Rigidbody>());
    // The sphere reaches to z 4.6, just past the front faces at 4.5. At x -1 it touches only the
    // left part, as the right one begins at x 0.5.
    auto touching = world->OverlapSphere({-1, 0, 4.4f}, 0.2f);
    ASSERT_EQ(touching.size(), 1u);
    EXPECT_EQ(touching[0]->gameObject().name, "Left");
}

TEST_F(PhysicsWorldTest, SphereCastAllReturnsAtMost32NearestFirstAndSkipsTriggers) {
    // Forty posts from z 3 to z 81 are all within the reach of 200, so the limit on hits cuts the
    // result and not the distance.
    for (int i = 0; i < 40; ++i) Box("Post" + std::to_string(i), {0, 0, 3.0f + 2 * i}, {0.5f, 0.5f, 0.5f});
    Box("Ghost", {0, 0, 1.5f})->isTrigger = true;
    auto hits = world->SphereCastAll({0, 0, 0}, 0.3f, {0, 0, 1}, 200);
    ASSERT_EQ(hits.size(), static_cast<size_t>(kMaxQueryHits));
    EXPECT_EQ(hits[0].collider->gameObject().name, "Post0");
    // The distance is how far the centre of the sphere travels: 3 less half the post, 0.25, less
    // the radius, 0.3, gives 2.45.
    EXPECT_NEAR(hits[0].distance, 3 - 0.25f - 0.3f, 2e-2f);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    EXPECT_TRUE(world->SphereCastAll({0, 0, 0}, 0.3f, {0, 1, 0}, 200).empty());
}

TEST_F(PhysicsWorldTest, TriggerEnterStayExitReachBothSides) {
    TriggerScene();
    Step();
    EXPECT_TRUE(triggerLog.empty());
    visitor->transform().localPosition = {0.5f, 0, 0};
    // The first of these steps gives the enter and the other two give a stay each. With both sides
    // told, that makes six entries.
    Step(3);
    visitor->transform().localPosition = {10, 0, 0};
    // The second step outside must add nothing, since the exit is reported once.
    Step(2);
    EXPECT_EQ(triggerLog, (std::vector<std::string>{"Zone:enter:Visitor", "Visitor:enter:Zone", "Zone:stay:Visitor",
                                                    "Visitor:stay:Zone", "Zone:stay:Visitor", "Visitor:stay:Zone",
                                                    "Zone:exit:Visitor", "Visitor:exit:Zone"}));
}

TEST_F(PhysicsWorldTest, LeavingPhysicsInsideATriggerEndsTheOverlapOnce) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and receive the
        // visitor of the current case.
        void (*leave)(BoxCollider*);
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider* v) { v->SetEnabled(false); }},
        {"object deactivated", [](BoxCollider* v) { v->gameObject().SetActive(false); }},
        {"object destroyed", [](BoxCollider* v) { Runtime::Current().Destroy(&v->gameObject()); }},
        {"collider destroyed", [](BoxCollider* v) { Runtime::Current().Destroy(v); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        triggerLog.clear();
        TriggerScene();
        visitor->transform().localPosition = {0, 0, 0};
        Step(2);
        // Drops the enter and stay entries from the two steps inside, so that the counts cover
        // only what happens after leaving.
        triggerLog.clear();
        c.leave(visitor);
        Step(3);
        // The trigger hears one exit and nothing after it; the side that left hears no exit.
        // (A destroyed object still takes part until the end of its frame.)
        ASSERT_FALSE(triggerLog.empty());
        EXPECT_EQ(triggerLog.back(), "Zone:exit:Visitor");
        EXPECT_EQ(std::count(triggerLog.begin(), triggerLog.end(), "Zone:exit:Visitor"), 1);
        EXPECT_EQ(std::count(triggerLog.begin(), triggerLog.end(), "Visitor:exit:Zone"), 0);
    }
}

TEST_F(PhysicsWorldTest, OverlapsNeedAMovingSideAndRespectTheLayerMatrix) {
    TriggerScene();
    // The statue stands inside the zone and has a probe, but neither of the two has a body, so
    // this pair must stay silent in both halves of the test.
    BoxCollider* statue = Box("Statue", {0, 0, 0});
    statue->gameObject().AddComponent<TriggerProbe>();
    visitor->gameObject().layer = 9;
    world->SetLayerCollision(0, 9, false);
    visitor->transform().localPosition = {0, 0, 0};
    Step(2);
    EXPECT_TRUE(triggerLog.empty()) << "static statue and a visitor on a layer the trigger ignores";
    // The visitor has not moved. Allowing the layers again is enough to start the overlap in the
    // next step.
    world->SetLayerCollision(0, 9, true);
    Step();
    EXPECT_EQ(triggerLog, (std::vector<std::string>{"Zone:enter:Visitor", "Visitor:enter:Zone"}));
}

TEST_F(PhysicsWorldTest, ADynamicBoxFallsAndRestsOnTheFloor) {
    Floor();
    Rigidbody* body = Body(Box("Crate", {0, 5, 0}));
    Advance(4);
    // The floor's top is at 0, so a unit box at rest has its centre at 0.5.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->transform().position().x, 0, 0.01f);
    EXPECT_LT(body->velocity.Magnitude(), 0.05f);
    Quaternion r = body->transform().rotation();
    // w is the cosine of half the angle turned, so 0.999 allows about 5 degrees. The absolute
    // value is needed because a quaternion and its negative are the same rotation.
    EXPECT_GT(std::fabs(r.w), 0.999f) << "it landed flat and did not tip";
}

TEST_F(PhysicsWorldTest, BodiesAtRestSleepKinematicOnesTooAndWakeWhenMovedOrTouched) {
    BoxCollider* floor = Floor();
    Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}));
    Rigidbody* pusher = Body(Box("Pusher", {-3, 0.5f, 0}), true);
    Advance(4);
    EXPECT_TRUE(crate->IsSleeping());
    EXPECT_TRUE(pusher->IsSleeping());

    // A sleeping kinematic body moved by code wakes and pushes the sleeping crate aside.
    for (int i = 1; i <= 50; ++i) {
        // Moves 0.05 per step, from -3 to -0.5. The faces meet when the pusher is at -1, after 40
        // steps, so the last ten push the crate by about 0.5.
        pusher->MovePosition({-3 + 0.05f * static_cast<float>(i), 0.5f, 0});
        Step();
    }
    EXPECT_FALSE(pusher->IsSleeping());
    EXPECT_GT(crate->transform().position().x, 0.4f) << "pushed";
    Advance(4);
    EXPECT_TRUE(crate->IsSleeping());

    // The floor taken away from under it by code: it wakes and falls.
    floor->transform().localPosition = {0, -20, 0};
    // Nothing was changed on the crate itself, so the loss of its support has to wake it.
    Advance(0.5);
    EXPECT_LT(crate->transform().position().y, -0.2f);
}

// Bodies at rest are left out of the per-step sync while nothing changes on them; whatever code
// changes on one must still reach the physics within a step. Each case changes one thing on a
// crate asleep on the floor and says where a ray from above meets the top of its shape.
TEST_F(PhysicsWorldTest, ABodyAtRestTakesWhatCodeChangesOnIt) {
    struct Case {
        const char* name;
        // Gets both the body and its collider, since a change may be made on either or on the
        // transform they share.
        std::function<void(Rigidbody&, BoxCollider&)> change;
        Vector3 rayFrom;    // straight down from here
        float expectedTop;  // the height where the ray meets the crate
    };
    const Case cases[] = {
        {"moved",
         [](Rigidbody& b, BoxCollider&) {
             // The height is unchanged, so the top stays at 0.5 + 0.5 = 1, but the ray at x 3
             // meets it only if the move got through.
             b.transform().localPosition = {3, 0.5f, 0};
         },
         {3, 5, 0},
         1},
        {"shape grown",
         [](Rigidbody&, BoxCollider& c) {
             // The centre is at 0.5 and half of the new height is 1.5, which puts the top at 2.
             c.size = {1, 3, 1};
         },
         {0, 5, 0},
         2},
        {"shape moved in its object",
         [](Rigidbody&, BoxCollider& c) {
             // The object stays at x 0 and only its shape shifts, so a ray at x 2 finds the crate.
             c.center = {2, 0, 0};
         },
         {2, 5, 0},
         1},
        {"object scaled",
         [](Rigidbody& b, BoxCollider&) {
             // Twice the height around a centre at 0.5 puts the top at 1.5.
             b.transform().localScale = {1, 2, 1};
         },
         {0, 5, 0},
         1.5f},
        {"thrown up",
         [](Rigidbody& b, BoxCollider&) {
             // Eight steps are 0.16 s, so speed 4 would lift the crate by 0.64. Gravity takes some
             // of that back, which leaves the top near 1.5.
             b.velocity = {0, 4, 0};
         },
         {0, 5, 0},
         1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Floor();
        BoxCollider* crate = Box("Crate", {0, 0.5f, 0});
        Rigidbody* body = Body(crate);
        Advance(4);
        // The crate must be asleep first, or the case would only show how an awake body takes a
        // change.
        ASSERT_TRUE(body->IsSleeping());
        c.change(*body, *crate);
        // The comparison goes through std::string, because two const char pointers would compare
        // by address. After a single step the thrown crate would have risen by less than 0.08, too
        // little to notice.
        Step(c.name == std::string("thrown up") ? 8 : 1);
        RaycastHit hit;
        ASSERT_TRUE(world->Raycast(c.rayFrom, {0, -1, 0}, hit, 10));
        EXPECT_EQ(hit.collider, crate);
        // The wide tolerance leaves room for the physics to push the crate about within the step.
        // It still excludes an unchanged crate, whose top is at 1, where 1.5 or 2 is expected.
        EXPECT_NEAR(hit.point.y, c.expectedTop, 0.35f);
    }
}

TEST_F(PhysicsWorldTest, ABodyPutToSleepRestsAtOnceUnlessNothingHoldsIt) {
    Floor();
    Rigidbody* crate = Body(Box("Crate", {0, 0.5f, 0}));
    Rigidbody* balloon = Body(Box("Balloon", {5, 3, 0}));
    crate->Sleep();
    balloon->Sleep();
    // One step is enough to tell the two apart: the supported crate stays asleep, and the one in
    // mid-air is awake again.
    Step();
    EXPECT_TRUE(crate->IsSleeping()) << "on the floor";
    EXPECT_FALSE(balloon->IsSleeping()) << "nothing under it";
    Advance(2);
    EXPECT_LT(balloon->transform().position().y, 1.0f) << "it fell";
    // The tight tolerance shows that the crate was not moved at all while the other one fell.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ASleepingBodyInsideATriggerStaysInside) {
    TriggerScene();
    visitor->transform().localPosition = {0.5f, 0, 0};
    // Long enough for the kinematic visitor to fall asleep inside the zone.
    Advance(4);
    ASSERT_TRUE(visitor->attachedRigidbody()->IsSleeping());
    triggerLog.clear();
    Step(2);
    // A sleeping body still counts as inside, so each step gives a stay to both sides, with no
    // exit and no second enter.
    EXPECT_EQ(triggerLog, (std::vector<std::string>{"Zone:stay:Visitor", "Visitor:stay:Zone", "Zone:stay:Visitor",
                                                    "Visitor:stay:Zone"}));
}

TEST_F(PhysicsWorldTest, LayersThatDoNotCollideFallThroughEachOther) {
    // The layer is changed after the floor is built but before the first step, and the pair 8 and
    // 9 is switched off below.
    Floor()->gameObject().layer = 9;
    Rigidbody* body = Body(Box("Crate", {0, 2, 0}, {1, 1, 1}, 8));
    world->SetLayerCollision(8, 9, false);
    Advance(1);
    // A crate held by the floor would rest at 0.5. Below -1 it lies wholly under the floor's top.
    EXPECT_LT(body->transform().position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, ForcesChangeVelocityByTheirMode) {
    struct Case {
        ForceMode mode;
        float amount, mass, expectedSpeed;
    };
    // Force and Acceleration act over one step of 0.02 s, the other two at once. Force gives 100 /
    // 2 * 0.02 = 1 and Impulse gives 4 / 2 = 2. VelocityChange and Acceleration ignore the mass
    // and give 3 and 100 * 0.02 = 2.
    for (Case c : {Case{ForceMode::Force, 100, 2, 1}, Case{ForceMode::Impulse, 4, 2, 2},
                   Case{ForceMode::VelocityChange, 3, 5, 3}, Case{ForceMode::Acceleration, 100, 7, 2}}) {
        Restart();
        Rigidbody* body = Body(Box("Puck", {0, 0, 0}));
        body->useGravity = false;
        body->mass = c.mass;
        Step();
        body->AddForce({c.amount, 0, 0}, c.mode);
        Step();
        EXPECT_NEAR(body->velocity.x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        // A further step without a new call must leave the speed alone, so the force is used up by
        // the step that applied it.
        Step();
        EXPECT_NEAR(body->velocity.x, c.expectedSpeed, 1e-3f) << "applied once";
    }
}

TEST_F(PhysicsWorldTest, KinematicBodyFollowsMovePositionAndTeleportsKeepVelocity) {
    Rigidbody* lift = Body(Box("Lift", {0, 0, 0}), true);
    Step();
    lift->MovePosition({0, 1, 0});
    Step();
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-4f);

    Rigidbody* puck = Body(Box("Puck", {0, 10, 0}));
    puck->useGravity = false;
    puck->velocity = {2, 0, 0};
    Step();
    puck->transform().localPosition = {50, 10, 0};
    Step();
    // One step at speed 2 adds 2 * 0.02 = 0.04 to the new position, so the jump to 50 must neither
    // stop the puck nor turn into speed.
    EXPECT_NEAR(puck->transform().position().x, 50.04f, 1e-3f);
    EXPECT_NEAR(puck->velocity.x, 2, 1e-4f);
}

TEST_F(PhysicsWorldTest, TheSameInputsGiveTheSamePoses) {
    // Each run starts from a new runtime and world and returns seven numbers per crate: three for
    // the position and four for the rotation.
    auto run = [&] {
        Restart();
        Floor();
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 8; ++i) {
            // The offsets and the tilts make the crates fall unevenly and knock into each other,
            // so small differences between the runs would grow and show.
            Rigidbody* b = Body(Box("Crate" + std::to_string(i), {0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}));
            b->transform().localRotation = Quaternion::Euler(10.0f * i, 20.0f * i, 0);
            bodies.push_back(b);
        }
        GameObject* ball = runtime->CreateObject("Ball");
        ball->transform().localPosition = {3, 4, 0};
        // The ball starts to the right of the pile and is sent towards it.
        Body(ball->AddComponent<SphereCollider>())->AddForce({-3, 0, 0}, ForceMode::VelocityChange);
        Advance(3);
        std::vector<float> poses;
        for (Rigidbody* b : bodies) {
            Vector3 p = b->transform().position();
            Quaternion q = b->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    std::vector<float> first = run();
    std::vector<float> second = run();
    // Compared exactly, with no tolerance: the two runs must agree to the last bit.
    EXPECT_EQ(first, second);
}

TEST_F(PhysicsWorldTest, SceneCollidersReadTheirFieldsAndMeshesFallBackToABox) {
    std::string mesh = dataDir + "/ramp.json";
    // Four corners at height 0 and two triangles make a flat square 10 units wide. The temporary
    // stream closes at the end of the statement, so the file is complete before the scene is
    // loaded.
    std::ofstream(mesh) << R"({"vertices": [[-5,0,-5],[5,0,-5],[5,0,5],[-5,0,5]], "triangles": [0,2,1, 0,3,2]})";
    std::string broken = dataDir + "/broken.json";
    // The triangle names the vertices 1 and 2, but only vertex 0 exists, so the mesh cannot be
    // used and the collider has to fall back to its size field.
    std::ofstream(broken) << R"({"vertices": [[0,0,0]], "triangles": [0,1,2]})";
    std::string scene = dataDir + "/scene.json";
    // The raw strings are broken off so that the two mesh paths can be put in between. The offset
    // of 0.5 in the crate's box puts its bottom at the origin of the object, so at rest the object
    // itself is at height 0.
    std::ofstream(scene) << R"({"objects": [
        {"name": "Ground", "components": [{"type": "MeshCollider", "mesh": ")"
                         << mesh << R"("}]},
        {"name": "Fallback", "position": [20, 0, 0],
         "components": [{"type": "MeshCollider", "mesh": ")"
                         << broken << R"(", "size": {"x": 2, "y": 2, "z": 2}}]},
        {"name": "Off", "position": [0, 0, 3], "components": [{"type": "BoxCollider", "enabled": false}]},
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "BoxCollider", "center": {"y": 0.5}, "isTrigger": false},
            {"type": "Rigidbody", "mass": 3}]}]})";
    // Has to exist before LoadScene, or a warning given while loading would be missed.
    LogCapture log;
    ASSERT_TRUE(LoadScene(scene));
    Advance(3);
    GameObject* crate = runtime->Find("Crate");
    EXPECT_NEAR(crate->transform().position().y, 0, 0.03f) << "rests on the mesh with its offset box";
    EXPECT_FALSE(runtime->Find("Off")->GetComponent<BoxCollider>()->enabled());
    RaycastHit hit;
    // The ray starts inside the resting crate, whose box spans heights 0 to 1. The miss therefore
    // also relies on a ray not reporting the collider it starts in.
    EXPECT_FALSE(world->Raycast({0, 0.5f, 0}, {0, 0, 1}, hit, 10)) << "the disabled box is not hit";
    ASSERT_TRUE(world->Raycast({20, 5, 0}, {0, -1, 0}, hit, 10));
    // The fallback box is 2 high around height 0, so its top is at 1.
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.json"));
}

}  // namespace
