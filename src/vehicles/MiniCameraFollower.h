#pragma once
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

// The minimap camera: high above the truck, looking straight down with the truck's heading up;
// it renders into the picture the driving HUD shows.
class MiniCameraFollower : public engine::Component {
public:
    engine::Handle<engine::GameObject> player;
    engine::Handle<engine::GameObject> miniCameraRenderTexture;
    float cameraHeight = 20;
    MOTEL_FIELDS(MiniCameraFollower, FIELD(player), FIELD(miniCameraRenderTexture), FIELD(cameraHeight))

    void SetPlayer(engine::GameObject* object) { player = object; }
    void EnableMiniCameraRenderTexture();
    void DisbaleMiniCameraRenderTexture();
    void LateUpdate() override;
};
