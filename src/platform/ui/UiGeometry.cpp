/*
 * Builds, composes and inverts the 2D affine maps that carry points between widget spaces, and
 * maps a rectangle's corners through one.
 */
#include "platform/ui/UiGeometry.h"

#include <cmath>

namespace engine::ui {

Affine2 Affine2::RotateScale(Quaternion rotation, Vector3 scale) {
    Vector3 ex = rotation * Vector3{scale.x, 0, 0};
    Vector3 ey = rotation * Vector3{0, scale.y, 0};
    return {ex.x, ex.y, ey.x, ey.y, 0, 0};
}

Affine2 Affine2::operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // The cutoff is absolute: a uniform scale of 1e-6 gives a determinant near 1e-12, so maps much
    // smaller than that come back as identity.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

std::array<Vector2, 4> MapCorners(const Affine2& m, const Rect& r) {
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

}  // namespace engine::ui
