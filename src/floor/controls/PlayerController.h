#pragma once
// The player character's body: its forward is the direction items are thrown in, and it
// glides into the checkout counter's view when the player serves there.
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class PlayerController : public engine::Component {
public:
    // Registered when it first runs.
    static PlayerController* instance;

    engine::Handle<engine::GameObject> CameraLockAtCounter;
    float moveSpeed = 5;
    MOTEL_FIELDS(PlayerController, FIELD(CameraLockAtCounter), FIELD(moveSpeed))

    bool shouldMove = false;
    engine::Vector3 startPosition{};

    // Starts the glide to the counter view.
    void LockAtCounter();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Motor back on where the glide stopped; the view faces the counter view's way.
    void EndGlide(engine::GameObject* view);
};
