#pragma once
// An image (a dark overlay, say) that draws only where the stencil buffer does not hold 1: an
// InvertedUIMask drawn before it cuts a hole of its own shape.
#include "platform/lighting/Material.h"
#include "platform/ui/Image.h"

class StencilCutout : public engine::ui::Image {
public:
    StencilCutout();
    const engine::Material& GetMaterialForRendering() const override { return cutoutMaterial_; }

private:
    // Made once from the normal material and kept while the component lives.
    engine::Material cutoutMaterial_;
};
