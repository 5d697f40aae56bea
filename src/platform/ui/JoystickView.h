#pragma once
// What the floating joystick on the same object looks like: its base where the finger landed
// and its knob where the finger holds it (as far as the joystick's range), drawn brightly while
// held; without a finger both rest, faint, at restPosition, so the player sees where to walk
// from. The object is a full-screen widget; its children "Base" and "Knob" are the pictures.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::ui {

class JoystickView : public Component {
public:
    Vector2 restPosition{0.16f, 0.28f};  // fractions of the screen, from the lower-left corner
    float restAlpha = 0.3f;
    float heldAlpha = 0.85f;
    MOTEL_FIELDS(JoystickView, FIELD(restPosition), FIELD(restAlpha), FIELD(heldAlpha))

    void LateUpdate() override;
};

}  // namespace engine::ui
