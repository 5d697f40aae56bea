#pragma once
// Plain 2D geometry of the widget tree: rectangles and the affine maps between widget spaces.
#include <array>

#include "platform/runtime/Math.h"

namespace engine::ui {

// An axis-aligned rectangle: (x, y) is its lower-left corner, y grows upwards.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges count as inside.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// p' = (a*x + c*y + tx, b*x + d*y + ty): rotation and scale about z, then a move.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(float s) { return {s, 0, 0, s, 0, 0}; }
    // The rotation's effect on the screen plane (its x and y axes, flattened) times the scale.
    static Affine2 RotateScale(Quaternion rotation, Vector3 scale);

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    Affine2 operator*(const Affine2& inner) const;
    // Identity when the map is degenerate (a scale of zero).
    Affine2 Inverse() const;
};

// The four corners of `r` mapped by `m`: lower-left, upper-left, upper-right, lower-right.
std::array<Vector2, 4> MapCorners(const Affine2& m, const Rect& r);

}  // namespace engine::ui
