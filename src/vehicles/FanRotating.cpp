/*
 * Turns the object a little each frame, by its rate times the frame's length, so the speed is the
 * same at any frame rate.
 */
#include "vehicles/FanRotating.h"

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

void FanRotating::Update() {
    float degrees = rotationSpeed * engine::Time::deltaTime();
    engine::Quaternion turn = rotationAxis == RotationAxis::X   ? engine::Quaternion::Euler(degrees, 0, 0)
                              : rotationAxis == RotationAxis::Z ? engine::Quaternion::Euler(0, 0, degrees)
                                                                : engine::Quaternion::Euler(0, degrees, 0);
    // Multiplied on the right, the turn is about the object's own axis, however it is tilted.
    transform().localRotation = transform().localRotation * turn;
}

MOTEL_REGISTER_COMPONENT(FanRotating);
