/*
 * Turns the joystick's state into positions for two child pictures each time LateUpdate runs.
 * LateUpdate works in pixels from the widget's lower-left corner, chooses the resting or held
 * layout, and hands both points to PlaceAt, which converts them to canvas units.
 */
#include "platform/ui/JoystickView.h"

#include "platform/input/FloatingJoystick.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Puts a picture's middle at a screen pixel, in the canvas units of its full-screen parent.
void PlaceAt(Transform* at, Vector2 pixel, float unitsPerPixel, float alpha) {
    if (!at) return;
    GameObject* part = &at->gameObject();
    if (auto* rt = part->GetComponent<RectTransform>()) {
        // With zero anchors, anchoredPosition counts from the parent's lower-left corner, the same
        // origin as `pixel`; anchors and pivot set in the scene are overwritten.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = pixel * unitsPerPixel;
    }
    if (auto* image = part->GetComponent<Image>()) image->color.a = alpha;
}

}  // namespace

void JoystickView::LateUpdate() {
    auto* stick = gameObject().GetComponent<input::FloatingJoystick>();
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!stick || !rt) return;
    const Rect screen = rt->ScreenRect();
    // Keeps the division below from dividing by zero.
    if (screen.width <= 0) return;
    // A rectangle 1920 units wide covering 960 pixels gives 2, so pixel 100 lands at unit 200;
    // both axes use this ratio.
    const float unitsPerPixel = rt->rect().width / screen.width;
    const Vector2 size{screen.width, screen.height};
    Vector2 centre{restPosition.x * size.x, restPosition.y * size.y};
    Vector2 knob = centre;
    float alpha = restAlpha;
    if (stick->pressed()) {
        centre = stick->origin() - Vector2{screen.x, screen.y};
        knob = centre + stick->Direction() * stick->handleRange;
        alpha = heldAlpha;
    }
    PlaceAt(gameObject().transform().Find("Base"), centre, unitsPerPixel, alpha);
    PlaceAt(gameObject().transform().Find("Knob"), knob, unitsPerPixel, alpha);
}

MOTEL_REGISTER_COMPONENT(JoystickView);

}  // namespace engine::ui
