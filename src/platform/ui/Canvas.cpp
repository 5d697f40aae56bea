/*
 * Converts between window pixels and canvas units, and picks out the canvases that head a widget
 * tree. The screen size lives in App::State, shared by all canvases, while the scaling methods
 * work on whatever size they are passed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/App.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Canvas);

float Canvas::ScaleFactor(Vector2 screen) const {
    if (!scaleWithScreenSize || referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1.0f;
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms gives a geometric mean: at twice the reference width, the same height
    // and match 0.5, the factor is 2^0.5, about 1.41, not 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::CanvasSize(Vector2 screen) const {
    float s = ScaleFactor(screen);
    return {screen.x / s, screen.y / s};
}

bool Canvas::IsRoot() const {
    // A disabled Canvas above counts too, so disabling a root does not turn its nested canvases
    // into roots.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Vector2 Canvas::ScreenSize() { return App::State().canvasScreenSize; }

void Canvas::SetScreenSize(Vector2 size) {
    if (size.x <= 0 || size.y <= 0) {
        Log::Warning("Ignoring a screen size without area");
        return;
    }
    App::State().canvasScreenSize = size;
}

std::vector<Canvas*> Canvas::RootCanvases(const Runtime& runtime) {
    std::vector<Canvas*> roots;
    for (Canvas* c : runtime.FindObjectsOfType<Canvas>())
        if (c->enabled() && c->IsRoot()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

}  // namespace engine::ui
