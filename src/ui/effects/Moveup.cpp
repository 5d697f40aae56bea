/*
 * Moves the object upward every frame until a routine started in Awake destroys it.
 */
#include "ui/effects/Moveup.h"

#include <algorithm>

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

MOTEL_REGISTER_COMPONENT(Moveup);

void Moveup::Awake() {
    destination = engine::Vector3::Up();
    StartRoutine(DestroyAfterASecond());
}

void Moveup::Update() {
    const engine::Vector3 from = transform().position();
    // At speed 0.8 a 0.02 s frame moves it 0.016 units; the clamp limits a long frame to one unit.
    const float step = std::clamp(speed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(engine::Vector3::Lerp(from, from + destination, step));
}

engine::Routine Moveup::DestroyAfterASecond() {
    co_await engine::WaitSeconds{1};
    engine::Destroy(&gameObject());
}
