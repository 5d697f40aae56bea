#include <gtest/gtest.h>

#include "platform/runtime/Math.h"

using engine::Quaternion;
using engine::Vector3;

TEST(Math, EulerRoundTripsThroughEulerAngles) {
    struct Case { float x, y, z; };
    for (Case c : {Case{0, 90, 0}, Case{30, 45, 0}, Case{10, 200, 20}}) {
        Vector3 e = Quaternion::Euler(c.x, c.y, c.z).EulerAngles();
        Quaternion back = Quaternion::Euler(e.x, e.y, e.z);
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
