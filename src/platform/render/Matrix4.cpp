/*
 * Builds the renderer's matrices and tests boxes against the view volume. A point goes through
 * model, view and projection in turn, so the product is written projection * view * model. Frustum
 * takes its planes from such a product and works in the space that the product starts from;
 * Transformed brings an object's box into that space first.
 */
#include "platform/render/Matrix4.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Quaternion q = rotation.Normalized();
    // Each column is where one scaled axis lands after turning. Scaling inside the brackets keeps
    // the scale along the object's own axes.
    Vector3 x = q * Vector3{scale.x, 0, 0};
    Vector3 y = q * Vector3{0, scale.y, 0};
    Vector3 z = q * Vector3{0, 0, scale.z};
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a pose without scale: turn back, and move by the turned-back negative
    // position. An unturned camera at (0, 0, -10) sees the world origin at z = 10.
    Quaternion inv = rotation.Normalized().Inverse();
    Vector3 x = inv * Vector3::Right();
    Vector3 y = inv * Vector3::Up();
    Vector3 z = inv * Vector3::Forward();
    Vector3 t = inv * -position;
    Matrix4 r;
    r.m = {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1};
    return r;
}

Matrix4 Matrix4::Perspective(float fieldOfView, float aspect, float nearPlane, float farPlane) {
    // Half the angle counts: 90 degrees gives 1 / tan(45) = 1.
    float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    // Keeps far beyond near, so that the divisions by fa - n do not hit zero.
    float n = nearPlane, fa = std::max(farPlane, nearPlane + 1e-3f);
    Matrix4 r;
    r.m = {};
    r.at(0, 0) = f / (aspect > 0 ? aspect : 1);
    r.at(1, 1) = f;
    // Camera-space z runs forward: clip w is +z, depth maps near..far to -1..1.
    r.at(2, 2) = (fa + n) / (fa - n);
    // With near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
    // / 3 = 1.
    r.at(2, 3) = -2 * fa * n / (fa - n);
    r.at(3, 2) = 1;
    return r;
}

Matrix4 Matrix4::ScreenOrtho(float width, float height) {
    Matrix4 r;
    // At least one pixel, so a window of no size does not divide by zero. At width 800, x = 800
    // gives 800 * 2 / 800 - 1 = 1.
    r.at(0, 0) = 2 / std::max(width, 1.0f);
    r.at(1, 1) = 2 / std::max(height, 1.0f);
    r.at(0, 3) = -1;
    r.at(1, 3) = -1;
    return r;
}

// The right matrix acts on a point first.
Matrix4 Matrix4::operator*(const Matrix4& right) const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(row, k) * right.at(k, c);
            r.at(row, c) = s;
        }
    return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // A w near zero has no finite point to give, so the undivided values are returned.
    return std::fabs(w) > 1e-12f ? Vector3{x / w, y / w, z / w} : Vector3{x, y, z};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // Centre and half-extent through the absolute matrix: the tight box around the turned box.
    Vector3 c = (min + max) * 0.5f, e = (max - min) * 0.5f;
    Vector3 nc = m.MultiplyPoint(c);
    // Without the absolute values, terms of opposite sign would cancel and shrink the box. A unit
    // box turned 45 degrees about y gets 0.354 + 0.354 = 0.707 along x and z.
    Vector3 ne{std::fabs(m.at(0, 0)) * e.x + std::fabs(m.at(0, 1)) * e.y + std::fabs(m.at(0, 2)) * e.z,
               std::fabs(m.at(1, 0)) * e.x + std::fabs(m.at(1, 1)) * e.y + std::fabs(m.at(1, 2)) * e.z,
               std::fabs(m.at(2, 0)) * e.x + std::fabs(m.at(2, 1)) * e.y + std::fabs(m.at(2, 2)) * e.z};
    return {nc - ne, nc + ne};
}

Frustum::Frustum(const Matrix4& vp) {
    // Each plane is the last row of the matrix plus or minus another row.
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            // Even entries hold w + row >= 0, odd ones w - row >= 0, both positive inside. They
            // are not normalized: Intersects needs only the sign.
            auto& p = planes_[i * 2 + sign];
            for (int c = 0; c < 4; ++c) p[c] = vp.at(3, c) + (sign ? -1.0f : 1.0f) * vp.at(i, c);
        }
}

bool Frustum::Intersects(const Bounds& box) const {
    for (const auto& p : planes_) {
        // The box corner furthest along the plane's normal.
        Vector3 v{p[0] >= 0 ? box.max.x : box.min.x, p[1] >= 0 ? box.max.y : box.min.y,
                  p[2] >= 0 ? box.max.z : box.min.z};
        // If even that corner is behind the plane, the whole box is. A box near a corner of the
        // volume can pass all six tests and still be out of view, so true means "perhaps visible".
        if (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3] < 0) return false;
    }
    return true;
}

}  // namespace engine::render
