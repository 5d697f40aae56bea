#pragma once
// Where a widget sits inside its parent widget's rectangle.
//
// The anchors pick two points of the parent's rectangle (as fractions of its size); sizeDelta is
// how much larger the widget is than the span between them; anchoredPosition is where the
// widget's pivot sits relative to the anchor point the pivot picks (anchors lerped by pivot).
// Rotation and scale come from the object's Transform (localRotation, localScale); its
// localPosition is not read for widgets.
//
// The parent rectangle is that of the nearest ancestor with a RectTransform, or the root Canvas
// (the screen in canvas units); objects with neither in between are skipped. Children draw
// after their parent and siblings in sibling order, so the last child is on top. Screen
// coordinates are pixels with the origin at the lower-left corner and y up.
#include <array>
#include <optional>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiGeometry.h"

namespace engine::ui {

class RectTransform : public Component {
public:
    // Lower-left and upper-right anchor, as fractions of the parent rectangle.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The widget's own origin, as a fraction of its rectangle; rotation and scale turn about it.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from its anchor point, in canvas units.
    Vector2 anchoredPosition{};
    // Size beyond the span between the anchors (with equal anchors: the size itself).
    Vector2 sizeDelta{100, 100};
    MOTEL_FIELDS(RectTransform, FIELD(anchorMin), FIELD(anchorMax), FIELD(pivot), FIELD(anchoredPosition),
                 FIELD(sizeDelta))

    // The rectangle in the widget's own space (origin at the pivot), in canvas units.
    Rect rect(Vector2 screenSize = Canvas::ScreenSize()) const;
    // Gives the rectangle this size, keeping the anchors (changes sizeDelta).
    void SetSize(Vector2 size, Vector2 screenSize = Canvas::ScreenSize());
    // Maps the widget's own space to screen pixels.
    Affine2 LocalToScreen(Vector2 screenSize = Canvas::ScreenSize()) const;
    // Corners on screen: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> ScreenCorners(Vector2 screenSize = Canvas::ScreenSize()) const;
    // The bounds of the widget on screen, in pixels.
    Rect ScreenRect(Vector2 screenSize = Canvas::ScreenSize()) const;
    // Where the pivot sits in the parent rectangle's space (origin at the parent's pivot).
    Vector2 LocalPivotPosition(Vector2 screenSize = Canvas::ScreenSize()) const;
    // Moves under `parent`; with worldPositionStays the widget keeps its place, rotation and
    // scale on screen (anchoredPosition is recomputed, anchors and sizeDelta are kept).
    // Transform::SetParent alone keeps the anchored position instead.
    void SetParent(Transform* parent, bool worldPositionStays = true);
};

// A widget's space on screen: the map from its own space and its rectangle there.
struct WidgetFrame {
    Affine2 toScreen;
    Rect rect;
};

// The frame of a root canvas: the whole screen.
WidgetFrame RootFrame(const Canvas& canvas, Vector2 screenSize);
// The frame of a widget placed by `rt` inside `parent`.
WidgetFrame ChildFrame(const WidgetFrame& parent, const RectTransform& rt);
// The frame of an object: a root canvas or a widget; none for other objects.
std::optional<WidgetFrame> FrameOf(const GameObject& object, Vector2 screenSize);

}  // namespace engine::ui
