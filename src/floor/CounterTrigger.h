#pragma once
// The serving area in front of the counter: it knows whether the player stands in it. Nothing
// more happens there yet, as no customer comes to the counter.
#include "platform/runtime/GameObject.h"

class CounterTrigger : public engine::Component {
public:
    bool PlayerInside() const { return playerInside_; }

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    bool playerInside_ = false;
};
