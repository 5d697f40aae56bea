#pragma once
// Shows or hides a panel through the CanvasGroup on its object, for animation events: a toast
// or box that slides in and out keeps its object active (its Animator must run) and is seen
// only between the events that show and hide it.
#include "platform/runtime/GameObject.h"

class PanelVisibility : public engine::Component {
public:
    // Seen and taking taps.
    void Show() { Set(true); }
    // Unseen and letting taps through.
    void Hide() { Set(false); }
    bool IsShown() const;

private:
    void Set(bool shown);
};
