#pragma once
// The HUD's PAINT button: shown while the player carries the paint gun; a press paints the wall
// or the floor under the crosshair.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class PaintButton : public engine::Component {
public:
    // The button shown and hidden (a child, so that this component keeps running).
    engine::Handle<engine::GameObject> button;
    MOTEL_FIELDS(PaintButton, FIELD(button))

    void OnPressPaint();
    void LateUpdate() override;
};
