/*
 * Spins the object about its y axis, scaled by frame time.
 */
#include "ui/effects/Rotatereward.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

MOTEL_REGISTER_COMPONENT(Rotatereward);

void Rotatereward::Update() { transform().Rotate({0, rotationSpeed * engine::Time::deltaTime(), 0}); }
