/*
 * Computes where widgets lie on screen from their anchors, pivots and transforms. A frame pairs a
 * widget's rectangle, with its origin at the pivot, with the map from that space to pixels.
 * FrameOf builds it recursively up to the root canvas, and the RectTransform methods read their
 * answers from it. Nothing is cached, so each query walks the ancestors again and sees changes at
 * once.
 */
#include "platform/ui/RectTransform.h"

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(RectTransform);

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

bool IsRootCanvas(const GameObject& go) {
    const Canvas* c = go.GetComponent<Canvas>();
    return c && c->IsRoot();
}

// The frame the widget's anchors refer to: the nearest ancestor that has one.
WidgetFrame ParentFrame(const GameObject& go, Vector2 screen) {
    // FrameOf calls back into this function for the ancestor's own parent, which is how the
    // recursion climbs; ancestors without a frame are passed over.
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (auto frame = FrameOf(t->gameObject(), screen)) return *frame;
    // With no canvas or widget above, the parent is a default-constructed frame.
    return {};
}

Vector2 SizeIn(const Rect& parent, const RectTransform& rt) {
    // Stretched anchors 0 and 1 in a parent 800 wide with sizeDelta -20 give a width of 780.
    return Mul(parent.size(), rt.anchorMax - rt.anchorMin) + rt.sizeDelta;
}

// The point of the parent rectangle that anchoredPosition is measured from.
Vector2 AnchorReference(const Rect& parent, const RectTransform& rt) {
    return parent.min() + Mul(parent.size(), Lerp(rt.anchorMin, rt.anchorMax, rt.pivot));
}

}  // namespace

WidgetFrame RootFrame(const Canvas& canvas, Vector2 screen) {
    Vector2 size = canvas.CanvasSize(screen);
    WidgetFrame frame;
    // The canvas origin is its centre: a 1920x1080 canvas spans -960..960 and -540..540.
    frame.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
    frame.toScreen = Affine2::Translate(screen * 0.5f) * Affine2::Scale(canvas.ScaleFactor(screen));
    return frame;
}

WidgetFrame ChildFrame(const WidgetFrame& parent, const RectTransform& rt) {
    Vector2 size = SizeIn(parent.rect, rt);
    Vector2 pivotAt = AnchorReference(parent.rect, rt) + rt.anchoredPosition;
    const Transform& tr = rt.transform();
    WidgetFrame frame;
    frame.rect = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    // Applied from right to left: turn and scale about the pivot, move the pivot to its place in
    // the parent, then map the parent to the screen. Another order would swing the widget around
    // the parent's origin.
    frame.toScreen =
        parent.toScreen * Affine2::Translate(pivotAt) * Affine2::RotateScale(tr.localRotation, tr.localScale);
    return frame;
}

std::optional<WidgetFrame> FrameOf(const GameObject& go, Vector2 screen) {
    // Tested before the RectTransform, so a root canvas that also has one still covers the whole
    // screen.
    if (IsRootCanvas(go)) return RootFrame(*go.GetComponent<Canvas>(), screen);
    const RectTransform* rt = go.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    return ChildFrame(ParentFrame(go, screen), *rt);
}

Rect RectTransform::rect(Vector2 screen) const { return FrameOf(gameObject(), screen)->rect; }

void RectTransform::SetSize(Vector2 size, Vector2 screen) {
    // The inverse of SizeIn: what the anchor span already contributes is taken off the wanted
    // size.
    sizeDelta = size - Mul(ParentFrame(gameObject(), screen).rect.size(), anchorMax - anchorMin);
}

Affine2 RectTransform::LocalToScreen(Vector2 screen) const { return FrameOf(gameObject(), screen)->toScreen; }

std::array<Vector2, 4> RectTransform::ScreenCorners(Vector2 screen) const {
    WidgetFrame f = *FrameOf(gameObject(), screen);
    return MapCorners(f.toScreen, f.rect);
}

Rect RectTransform::ScreenRect(Vector2 screen) const {
    auto corners = ScreenCorners(screen);
    // Rotation can make any corner the extreme one, so all four are compared.
    Vector2 lo = corners[0], hi = corners[0];
    for (Vector2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::LocalPivotPosition(Vector2 screen) const {
    return AnchorReference(ParentFrame(gameObject(), screen).rect, *this) + anchoredPosition;
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    Vector2 screen = Canvas::ScreenSize();
    // Must be read before the move, while the old ancestors still determine the place on screen.
    Vector2 pivotOnScreen = LocalToScreen(screen).Apply({0, 0});
    // The transform keeps the world rotation and scale; the place on screen is ours to keep.
    transform().SetParent(parent, worldPositionStays);
    if (!worldPositionStays) return;
    WidgetFrame parentFrame = ParentFrame(gameObject(), screen);
    // Brings the old pixel position into the new parent's space, then subtracts the anchor point,
    // since anchoredPosition is an offset from it.
    anchoredPosition = parentFrame.toScreen.Inverse().Apply(pivotOnScreen) - AnchorReference(parentFrame.rect, *this);
}

}  // namespace engine::ui
