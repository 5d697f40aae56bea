#include "floor/controls/PlayerController.h"

#include "floor/controls/Camerafollow.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

PlayerController* PlayerController::instance = nullptr;

namespace {
constexpr float kArrivedDistance = 0.1f;

// The view follows a point on this character (or the character itself).
bool Follows(const engine::GameObject& point, const engine::Transform& character) {
    for (const engine::Transform* t = &point.transform(); t; t = t->parent())
        if (t == &character) return true;
    return false;
}
}  // namespace

void PlayerController::Start() { instance = this; }

void PlayerController::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerController::LockAtCounter() {
    if (!CameraLockAtCounter) {
        engine::Log::Warning("LockAtCounter: no counter view is set");
        return;
    }
    startPosition = transform().position();
    shouldMove = true;
    // The glide passes through the counter itself: the motor would stop it at the front.
    if (auto* motor = gameObject().GetComponent<engine::physics::CharacterMotor>()) motor->SetEnabled(false);
}

void PlayerController::EndGlide(engine::GameObject* view) {
    shouldMove = false;
    auto* motor = gameObject().GetComponent<engine::physics::CharacterMotor>();
    if (motor) {
        motor->SetEnabled(true);
        motor->SetPositionAndRotation(transform().position(), transform().rotation());
    }
    // Arrived, the player looks the way the counter view faces: over the counter, not at the wall.
    if (!view) return;
    for (Camerafollow* camera : engine::Runtime::Current().FindObjectsOfType<Camerafollow>())
        if (engine::GameObject* point = camera->FollowTransform.Get(); point && Follows(*point, transform()))
            camera->PlanarDirection = view->transform().forward();
}

void PlayerController::Update() {
    if (!shouldMove) return;
    engine::GameObject* view = CameraLockAtCounter.Get();
    if (!view) {
        EndGlide(nullptr);
        return;
    }
    engine::Vector3 target = view->transform().position();
    transform().SetPosition(engine::MoveTowards(transform().position(), target, moveSpeed * engine::Time::deltaTime()));
    if (engine::Vector3::Distance(transform().position(), target) < kArrivedDistance) EndGlide(view);
}

MOTEL_REGISTER_COMPONENT(PlayerController, MOTEL_METHOD(PlayerController, LockAtCounter));
