#include "ui/tutorial/TutorialTriggerDetecter.h"

#include "floor/controls/Controlsmanager.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/Registry.h"
#include "ui/tutorial/GameTutorialManager.h"

void TutorialTriggerDetecter::OnTriggerEnter(engine::Collider* other) {
    // The truck is tagged "Player" too; only the walking character counts.
    if (!other || !other->gameObject().CompareTag("Player") ||
        !other->gameObject().GetComponentInParent<engine::physics::CharacterMotor>())
        return;
    GameTutorialManager* tutorial = GameTutorialManager::instance;
    if (!tutorial) return;
    // The walk stops only for a step this entry has just completed, not on every pass.
    tutorial->OnSubTaskComplete(taskId, subTaskId, areaId, [] {
        if (Controlsmanager::instance) Controlsmanager::instance->StopMovementAndRotation();
    });
}

MOTEL_REGISTER_COMPONENT(TutorialTriggerDetecter);
