#pragma once
// Vector and rotation helpers the floor's movement, camera and item interpolation share.
#include <algorithm>
#include <cmath>

#include "platform/runtime/Math.h"

namespace floormath {

using engine::Quaternion;
using engine::Vector3;

constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sqr = normal.SqrMagnitude();
    if (sqr < 1e-12f) return v;
    return v - normal * (Vector3::Dot(v, normal) / sqr);
}

inline Vector3 Project(Vector3 v, Vector3 onto) {
    float sqr = onto.SqrMagnitude();
    if (sqr < 1e-12f) return {};
    return onto * (Vector3::Dot(v, onto) / sqr);
}

inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.Magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

// Exponential smoothing factor for a sharpness over a time step: 1 - e^(-sharpness·dt).
inline float Smoothing(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

inline float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
inline Quaternion Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosom = Dot(a, b);
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float s0 = 1 - t, s1 = t;
    if (cosom < 0.9995f) {
        float omega = std::acos(cosom);
        float sinom = std::sin(omega);
        s0 = std::sin((1 - t) * omega) / sinom;
        s1 = std::sin(t * omega) / sinom;
    }
    return Quaternion{s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w}
        .Normalized();
}

// The rotation that turns direction `from` onto direction `to`.
inline Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a == Vector3{} || b == Vector3{}) return Quaternion::Identity();
    float d = std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Quaternion::Identity();
    Vector3 axis = Vector3::Cross(a, b);
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite: any axis across `a` does.
        axis = Vector3::Cross(a, Vector3::Right());
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(a, Vector3::Up());
    }
    return Quaternion::AngleAxis(std::acos(d) * kRadToDeg, axis);
}

// Spherical interpolation of directions: the angle and the length both move by t (clamped).
inline Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Vector3::Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float d = std::clamp(Vector3::Dot(na, nb), -1.0f, 1.0f);
    Vector3 axis = Vector3::Cross(na, nb);
    if (axis.SqrMagnitude() < 1e-12f) {
        if (d > 0) return na * (la + (lb - la) * t);
        axis = Vector3::Cross(na, std::abs(na.y) < 0.99f ? Vector3::Up() : Vector3::Right());
    }
    Vector3 dir = Quaternion::AngleAxis(std::acos(d) * kRadToDeg * t, axis) * na;
    return dir * (la + (lb - la) * t);
}

// A rotation whose forward is `forward` and whose up leans towards `up`.
inline Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) {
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

inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m < 1e-9f) return target;
    return current + d * (maxDelta / m);
}

}  // namespace floormath
