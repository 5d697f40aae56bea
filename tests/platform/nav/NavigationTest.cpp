#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/Navigation.h"
#include "support/HeadlessFixture.h"

using namespace engine;
using namespace engine::nav;

namespace {

// gap_scene.json: a 20 x 12 floor (x -10..10, z -6..6) split at x = 0 by a wall with one gap
// (z 2..4), a separate walkable island at x 12..16, an inactive obstacle that fills the gap, and
// a walker at (-5, 0, 0).
constexpr Vector3 kWest{-5, 0, 0};
// The straight line between the two points is 10 long and meets the wall at z 0, outside the gap,
// so a complete path has to bend.
constexpr Vector3 kEast{5, 0, 0};

class NavigationTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // Scene names begin with "tests/", so the root is the folder above the tests folder.
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
        Start();
    }
    void TearDown() override {
        // Navigation sits on this fixture's runtime, so it is removed before the base class tears
        // down.
        Navigation::Uninstall();
        HeadlessFixture::TearDown();
    }
    // A failed ASSERT leaves only this function; when it was called from SetUp(), gtest then skips
    // the test body. The frame time of 0.02 s makes 50 steps a second.
    void Start() {
        nav = &Navigation::Install(*runtime);
        backend->frameTime = 0.02f;
        ASSERT_TRUE(LoadScene("tests/platform/nav/gap_scene.json"));
        ASSERT_TRUE(nav->HasMesh());
    }
    // A fresh process: same scene, same inputs.
    void Restart() {
        // Comes before NewRuntime() because navigation is tied to the old runtime; Start()
        // installs it on the new one.
        Navigation::Uninstall();
        NewRuntime();
        Start();
    }
    NavMeshAgent* Walker() { return runtime->Find("Walker")->GetComponent<NavMeshAgent>(); }
    NavMeshAgent* Spawn(const char* name, Vector3 at) {
        GameObject* go = runtime->CreateObject(name);
        // Placed before the agent is added, so the component starts out at its final spot.
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    // Steps until the agent stops walking, at most `seconds`.
    void WalkUntilStopped(NavMeshAgent* agent, double seconds) {
        // With 15 seconds this is about 750 steps. Running out of time is not reported, so callers
        // check where the agent ended up. A pending path counts as walking, because a new
        // destination has no path until the next step.
        for (int frame = 0; frame < seconds / backend->frameTime; ++frame) {
            Step();
            if (!agent->pathPending() && !agent->hasPath()) return;
        }
    }
    // Leaves out height, since points on the mesh may lie slightly above or below the floor.
    static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
    static bool InGap(Vector3 p) { return p.z > 2 && p.z < 4; }

    Navigation* nav = nullptr;
};

TEST_F(NavigationTest, PathLengthSumsTheLegsBetweenCorners) {
    struct Case {
        std::vector<Vector3> corners;
        float length;
    } cases[] = {
        {{}, 0},
        {{{1, 2, 3}}, 0},
        {{{0, 0, 0}, {3, 0, 4}}, 5},
        {{{0, 0, 0}, {3, 0, 4}, {3, 0, 10}}, 11},
    };
    for (const Case& c : cases) {
        NavMeshPath path{NavMeshPathStatus::PathComplete, c.corners};
        EXPECT_FLOAT_EQ(path.Length(), c.length) << c.corners.size() << " corners";
    }
    EXPECT_STREQ(ToString(NavMeshPathStatus::PathPartial), "PathPartial");
}

TEST_F(NavigationTest, PathGoesThroughTheGapInTheWall) {
    NavMeshPath path = nav->CalculatePath(kWest, kEast);
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GT(path.corners.size(), 2u);
    EXPECT_LT(Flat(path.corners.front(), kWest), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), kEast), 0.01f);
    // The route must pass at z 2.5 or beyond, an agent radius of 0.5 inside the gap's edge. That
    // takes at least 2 * sqrt(25 + 6.25) = 11.2, against 10 in a straight line.
    EXPECT_GT(path.Length(), Vector3::Distance(kWest, kEast) + 1);
    // Every leg that crosses the wall line does so inside the gap.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        Vector3 a = path.corners[i - 1], b = path.corners[i];
        // Legs that stay on one side are skipped, which also keeps the next line from dividing by
        // zero. From x -1 to x 3 the factor is -1 / -4 = 0.25, which lands on x 0.
        if ((a.x < 0) == (b.x < 0)) continue;
        Vector3 crossing = Vector3::Lerp(a, b, a.x / (a.x - b.x));
        EXPECT_TRUE(InGap(crossing)) << "crosses the wall at z " << crossing.z;
    }
}

