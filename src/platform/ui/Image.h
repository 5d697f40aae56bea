#pragma once
// A picture on a widget: a sprite, tinted, optionally filled only in part (bars, gauges).
#include <string>

#include "platform/runtime/Fields.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
public:
    // Asset path of the picture ("Sprites/Cash.png"); empty: a plain rectangle of the colour.
    std::string sprite;
    // Part shown, 0 to 1, filling from the left (bars and gauges); 1 shows the whole picture.
    float fillAmount = 1;
    MOTEL_FIELDS(Image, FIELD(sprite), FIELD(color), FIELD(raycastTarget), FIELD(fillAmount))

    // Clamps to 0..1 (for code, bindings and animation events).
    void SetFillAmount(float amount);
};

}  // namespace engine::ui
