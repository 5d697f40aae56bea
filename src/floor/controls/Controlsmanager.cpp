/*
 * Gives other code one place to switch, slow, move and animate the first-person controls through
 * the static instance. Awake saves the character's walking speed, and a routine begun in Start
 * switches the controls on with that speed shortly after. Each call passes straight to the widget,
 * motor or animator it concerns and skips any that is not set.
 */
#include "floor/controls/Controlsmanager.h"

#include "core/TutorialReports.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/SingleInstance.h"

Controlsmanager* Controlsmanager::instance = nullptr;

void ReportControlsTutorialStep(const std::string& subTaskId, std::function<void()> onNewlyDone) {
    TutorialReports::Get().OnSubTaskComplete("Control_T0", subTaskId, "", std::move(onNewlyDone));
}

void Controlsmanager::Awake() {
    instance = this;
    // Saved before this class changes the speed, because MovePlayer restores this value after
    // StopPlayer. Without a character it stays 0.
    if (auto* controller = charactercontroller.Get()) characterMoveSpeed = controller->MaxStableMoveSpeed;
    anim = GetComponent<engine::anim::Animator>();
}

void Controlsmanager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void Controlsmanager::Start() { StartRoutine(EnableControlsAfterStartUp()); }

engine::Routine Controlsmanager::EnableControlsAfterStartUp() {
    co_await engine::WaitSeconds{0.2f};
    // This runs whatever was asked for during the 0.2 s wait, so an earlier
    // ActivateControls(false, ...) is overridden here.
    ActivateControls(true, characterMoveSpeed);
}

void Controlsmanager::ActivateControls(bool state, float speed) {
    if (auto* image = crosshair.Get()) image->gameObject().SetActive(state);
    if (auto* pad = touchpad.Get()) pad->isActive = state;
    if (auto* stick = joystick.Get()) {
        stick->gameObject().SetActive(state);
        // The stick is released when switching on as well as off, so a push held across the switch
        // does not keep the character walking.
        stick->ForceRelease();
    }
    UpdateCharacterSpeed(speed);
}

void Controlsmanager::StopMovementAndRotation() {
    if (auto* stick = joystick.Get()) stick->ForceRelease();
    if (auto* pad = touchpad.Get()) pad->ForceRelease();
}

void Controlsmanager::ChangePlayerPosition(engine::Transform* target) {
    engine::physics::CharacterMotor* motor = characterMotor.Get();
    if (!target || !motor) {
        engine::Log::Warning("ChangePlayerPosition needs a target and the character motor");
        return;
    }
    // The position goes through the motor, which also takes the rotation. Only the target's
    // position counts; its own rotation is not used.
    motor->SetPositionAndRotation(target->position(), engine::Quaternion::Identity());
}

void Controlsmanager::UpdateCharacterSpeed(float speed) {
    // characterMoveSpeed is left alone, so a speed set here lasts until the next change and
    // MovePlayer still returns to the saved one.
    if (auto* controller = charactercontroller.Get()) controller->MaxStableMoveSpeed = speed;
}

void Controlsmanager::ActivateTouchPad(bool state) {
    if (auto* pad = touchpad.Get()) pad->isActive = state;
}

void Controlsmanager::UpdateSensitivity(float sensitivity) {
    if (auto* pad = touchpad.Get()) pad->sensitivity = sensitivity;
}

// Looks up the animator for the tool methods and logs which one asked when there is none; callers
// must test the result for null.
engine::anim::Animator* Controlsmanager::ToolAnimator(const char* operation) {
    engine::anim::Animator* animator = anim.Get();
    if (!animator) engine::Log::Warning(std::string(operation) + ": the controls have no tool animator");
    return animator;
}

void Controlsmanager::OnUpdateTool(const std::string& _toolName) {
    engine::Log::Info("Tool name is   " + _toolName);
    if (auto* animator = ToolAnimator("OnUpdateTool")) animator->Play(_toolName);
}

void Controlsmanager::ApplyTool() {
    // The tool button went down; PointerUp lets it go.
    isButtonDown = true;
    if (auto* animator = ToolAnimator("ApplyTool")) animator->SetBool("Apply", isButtonDown);
}

void Controlsmanager::PointerUp() {
    isButtonDown = false;
    if (auto* animator = ToolAnimator("PointerUp")) animator->SetTrigger("stopApply");
}

void Controlsmanager::WashTool() {
    if (auto* animator = ToolAnimator("WashTool")) animator->SetTrigger("wash");
}

void Controlsmanager::Dustbin() {
    // This trigger "apply" and the bool "Apply" set in ApplyTool are separate names that differ
    // only in case.
    if (auto* animator = ToolAnimator("Dustbin")) animator->SetTrigger("apply");
}

void Controlsmanager::AddToIgnoreCollision(engine::physics::BoxCollider* collider) {
    if (!collider) return;
    // Entries work as a stack: after adding box A and then B, RemoveItemToIgnoreCollision drops B
    // first. A collider added twice needs two removals.
    if (auto* controller = charactercontroller.Get()) controller->IgnoredColliders.emplace_back(collider);
}

void Controlsmanager::RemoveItemToIgnoreCollision() {
    Charactercontroller* controller = charactercontroller.Get();
    if (controller && !controller->IgnoredColliders.empty()) controller->IgnoredColliders.pop_back();
}

MOTEL_REGISTER_COMPONENT(Controlsmanager, MOTEL_METHOD(Controlsmanager, StopMovementAndRotation),
                         MOTEL_METHOD(Controlsmanager, UpdateCharacterSpeed), MOTEL_METHOD(Controlsmanager, StopPlayer),
                         MOTEL_METHOD(Controlsmanager, MovePlayer), MOTEL_METHOD(Controlsmanager, ActivateTouchPad),
                         MOTEL_METHOD(Controlsmanager, UpdateSensitivity), MOTEL_METHOD(Controlsmanager, OnUpdateTool),
                         MOTEL_METHOD(Controlsmanager, ApplyTool), MOTEL_METHOD(Controlsmanager, PointerUp),
                         MOTEL_METHOD(Controlsmanager, WashTool), MOTEL_METHOD(Controlsmanager, Dustbin),
                         MOTEL_METHOD(Controlsmanager, RemoveItemToIgnoreCollision));
