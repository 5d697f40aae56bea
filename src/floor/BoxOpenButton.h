#pragma once
// The HUD's open-box button: shown while the player carries a box or, with empty hands, looks at
// one that can be picked; a press opens that box (BoxManager::OnPressOpenBoxPickedPanel).
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Handle.h"

class BoxOpenButton : public engine::Component {
public:
    // The button shown and hidden (a child, so that this component keeps running).
    engine::Handle<engine::GameObject> button;
    MOTEL_FIELDS(BoxOpenButton, FIELD(button))

    // The button's binding: the box manager lives in another part of the scene.
    void OnPressOpenBox();
    void LateUpdate() override;
};
