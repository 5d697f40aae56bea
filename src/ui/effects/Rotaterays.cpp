/*
 * Spins the object about its z axis, scaled by frame time.
 */
#include "ui/effects/Rotaterays.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

MOTEL_REGISTER_COMPONENT(Rotaterays);

void Rotaterays::Update() { transform().Rotate({0, 0, rotationSpeed * engine::Time::deltaTime()}); }
