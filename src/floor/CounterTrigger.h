#pragma once
// The volume in front of the counter. It tells the player apart from everything else that
// enters or leaves it, and does nothing more yet: no customer comes to the counter.
#include "platform/runtime/GameObject.h"

class CounterTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