TEST_F(NavigationTest, UnreachableOrOffMeshEndsGivePartialOrInvalidPaths) {
    // The island cannot be reached: the path ends at the floor's east edge, in the second tile.
    NavMeshPath toIsland = nav->CalculatePath(kWest, {14, 0, 0});
    EXPECT_EQ(toIsland.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(toIsland.corners.empty());
    // The floor ends at x 10, and the path stops about an agent radius short of it, near 9.5.
    EXPECT_GT(toIsland.corners.back().x, 9.0f);
    EXPECT_LT(toIsland.corners.back().x, 10.0f);

    struct Case {
        const char* what;
        Vector3 from, to;
    } invalid[] = {
        {"target far from the mesh", kWest, {50, 0, 50}},
        {"start far from the mesh", {-50, 0, 0}, kEast},
        {"target far below the floor", kWest, {5, -20, 0}},
    };
    // Here an end has no mesh near it at all, unlike the island, which is walkable but cut off.
    // The target at y -20 shows that height counts as well.
    for (const Case& c : invalid) {
        NavMeshPath path = nav->CalculatePath(c.from, c.to);
        EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid) << c.what;
        EXPECT_TRUE(path.corners.empty()) << c.what;
    }
}

TEST_F(NavigationTest, SamplePositionSnapsToTheNearestWalkablePoint) {
    std::optional<Vector3> onFloor = nav->SamplePosition({3, 1, -3}, 2);
    ASSERT_TRUE(onFloor);
    EXPECT_NEAR(onFloor->x, 3, 0.01f);
    EXPECT_NEAR(onFloor->y, 0, 0.15f);
    EXPECT_NEAR(onFloor->z, -3, 0.01f);

    // Inside the wall: out to the walkable edge, an agent radius clear of the wall's face.
    std::optional<Vector3> besideWall = nav->SamplePosition({0, 0, -2}, 1.5f);
    ASSERT_TRUE(besideWall);
    // Half the wall's thickness, 0.2, plus the agent radius, 0.5, less 0.05 of tolerance. The
    // shortest way out is along x, so z stays at -2.
    EXPECT_GE(std::fabs(besideWall->x), 0.2f + 0.5f - 0.05f);
    EXPECT_LT(std::fabs(besideWall->x), 1.0f);
    EXPECT_NEAR(besideWall->z, -2, 0.01f);

    EXPECT_FALSE(nav->SamplePosition({3, 5, -3}, 2)) << "too high above the floor";
    EXPECT_FALSE(nav->SamplePosition({3, 0, -3}, 0)) << "no distance";
}

TEST_F(NavigationTest, AgentWalksThroughTheGapAndStopsWithinStoppingDistance) {
    NavMeshAgent* walker = Walker();
    ASSERT_TRUE(walker->SetDestination(kEast));
    // SetDestination() only queues the request; the path appears with the next Step().
    EXPECT_TRUE(walker->pathPending());
    Step();
    EXPECT_FALSE(walker->pathPending());
    EXPECT_TRUE(walker->hasPath());
    EXPECT_GT(walker->remainingDistance(), 10);

    Vector3 last = walker->transform().position();
    for (int frame = 0; frame < 15 / backend->frameTime && walker->hasPath(); ++frame) {
        Step();
        Vector3 now = walker->transform().position();
        // A sign change in x means the wall line was crossed in this step. One step is short, so
        // the position just after it stands for the crossing point.
        if ((last.x < 0) != (now.x < 0)) {
            EXPECT_TRUE(InGap(now)) << "walked through the wall at z " << now.z;
        }
        last = now;
    }
    EXPECT_FALSE(walker->hasPath()) << "still walking after 15 s";
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::PathComplete);
    float left = Flat(walker->transform().position(), kEast);
    // The stopping distance is 0.5: the agent must come that near, yet halt before 0.3.
    EXPECT_LE(left, 0.5f + 0.01f);
    EXPECT_GT(left, 0.3f) << "walked on past the stopping distance";
    EXPECT_LE(walker->remainingDistance(), 0.5f);
    // Faces the way it walked (towards the end, coming from the gap in the north-west).
    EXPECT_GT(Vector3::Dot(walker->transform().forward(), (kEast - Vector3{0, 0, 3}).Normalized()), 0.7f);

    Vector3 stopped = walker->transform().position();
    Advance(1);
    EXPECT_EQ(walker->velocity(), Vector3{});
    EXPECT_LT(Vector3::Distance(walker->transform().position(), stopped), 1e-4f);
}

