/*
 * Registers Image for scenes and holds its fill to 0..1, taking NaN or an infinity as 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Registry.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Image, MOTEL_METHOD(Image, SetFillAmount));

void Image::SetFillAmount(float amount) { fillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

}  // namespace engine::ui
