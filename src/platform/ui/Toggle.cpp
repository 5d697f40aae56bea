/*
 * Keeps a set of toggles consistent. Membership is not stored: a group finds its members by
 * scanning the runtime's toggles on each call. SetIsOn and its silent twin both go through Set,
 * which updates the flag and check mark, then switches off the rest of the group.
 */
#include "platform/ui/Toggle.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine::ui {

MOTEL_REGISTER_COMPONENT(Toggle, MOTEL_METHOD(Toggle, SetIsOn), MOTEL_METHOD(Toggle, SetInteractable));
MOTEL_REGISTER_COMPONENT(ToggleGroup);

std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (Toggle* t : gameObject().runtime().FindObjectsOfType<Toggle>())
        if (t->group.Get() == this && t->enabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (Toggle* t : Members())
        if (t->isOn()) return true;
    return false;
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* choices = group && group->isActiveAndEnabled() && isActiveAndEnabled() ? group.Get() : nullptr;
    // With only A on, Set(false) on A finds no other member on and returns before any state or
    // listener is touched.
    if (choices && !on && !choices->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : choices->Members()) othersOn = othersOn || (t != this && t->isOn());
        if (!othersOn) return;
    }
    // Stored before the listeners run, so a member being switched off already sees this toggle on.
    isOn_ = on;
    ShowState();
    if (choices && on)
        for (Toggle* t : choices->Members())
            if (t != this && t->isOn_) {
                t->isOn_ = false;
                t->ShowState();
                if (notify) t->onValueChanged.Invoke(t->gameObject(), false);
            }
    if (notify) onValueChanged.Invoke(gameObject(), on);
}

void Toggle::ShowState() {
    if (graphic) graphic->SetEnabled(isOn_);
}

}  // namespace engine::ui
