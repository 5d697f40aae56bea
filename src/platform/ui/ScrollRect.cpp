/*
 * Converts between the content's anchored position and a normalized scroll position. Measure puts
 * the viewport and the content in one coordinate space, AxisPosition turns that into a fraction
 * per axis, and the setters all end in SetNormalizedPosition, which alone moves the content.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(ScrollRect, MOTEL_METHOD(ScrollRect, SetVerticalNormalizedPosition));
MOTEL_REGISTER_COMPONENT(RectMask2D);

namespace {

float AxisPosition(float viewMin, float viewSize, float contentMin, float contentSize) {
    // Content that fits has no scroll range, so this also avoids dividing by zero or a negative
    // size.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

}  // namespace

bool ScrollRect::Measure(Spans& out) const {
    if (!content) return false;
    const RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    if (!view) return false;
    out.view = view->rect();
    Vector2 at = content->LocalPivotPosition();
    Rect r = content->rect();
    // The content's pivot is given relative to its parent's pivot, which is the origin of the
    // view's rectangle too, so adding the offsets makes the edges comparable.
    out.content = {at.x + r.x, at.y + r.y, r.width, r.height};
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Spans s;
    if (!Measure(s)) return {};
    return {AxisPosition(s.view.x, s.view.width, s.content.x, s.content.width),
            AxisPosition(s.view.y, s.view.height, s.content.y, s.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Spans s;
    if (!Measure(s)) return;
    Vector2 now = normalizedPosition();
    Vector2 want{std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    if (horizontal && s.content.width > s.view.width)
        content->anchoredPosition.x -= (want.x - now.x) * (s.content.width - s.view.width);
    // A higher position means lower content, hence the minus: with 500 units of content in a 200
    // unit view, going from 0.5 to 1 lowers it by 150.
    if (vertical && s.content.height > s.view.height)
        content->anchoredPosition.y -= (want.y - now.y) * (s.content.height - s.view.height);
}

void ScrollRect::ScrollBy(Vector2 delta) {
    Spans s;
    if (!Measure(s)) return;
    Vector2 want = normalizedPosition();
    // Dividing by the overflow turns units into a fraction that SetNormalizedPosition multiplies
    // back: 30 units over an overflow of 300 is 0.1.
    if (s.content.width > s.view.width) want.x -= delta.x / (s.content.width - s.view.width);
    if (s.content.height > s.view.height) want.y -= delta.y / (s.content.height - s.view.height);
    SetNormalizedPosition(want);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

}  // namespace engine::ui
