#pragma once
// What the renderer draws for a widget: the base of Text and Image.
#include "platform/lighting/Material.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Math.h"

namespace engine::ui {

class Graphic : public Component {
public:
    // Tint (Image) or text colour (Text), multiplied by the alphas of enclosing CanvasGroups.
    Color color{1, 1, 1, 1};
    // Taps land on it (and go to the nearest button or toggle at or above it).
    bool raycastTarget = true;

    // The toolkit's normal material ("UI/Default": no stencil test), shared by every widget.
    static const Material& DefaultMaterial();
    // What the renderer draws this widget with; a mask or cut-out returns a copy of its own
    // that it keeps for its lifetime.
    virtual const Material& GetMaterialForRendering() const { return DefaultMaterial(); }
};

}  // namespace engine::ui
