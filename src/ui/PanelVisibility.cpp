/*
 * Switches a panel by writing three CanvasGroup values together, so what is seen and what takes
 * input change in step.
 */
#include "ui/PanelVisibility.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/CanvasGroup.h"

MOTEL_REGISTER_COMPONENT(PanelVisibility, MOTEL_METHOD(PanelVisibility, Show), MOTEL_METHOD(PanelVisibility, Hide));

void PanelVisibility::Set(bool shown) {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    if (!group) {
        engine::Log::Warning("PanelVisibility on " + gameObject().transform().Path() + " has no CanvasGroup");
        return;
    }
    group->alpha = shown ? 1.0f : 0.0f;
    group->blocksRaycasts = shown;
    group->interactable = shown;
}

bool PanelVisibility::IsShown() const {
    auto* group = GetComponent<engine::ui::CanvasGroup>();
    // Read from the group itself, not a stored flag: an alpha of 0.3 counts as shown, a missing
    // group as hidden.
    return group && group->alpha > 0;
}
