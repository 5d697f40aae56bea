/*
 * Checks the engine's quaternion and vector helpers with plain numbers; no runtime or window is
 * involved. Angles are in degrees, and a yaw of 90 turns +z towards +x. Rotations are mostly
 * judged by what they do to a vector, because different sets of numbers can stand for the same
 * turn.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Math.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Math, EulerRoundTripsThroughEulerAngles) {
    struct Case {
        float x, y, z;
    };
    for (Case c : {Case{0, 90, 0}, Case{30, 45, 0}, Case{10, 200, 20}}) {
        // The angles read back may differ from those put in and still mean the same rotation, so
        // the test compares rotated vectors and not the three angles.
        Vector3 e = Quaternion::Euler(c.x, c.y, c.z).EulerAngles();
        Quaternion back = Quaternion::Euler(e.x, e.y, e.z);
        // The vector lies off every axis: one along an axis would not move under a turn about it
        // and would hide an error there.
        Vector3 v{0.3f, 0.5f, 1.0f};
        Vector3 a = Quaternion::Euler(c.x, c.y, c.z) * v, b = back * v;
        EXPECT_NEAR((a - b).Magnitude(), 0, 1e-4) << c.x << " " << c.y << " " << c.z;
    }
}

TEST(Math, YawTurnsForwardToRight) {
    Vector3 r = Quaternion::Euler(0, 90, 0) * Vector3::Forward();
    EXPECT_NEAR(r.x, 1, 1e-5);
    EXPECT_NEAR(r.z, 0, 1e-5);
}

TEST(Math, LookRotationFacesTheDirectionWithoutRoll) {
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{-1, 0.5f, -2}, Vector3{0, -0.3f, 1}, Vector3{0.2f, 0, -1}}) {
        Quaternion q = engine::LookRotation(dir);
        Vector3 f = q * Vector3::Forward(), r = q * Vector3::Right();
        // The directions are not of unit length, while a rotated Forward is, hence the Normalized.
        EXPECT_NEAR((f - dir.Normalized()).Magnitude(), 0, 1e-4) << dir.x << " " << dir.y << " " << dir.z;
        // A right vector with no height is level, which is what having no roll means.
        EXPECT_NEAR(r.y, 0, 1e-4) << "rolled for " << dir.x << " " << dir.y << " " << dir.z;
    }
}

TEST(Math, RotateTowardsStepsByAtMostTheLimitAndLandsExactly) {
    Quaternion from = Quaternion::Identity(), to = Quaternion::Euler(0, 90, 0);
    Quaternion step = engine::RotateTowards(from, to, 30);
    EXPECT_NEAR(engine::Angle(from, step), 30, 1e-2);
    EXPECT_NEAR(engine::Angle(step, to), 60, 1e-2);
    // Only 60 degrees remain and the limit is 90, so the step must end on the target without
    // overshooting.
    EXPECT_EQ(engine::RotateTowards(step, to, 90), to);
    // q and -q are one rotation: no turn the long way round.
    Quaternion flipped{-to.x, -to.y, -to.z, -to.w};
    EXPECT_NEAR(engine::Angle(to, flipped), 0, 1e-2);
}

TEST(Math, SlerpTakesTheShorterArcAndClampsT) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 350, 0);
    // Headings 10 and 350 are 20 degrees apart through 0, so halfway faces +z. The long way round
    // would pass 180 and give z = -1.
    Vector3 mid = engine::Slerp(a, b, 0.5f) * Vector3::Forward();
    EXPECT_NEAR(mid.x, 0, 1e-4);
    EXPECT_GT(mid.z, 0.99f);
    EXPECT_EQ(engine::Slerp(a, b, 2.0f) * Vector3::Forward(), engine::Slerp(a, b, 1.0f) * Vector3::Forward());

    // Length and direction are blended separately: lengths 2 and 4 give 3, at 45 degrees between
    // the axes. A straight mix would give (1, 0, 2), about 2.24 long.
    Vector3 d = engine::Slerp(Vector3{2, 0, 0}, Vector3{0, 0, 4}, 0.5f);
    EXPECT_NEAR(d.Magnitude(), 3, 1e-4);
    EXPECT_NEAR(d.x, d.z, 1e-4);
}

TEST(Math, PlaneAndMoveHelpers) {
    // A normal that is not of unit length still removes only the part along it.
    EXPECT_EQ(engine::ProjectOnPlane({1, 2, 3}, {0, 5, 0}), (Vector3{1, 0, 3}));
    // A zero normal names no plane, so the vector comes back unchanged.
    EXPECT_EQ(engine::ProjectOnPlane({1, 2, 3}, {}), (Vector3{1, 2, 3}));
    EXPECT_EQ(engine::Project({1, 2, 3}, {0, 5, 0}), (Vector3{0, 2, 0}));
    EXPECT_EQ(engine::ClampMagnitude({3, 4, 0}, 1), (Vector3{0.6f, 0.8f, 0}));
    EXPECT_EQ(engine::MoveTowards({0, 0, 0}, {0, 0, 10}, 4), (Vector3{0, 0, 4}));
    EXPECT_EQ(engine::MoveTowards({0, 0, 9}, {0, 0, 10}, 4), (Vector3{0, 0, 10}));
    // Opposite vectors have no single turning axis (their cross product is zero), so only the
    // result of the half turn is checked.
    EXPECT_NEAR((engine::FromToRotation({1, 0, 0}, {-1, 0, 0}) * Vector3{1, 0, 0} - Vector3{-1, 0, 0}).Magnitude(), 0,
                1e-4);
}

TEST(Math, HeadingElevationAndWrappedAngles) {
    struct Case {
        Vector3 dir;
        float yaw, elevation;
    };
    // The last case points straight down and has no heading; its yaw is expected to be 0.
    for (Case c : {Case{{0, 0, 1}, 0, 0}, Case{{1, 0, 0}, 90, 0}, Case{{-1, 0, 0}, -90, 0}, Case{{0, 1, 1}, 0, 45},
                   Case{{0, -3, 0}, 0, -90}}) {
        EXPECT_NEAR(engine::YawDegrees(c.dir), c.yaw, 1e-3) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
        EXPECT_NEAR(engine::ElevationDegrees(c.dir), c.elevation, 1e-3) << c.dir.x << " " << c.dir.y << " " << c.dir.z;
    }
    // The turn from a heading of 170 to one of -170 is 20 degrees, not 340.
    EXPECT_NEAR(engine::WrapDegrees(-170.0f - 170.0f), 20, 1e-3);
    // Two full turns come off: 725 - 720 = 5.
    EXPECT_NEAR(engine::WrapDegrees(725), 5, 1e-3);
}
