#pragma once
// Fades or locks a whole branch of the widget tree at once.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic in the branch.
    float alpha = 1;
    // False: no widget in the branch takes clicks or typing.
    bool interactable = true;
    // False: taps pass through the branch's graphics.
    bool blocksRaycasts = true;
    MOTEL_FIELDS(CanvasGroup, FIELD(alpha), FIELD(interactable), FIELD(blocksRaycasts))

    // The product of the enabled groups' alphas at and above `object`.
    static float AlphaAt(const GameObject& object);
    // False when an enabled group at or above `object` is not interactable.
    static bool InteractableAt(const GameObject& object);
};

}  // namespace engine::ui
