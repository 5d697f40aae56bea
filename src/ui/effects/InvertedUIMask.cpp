/*
 * Copies the image's normal material and sets the copy to write 1 into the stencil wherever the
 * image draws, whatever was there before.
 */
#include "ui/effects/InvertedUIMask.h"

#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(InvertedUIMask, MOTEL_METHOD(InvertedUIMask, SetFillAmount));

InvertedUIMask::InvertedUIMask() : maskMaterial_(Image::GetMaterialForRendering()) {
    maskMaterial_.SetInt("_Stencil", 1);
    maskMaterial_.SetInt("_StencilComp", static_cast<int>(engine::CompareFunction::Always));
    maskMaterial_.SetInt("_StencilOp", static_cast<int>(engine::StencilOp::Replace));
}
