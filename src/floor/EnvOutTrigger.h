#pragma once
// The catch volume under the world: whatever falls into it (an item, a box, the player) is put
// back at the items spawn point, at rest.
#include "platform/runtime/GameObject.h"

class EnvOutTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