TEST_F(NavigationTest, ObstacleInTheGapBlocksPathsUntilMovedOrSwitchedOff) {
    GameObject* blocker = runtime->Find("GapBlocker");
    blocker->SetActive(true);
    // There is no Step() after the switch, so the query itself has to notice the changed obstacle.
    NavMeshPath blocked = nav->CalculatePath(kWest, kEast);
    EXPECT_EQ(blocked.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(blocked.corners.empty());
    EXPECT_LT(blocked.corners.back().x, 0);

    // Moved out of the gap, it is carved at its new place instead.
    blocker->transform().SetPosition({-5, 1, -4});
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathComplete);
    // The spot now under the obstacle has no walkable point within 0.5, which proves the carving
    // moved along with it.
    EXPECT_FALSE(nav->SamplePosition({-5, 0, -4}, 0.5f));
    blocker->transform().SetPosition({0, 1, 3});
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathPartial);

    blocker->GetComponent<NavMeshObstacle>()->SetEnabled(false);
    NavMeshPath open = nav->CalculatePath(kWest, kEast);
    EXPECT_EQ(open.status, NavMeshPathStatus::PathComplete);
    // The place the obstacle stood on earlier is walkable again.
    EXPECT_TRUE(nav->SamplePosition({-5, 0, -4}, 0.5f));
}

TEST_F(NavigationTest, AgentWaitsAtABlockedGapAndGoesOnOnceItOpens) {
    NavMeshAgent* walker = Walker();
    ASSERT_TRUE(walker->SetDestination(kEast));
    // Ten steps are 0.2 s, so the agent is on its way but still west of the wall when the gap
    // closes.
    Step(10);
    NavMeshObstacle* blocker = nullptr;
    runtime->Find("GapBlocker")->SetActive(true);
    blocker = runtime->Find("GapBlocker")->GetComponent<NavMeshObstacle>();
    WalkUntilStopped(walker, 15);
    EXPECT_FALSE(walker->hasPath());
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(walker->transform().position().x, 0);

    // No new SetDestination() follows: the agent has kept its target although it stopped at the
    // end of a partial path.
    blocker->SetEnabled(false);
    Step();  // the mesh changes and the walker asks for its path again
    EXPECT_TRUE(walker->hasPath() || walker->pathPending());
    WalkUntilStopped(walker, 15);
    EXPECT_EQ(walker->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_LE(Flat(walker->transform().position(), kEast), 0.51f);
}

TEST_F(NavigationTest, StoppedAgentHoldsStillAndWarpedAgentWalksOnFromItsNewPlace) {
    NavMeshAgent* walker = Walker();
    ASSERT_TRUE(walker->SetDestination(kEast));
    Step(20);
    walker->isStopped = true;
    // One step lets the stop take effect before the resting position is recorded.
    Step();
    Vector3 held = walker->transform().position();
    Advance(1);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), held), 1e-4f);
    EXPECT_EQ(walker->velocity(), Vector3{});

    // Past the wall: it walks straight on from there, no detour through the gap.
    ASSERT_TRUE(walker->Warp({2, 0.5f, -3}));
    // The warp was given y 0.5, and the agent is set down on the mesh at floor height.
    EXPECT_NEAR(walker->transform().position().y, 0, 0.15f);
    walker->isStopped = false;
    Step();
    EXPECT_TRUE(walker->hasPath() || walker->pathPending());
    Step();
    // The straight way from (2, 0, -3) is about 4.24 long. A path left over from the west side
    // would be far longer, so this shows it was replaced.
    EXPECT_LT(walker->remainingDistance(), Vector3::Distance({2, 0, -3}, kEast) + 0.1f);
    WalkUntilStopped(walker, 5);
    EXPECT_LE(Flat(walker->transform().position(), kEast), 0.51f);
}

