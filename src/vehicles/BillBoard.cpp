/*
 * Each frame overwrites the board's whole rotation with a yaw: a target along +z gives 0 degrees,
 * one along +x gives 90.
 */
#include "vehicles/BillBoard.h"

#include <cmath>

#include "platform/runtime/Registry.h"

void BillBoard::Update() {
    engine::GameObject* target = targetCam.Get();
    if (!target) return;
    engine::Vector3 d = target->transform().position() - transform().position();
    // Straight above or below there is no yaw to take, so the last rotation stays.
    if (d.x == 0 && d.z == 0) return;
    // Upright: only the yaw towards the target.
    targetAngle = {0, std::atan2(d.x, d.z) * 180.0f / 3.14159265f, 0};
    transform().SetRotation(engine::Quaternion::Euler(0, targetAngle.y, 0));
}

MOTEL_REGISTER_COMPONENT(BillBoard);
