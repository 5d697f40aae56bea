#pragma once
// The root of a widget tree: the screen, measured in canvas units that scale with the window.
#include <vector>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine {
class Runtime;
}

namespace engine::ui {

// A Canvas with no Canvas above it is a root: its rectangle is the whole screen. Its own
// Transform and any RectTransform on it are not read. Nested canvases count as plain widgets.
class Canvas : public Component {
public:
    // The screen size the layout was designed for.
    Vector2 referenceResolution{1920, 1080};
    // 0 scales with the width, 1 with the height, in between a blend (in log space).
    float matchWidthOrHeight = 0.5f;
    // False: one canvas unit is one pixel whatever the window.
    bool scaleWithScreenSize = true;
    // Root canvases draw in this order (higher on top), equal ones in creation order.
    int sortingOrder = 0;
    MOTEL_FIELDS(Canvas, FIELD(referenceResolution), FIELD(matchWidthOrHeight), FIELD(scaleWithScreenSize),
                 FIELD(sortingOrder))

    // Pixels per canvas unit on a screen of this size.
    float ScaleFactor(Vector2 screenSize) const;
    // The screen in canvas units.
    Vector2 CanvasSize(Vector2 screenSize) const;
    bool IsRoot() const;

    // The window size in pixels (1920 x 1080 until a backend sets it).
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);
    // Active root canvases in draw order (bottom first).
    static std::vector<Canvas*> RootCanvases(const Runtime& runtime);
};

}  // namespace engine::ui
