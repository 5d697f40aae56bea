#pragma once
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

// The minimap camera: follows the player's truck from above.
class MiniCameraFollower : public engine::Component {
public:
    engine::Handle<engine::GameObject> player;
    float cameraHeight = 20;
    MOTEL_FIELDS(MiniCameraFollower, FIELD(player), FIELD(cameraHeight))
};
