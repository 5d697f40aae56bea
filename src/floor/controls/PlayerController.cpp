#include "floor/controls/PlayerController.h"

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

PlayerController* PlayerController::instance = nullptr;

namespace {
constexpr float kArrivedDistance = 0.1f;
}

void PlayerController::Start() { instance = this; }

void PlayerController::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayerController::LockAtCounter() {
    if (!CameraLockAtCounter) {
        engine::Log::Warning("LockAtCounter: no counter view is set");
        return;
    }
    startPosition = transform().position();
    shouldMove = true;
}

void PlayerController::Update() {
    if (!shouldMove) return;
    engine::GameObject* view = CameraLockAtCounter.Get();
    if (!view) {
        shouldMove = false;
        return;
    }
    engine::Vector3 target = view->transform().position();
    transform().SetPosition(engine::MoveTowards(transform().position(), target, moveSpeed * engine::Time::deltaTime()));
    if (engine::Vector3::Distance(transform().position(), target) < kArrivedDistance) shouldMove = false;
}

MOTEL_REGISTER_COMPONENT(PlayerController, MOTEL_METHOD(PlayerController, LockAtCounter));
