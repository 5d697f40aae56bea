/*
 * Every late update compares the button's visibility with whether a box could be opened now and
 * switches it only on a difference; presses go to the box manager.
 */
#include "floor/BoxOpenButton.h"

#include "floor/BoxManager.h"
#include "platform/runtime/Registry.h"

void BoxOpenButton::OnPressOpenBox() {
    if (BoxManager::instance) BoxManager::instance->OnPressOpenBoxPickedPanel();
}

void BoxOpenButton::LateUpdate() {
    engine::GameObject* shown = button.Get();
    if (!shown) return;
    const bool offered = BoxManager::instance && BoxManager::OpenableBox();
    if (shown->activeSelf() != offered) shown->SetActive(offered);
}

MOTEL_REGISTER_COMPONENT(BoxOpenButton, MOTEL_METHOD(BoxOpenButton, OnPressOpenBox));
