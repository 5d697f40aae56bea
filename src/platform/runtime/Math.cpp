/*
 * Converts between angles, directions and quaternions, and interpolates between them. Angles come
 * in and go out in degrees, while the trigonometry works in radians. RotateTowards builds on Angle
 * and Slerp, and LookRotation falls back on FromToRotation when `up` is zero or parallel to
 * `forward`. Values are kept in range before acos and asin, since rounding just past 1 would give
 * NaN.
 */
#include "platform/runtime/Math.h"

namespace engine {

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    // Negative angles move up by a full turn: -30 becomes 330.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(ex * kRadToDeg), wrap(ey * kRadToDeg), wrap(ez * kRadToDeg)};
}

// q and -q are the same rotation, so the sign of the dot product is dropped. It is the cosine of
// half the angle, hence the factor 2: 0.7071 gives 90 degrees.
float Angle(Quaternion a, Quaternion b) {
    return 2.0f * std::acos(std::min(1.0f, std::fabs(Dot(a.Normalized(), b.Normalized())))) * kRadToDeg;
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosom = Dot(a, b);
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t, s1 = t;
    // Close to 1 the sine in the divisor nears 0, so the linear weights stay and Normalized
    // restores the length.
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}.Normalized();
}

Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // The second test keeps a zero angle out of the division when maxDegrees is negative. With 90
    // degrees to go and 30 allowed, Slerp gets t = 1/3.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3{} || b == Vector3{}) return Quaternion::Identity();
    float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Quaternion::Identity();
    Vector3 axis = Vector3::Cross(a, b);
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite: any axis across `a` does.
        axis = Vector3::Cross(a, Vector3::Right());
        // When `a` lies along Right, that product vanishes as well.
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::Up());
    }
    return Quaternion::AngleAxis(std::acos(d) * kRadToDeg, axis);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3{}) return Quaternion::Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r == Vector3{}) return FromToRotation(Vector3::Forward(), f);
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by s, four times the component it takes from the diagonal, so it picks
    // one well away from 0. Facing -z gives the diagonal -1, 1, -1 and trace -1: the third branch
    // gets s = 4 and q = (0, 1, 0, 0).
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float d = std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    Vector3 axis = Vector3::Cross(na, nb);
    // Parallel directions leave no axis. If they agree, only the length changes; if opposite, a
    // perpendicular axis is made, avoiding Up when `na` is nearly vertical.
    if (axis.SqrMagnitude() < 1e-12f) {
        if (d > 0) return na * (la + (lb - la) * t);
        axis = Vector3::Cross(na, std::abs(na.y) < 0.99f ? Vector3::Up() : Vector3::Right());
    }
    Vector3 dir = Quaternion::AngleAxis(std::acos(d) * kRadToDeg * t, axis) * na;
    return dir * (la + (lb - la) * t);
}

}  // namespace engine
