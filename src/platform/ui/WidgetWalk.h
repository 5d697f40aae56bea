#pragma once
// Walks the widget tree in the order it draws: what the renderer and hit testing read.
#include <functional>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/ui/RectTransform.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

// A mask (RectMask2D) above a widget: its rectangle in its own space.
struct ScreenClip {
    Affine2 screenToLocal;
    Rect rect;
    bool Contains(Vector2 screenPoint) const { return rect.Contains(screenToLocal.Apply(screenPoint)); }
};

// One object of the walk.
struct WidgetVisit {
    GameObject& object;
    // The widget's frame; for an object without a RectTransform, its parent's.
    const WidgetFrame& frame;
    bool hasRect;
    // The product of the enabled CanvasGroup alphas at and above it.
    float alpha;
    // False when an enabled CanvasGroup at or above it lets taps through.
    bool blocksRaycasts;
    // The masks above it (not its own).
    const std::vector<ScreenClip>& clips;

    // Inside the widget's rectangle and every mask above it.
    bool Contains(Vector2 screenPoint) const;
};

// Every object active in the hierarchy below the enabled root canvases (the canvases' own
// objects excluded): canvases by sortingOrder, parents before children, siblings in order.
void WalkWidgets(const Runtime& runtime, Vector2 screenSize, const std::function<void(const WidgetVisit&)>& visit);

}  // namespace engine::ui
