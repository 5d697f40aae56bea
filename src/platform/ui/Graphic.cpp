/*
 * Builds the default material on first use, then returns that one.
 */
#include "platform/ui/Graphic.h"

namespace engine::ui {

const Material& Graphic::DefaultMaterial() {
    static const Material material("UI/Default");
    return material;
}

}  // namespace engine::ui
