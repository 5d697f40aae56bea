#pragma once
// An image that draws as usual and marks where it drew in the stencil buffer (1), so that a
// StencilCutout drawn after it leaves a hole of its shape. Tinted fully clear it still marks:
// an unseen copy over a button lets the button itself, labels and all, show through the hole.
#include "platform/lighting/Material.h"
#include "platform/ui/Image.h"

class InvertedUIMask : public engine::ui::Image {
public:
    InvertedUIMask();
    const engine::Material& GetMaterialForRendering() const override { return maskMaterial_; }

private:
    // Made once from the normal material and kept while the component lives.
    engine::Material maskMaterial_;
};
