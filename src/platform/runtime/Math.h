#pragma once
// Small value types the game and the engine share: positions, rotations, colours, and the
// vector and angle math on them.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;

struct Vector2 {
    float x = 0, y = 0;
    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2, Vector2) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    friend bool operator==(Vector3, Vector3) = default;
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-6f ? *this / m : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quaternion, Quaternion) = default;
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    friend Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(Quaternion q, Vector3 v) {
        Vector3 u{q.x, q.y, q.z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    Quaternion Inverse() const { return {-x, -y, -z, w}; }
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 n = axis.Normalized();
        float h = degrees * kDegToRad * 0.5f;
        float s = std::sin(h);
        return {n.x * s, n.y * s, n.z * s, std::cos(h)};
    }
    // Rotation about z, then x, then y (degrees), the usual order for a first-person rig.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg) {
        return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
    }
    Vector3 EulerAngles() const;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(Color, Color) = default;
};

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(Color32, Color32) = default;
};

// `v` without its part along `normal` (any length; a zero normal leaves `v` as it is).
inline Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    float sqr = normal.SqrMagnitude();
    if (sqr < 1e-12f) return v;
    return v - normal * (Vector3::Dot(v, normal) / sqr);
}

// The part of `v` along `onto`.
inline Vector3 Project(Vector3 v, Vector3 onto) {
    float sqr = onto.SqrMagnitude();
    if (sqr < 1e-12f) return {};
    return onto * (Vector3::Dot(v, onto) / sqr);
}

inline Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float m = v.Magnitude();
    return m > maxLength && m > 0 ? v * (maxLength / m) : v;
}

// Moves from `current` towards `target` by at most `maxDelta`, landing on it exactly.
inline Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    if (m <= maxDelta || m < 1e-9f) return target;
    return current + d * (maxDelta / m);
}

// The heading of a direction in degrees about the up axis: 0 along +z, 90 along +x.
inline float YawDegrees(Vector3 direction) { return std::atan2(direction.x, direction.z) * kRadToDeg; }
// The angle of a direction above the horizontal in degrees (negative below it).
inline float ElevationDegrees(Vector3 direction) {
    return std::asin(std::clamp(direction.Normalized().y, -1.0f, 1.0f)) * kRadToDeg;
}
// An angle brought into [-180, 180] degrees.
inline float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

// Exponential smoothing factor for a sharpness over a time step: 1 - e^(-sharpness·dt).
inline float Smoothing(float sharpness, float dt) { return 1.0f - std::exp(-sharpness * dt); }

inline float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The angle in degrees between two rotations (0 to 180).
float Angle(Quaternion a, Quaternion b);

// Spherical interpolation along the shorter arc; t is clamped to [0, 1].
Quaternion Slerp(Quaternion a, Quaternion b, float t);

// Turns `from` towards `to` by at most `maxDegrees`, landing on `to` exactly.
Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

// The rotation that turns direction `from` onto direction `to`.
Quaternion FromToRotation(Vector3 from, Vector3 to);

// A rotation whose forward is `forward` and whose up leans towards `up`.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

// Spherical interpolation of directions: the angle and the length both move by t (clamped).
Vector3 Slerp(Vector3 a, Vector3 b, float t);

}  // namespace engine