TEST_F(NavigationTest, AgentGuardsLogAndRefuse) {
    LogCapture log;
    NavMeshAgent* walker = Walker();
    EXPECT_FALSE(walker->SetDestination({50, 0, 50}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "too far from the navigation mesh"));
    EXPECT_FALSE(walker->Warp({50, 0, 50}));

    NavMeshAgent* lost = Spawn("Lost", {50, 0, 50});
    Step(3);
    EXPECT_FALSE(lost->isOnNavMesh());
    EXPECT_EQ(log.Count("not close enough to the navigation mesh"), 1) << "warned once, not every step";
    EXPECT_TRUE(walker->isOnNavMesh());

    // A scene without navigation shapes has no mesh; agents refuse destinations.
    ASSERT_TRUE(LoadScene("tests/platform/nav/no_nav_scene.json"));
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathInvalid);
    NavMeshAgent* idle = Spawn("Idle", kWest);
    EXPECT_FALSE(idle->SetDestination(kEast));
    Step();
    EXPECT_FALSE(idle->isOnNavMesh());
}

TEST_F(NavigationTest, BuildLeavesOutBrokenShapesAndRefusesAHugeArea) {
    LogCapture log;
    GameObject* broken = runtime->CreateObject("Broken");
    broken->AddComponent<NavMeshSource>()->size = {NAN, 1, 1};
    // The shape with a NaN size is skipped with a warning, and the build still succeeds with the
    // others.
    EXPECT_TRUE(nav->Build());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NavMeshSource on Broken"));
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathComplete);

    runtime->CreateObject("FarAway")->AddComponent<NavMeshSource>()->transform().SetPosition({1e7f, 0, 1e7f});
    EXPECT_FALSE(nav->Build());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "too many"));
    // A failed build also drops the mesh that was there before, so queries turn invalid instead of
    // answering from the old one.
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathInvalid);
}

TEST_F(NavigationTest, TwoRunsOfTheSameCrowdEndInTheSamePlaces) {
    // Spawns its agents anew on each call, because the second run happens on another runtime. The
    // two routes, (-8, -4) to (-2, 4) and (-2, -4) to (-8, 4), both have their midpoint at (-5,
    // 0), where Walker stands.
    auto run = [&] {
        // Two walkers cross paths right where a third one stands.
        NavMeshAgent* a = Spawn("A", {-8, 0, -4});
        NavMeshAgent* b = Spawn("B", {-2, 0, -4});
        Step();
        EXPECT_TRUE(a->SetDestination({-2, 0, 4}));
        EXPECT_TRUE(b->SetDestination({-8, 0, 4}));
        std::vector<Vector3> track;
        for (int i = 0; i < 6; ++i) {
            Advance(1);
            // Six rounds of three agents record 18 positions, so a difference along the way shows
            // and not just one at the end.
            for (NavMeshAgent* agent : {a, b, Walker()}) track.push_back(agent->transform().position());
        }
        EXPECT_LT(Flat(a->transform().position(), {-2, 0, 4}), 0.1f);
        EXPECT_LT(Flat(b->transform().position(), {-8, 0, 4}), 0.1f);
        return track;
    };
    std::vector<Vector3> first = run();
    Restart();
    std::vector<Vector3> second = run();
    // Compares floats exactly, with no tolerance. Unseeded randomness or an agent order that
    // depends on memory addresses would break it.
    EXPECT_EQ(first, second);
}

}  // namespace

namespace {
// A scene loaded again gets its mesh without building it anew; any change of its shapes, of an
// obstacle carved at the build or of the settings builds it again.
TEST_F(NavigationTest, AMeshBuiltAgainFromTheSameShapesIsTheSameAndAChangedShapeIsSeen) {
    const Vector3 island{14, 0, 0};
    NavMeshPath first = nav->CalculatePath(kWest, kEast);
    Restart();
    NavMeshPath again = nav->CalculatePath(kWest, kEast);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.corners, first.corners);

    // The wall's south part moved out of the way: the way east is straight now.
    runtime->Find("WallSouth")->transform().SetPosition({0, 1.5f, -40});
    ASSERT_TRUE(nav->Build());
    EXPECT_NEAR(nav->CalculatePath(kWest, kEast).Length(), Vector3::Distance(kWest, kEast), 0.1f);

    // An obstacle in the gap at the build closes it.
    Restart();
    runtime->Find("GapBlocker")->SetActive(true);
    ASSERT_TRUE(nav->Build());
    EXPECT_EQ(nav->CalculatePath(kWest, kEast).status, NavMeshPathStatus::PathPartial);

    // Other settings: a wider agent no longer fits the same gap the same way.
    Restart();
    nav->settings.agentRadius = 0.9f;
    ASSERT_TRUE(nav->Build());
    EXPECT_NE(nav->CalculatePath(kWest, kEast).corners, first.corners);
    EXPECT_EQ(nav->CalculatePath(kWest, island).status, NavMeshPathStatus::PathPartial);
}
}  // namespace
