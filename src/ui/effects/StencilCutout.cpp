/*
 * Copies the image's normal material and sets the copy to skip pixels whose stencil value equals
 * 1.
 */
#include "ui/effects/StencilCutout.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(StencilCutout, MOTEL_METHOD(StencilCutout, SetFillAmount));

StencilCutout::StencilCutout() : cutoutMaterial_(Image::GetMaterialForRendering()) {
    cutoutMaterial_.SetInt("_Stencil", 1);
    cutoutMaterial_.SetInt("_StencilComp", static_cast<int>(engine::CompareFunction::NotEqual));
}
