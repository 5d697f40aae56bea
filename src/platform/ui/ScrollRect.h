#pragma once
// A scrolling area: moves its content inside a viewport.
#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

// The content must be a child of the viewport (or of the scroll area when it has no viewport)
// and unrotated. The normalized position is 0 with the content's left or bottom edge at the
// viewport's, 1 with its right or top edge at the viewport's; 1 on y shows the top.
class ScrollRect : public Component {
public:
    // What scrolls.
    Handle<RectTransform> content;
    // Empty: the scroll area's own rectangle.
    Handle<RectTransform> viewport;
    // The axes it scrolls along.
    bool horizontal = true;
    bool vertical = true;
    MOTEL_FIELDS(ScrollRect, FIELD(content), FIELD(viewport), FIELD(horizontal), FIELD(vertical))

    // Per axis; 0 on an axis where the content fits (1 if it sticks out below or left).
    Vector2 normalizedPosition() const;
    // Moves the content along the enabled axes where it is larger than the viewport (clamped 0..1).
    void SetNormalizedPosition(Vector2 position);
    // Moves the content by `delta` (canvas units) along the enabled axes where it is larger than
    // the viewport, within its ends.
    void ScrollBy(Vector2 delta);
    // The y part alone, for bindings.
    void SetVerticalNormalizedPosition(float y);

private:
    struct Spans {
        Rect view, content;
    };
    bool Measure(Spans& out) const;
};

// Clips its descendants to its own rectangle: taps outside it miss them (scroll viewports).
class RectMask2D : public Component {};

}  // namespace engine::ui
