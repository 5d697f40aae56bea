/*
 * Moves its object a share of the remaining way towards a destination each frame.
 * setCurrenDestination sets the target and the state together; Update then steps, and only a
 * MovetoBox flight ends by itself, passing to Destroy and removing the object after a short delay.
 */
#include "floor/Animatecurrancy.h"

#include <algorithm>
#include <sstream>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace {
constexpr float kArrivedDistance = 0.01f;
constexpr float kDestroyDelay = 0.2f;

std::string Describe(engine::Vector3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}
}  // namespace

void Animatecurrancy::Awake() {
    moneyBoxPos = transform().position();
    engine::Log::Info("Money box at " + Describe(moneyBoxPos));
}

void Animatecurrancy::setCurrenDestination(CurrancyMove move, engine::Vector3 _destination) {
    destination = _destination;
    moveState = move;
}

void Animatecurrancy::StepTowardsDestination() {
    // At speed 4 and a frame of 0.02 s, t is 0.08, so 10 units of distance become 9.2. The clamp
    // stops a long frame from passing the target.
    float t = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(engine::Vector3::Lerp(transform().position(), destination, t));
}

void Animatecurrancy::Update() {
    switch (moveState) {
        case CurrancyMove::MovetoTry: StepTowardsDestination(); break;
        case CurrancyMove::MovetoBox:
            engine::Log::Info("Money box at " + Describe(moneyBoxPos));
            StepTowardsDestination();
            // Each step covers only part of the way, so arrival is judged by nearness, not
            // equality.
            if (engine::Vector3::Distance(transform().position(), destination) < kArrivedDistance) {
                // Changed before the routine starts, so that the next Update cannot start a second
                // one.
                moveState = CurrancyMove::Destroy;
                transform().SetRotation(engine::Quaternion::Identity());
                StartRoutine(DestroyNoteSoon());
            }
            break;
        case CurrancyMove::Destroy: break;
    }
}

engine::Routine Animatecurrancy::DestroyNoteSoon() {
    co_await engine::WaitSeconds{kDestroyDelay};
    engine::Destroy(&gameObject());
}

MOTEL_REGISTER_COMPONENT(Animatecurrancy);
