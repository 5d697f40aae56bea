#pragma once
// A bare crosshair target that only counts what it is asked, so that tests can see the calls.
#include "platform/runtime/GameObject.h"
#include "services/InteractableObjects.h"

class CountingInteractable : public engine::Component, public InteractableObjects {
public:
    int hoverCount = 0;
    int interactCount = 0;
    int turnOffCount = 0;

    void OnHoverItems() override { ++hoverCount; }
    void OnInteract() override { ++interactCount; }
    void TurnOffOutline() override { ++turnOffCount; }
};
