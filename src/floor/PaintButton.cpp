/*
 * Shows the button while a paint gun is carried and hides it otherwise; a press with no gun in
 * hand does nothing.
 */
#include "floor/PaintButton.h"

#include "floor/PaintGun.h"
#include "platform/runtime/Registry.h"

void PaintButton::OnPressPaint() {
    if (PaintGun* gun = PaintGun::Carried()) gun->PaintTargetSurface();
}

void PaintButton::LateUpdate() {
    engine::GameObject* shown = button.Get();
    if (!shown) return;
    const bool offered = PaintGun::Carried() != nullptr;
    if (shown->activeSelf() != offered) shown->SetActive(offered);
}

MOTEL_REGISTER_COMPONENT(PaintButton, MOTEL_METHOD(PaintButton, OnPressPaint));
