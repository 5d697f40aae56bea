#pragma once
// The outline of a targeted object: switched only when the object has one.
#include "platform/fx/Outline.h"
#include "platform/runtime/GameObject.h"

inline void SwitchOutline(engine::GameObject& object, bool on) {
    if (auto* outline = object.GetComponent<engine::fx::Outline>()) outline->SetEnabled(on);
}
