/*
 * Tests the widget's own flag first; the enclosing CanvasGroups are asked if it is set.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableAt(gameObject()); }

}  // namespace engine::ui
