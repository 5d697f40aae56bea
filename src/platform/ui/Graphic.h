#pragma once
// What the renderer draws for a widget: the base of Text and Image.
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::ui {

class Graphic : public Component {
public:
    // Tint (Image) or text colour (Text), multiplied by the alphas of enclosing CanvasGroups.
    Color color{1, 1, 1, 1};
    // Taps land on it (and go to the nearest button or toggle at or above it).
    bool raycastTarget = true;
};

}  // namespace engine::ui
