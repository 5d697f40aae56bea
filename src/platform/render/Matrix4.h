#pragma once
// A 4 x 4 matrix for the renderer, column-major as OpenGL reads it. World space is left-handed
// (x right, y up, z forward), and so is the camera: it looks along its own +z.
#include <array>

#include "platform/runtime/Math.h"

namespace engine::render {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    static Matrix4 Identity() { return {}; }
    // Scale, then rotate, then move.
    static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    // World to camera space for a camera at this pose (its scale is ignored).
    static Matrix4 View(Vector3 position, Quaternion rotation);
    // Camera space to clip space; fieldOfView is vertical, in degrees.
    static Matrix4 Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane);
    // Pixels (origin lower-left) to clip space, for the UI.
    static Matrix4 ScreenOrtho(float width, float height);

    Matrix4 operator*(const Matrix4& right) const;
    Vector3 MultiplyPoint(Vector3 p) const;   // with the perspective divide
    Vector3 MultiplyVector(Vector3 v) const;  // no translation
};

// An axis-aligned box.
struct Bounds {
    Vector3 min{}, max{};
    // The box around this one after `m` (a TRS).
    Bounds Transformed(const Matrix4& m) const;
};

// The six planes of a view volume; a box outside any of them is not seen.
class Frustum {
public:
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Bounds& box) const;

private:
    std::array<std::array<float, 4>, 6> planes_{};
};

}  // namespace engine::render
