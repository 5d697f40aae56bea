/*
 * Carries player input to the character and the camera once per frame, and plays footsteps on the
 * physics step. Update packs the joystick axes, the camera's rotation and the key edges into
 * characterInputs for the character; LateUpdate then applies turning ground and look input to the
 * camera. Both do nothing while Character or CharacterCamera is missing. FixedUpdate reads the
 * joystick by itself and needs neither of them.
 */
#include "floor/controls/Controllerinputmanager.h"

#include "floor/controls/Controlsmanager.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

using engine::Vector3;
using engine::input::Input;
using engine::input::KeyCode;

void Controllerinputmanager::Start() {
    Charactercontroller* character = Character.Get();
    Camerafollow* camera = CharacterCamera.Get();
    if (!character || !camera) {
        engine::Log::Error("Controllerinputmanager needs its Character and CharacterCamera");
        return;
    }
    if (auto* point = character->CameraFollowPoint.Get()) camera->SetFollowTransform(&point->transform());
    // The list is rebuilt from the character's own colliders, so that the camera ignores the body
    // it follows.
    camera->IgnoredColliders.clear();
    for (engine::Collider* c : character->gameObject().GetComponentsInChildren<engine::Collider>(true))
        camera->IgnoredColliders.emplace_back(c);
}

void Controllerinputmanager::Update() {
    Charactercontroller* character = Character.Get();
    Camerafollow* camera = CharacterCamera.Get();
    if (!character || !camera) return;
    engine::input::FloatingJoystick* stick = joystick.Get();
    characterInputs.MoveAxisForward = stick ? stick->Vertical() : 0;
    characterInputs.MoveAxisRight = stick ? stick->Horizontal() : 0;
    // Held time adds up over separate pushes, since letting go does not reset it: with the limit
    // at 2, a push of 1.5 s and a later one of 0.5 s reach it.
    if (!moveStepReported && (characterInputs.MoveAxisForward != 0 || characterInputs.MoveAxisRight != 0)) {
        joystickHeldTime += engine::Time::deltaTime();
        if (joystickHeldTime >= tutorialMoveSeconds) {
            // A report the tutorial could not take yet (not on screen, still loading) is sent
            // again after the next stretch of walking, so the step can never be lost.
            joystickHeldTime = 0;
            ReportControlsTutorialStep("Controls_T0_Move", [this] { moveStepReported = true; });
        }
    }
    characterInputs.CameraRotation = camera->transform().rotation();
    characterInputs.JumpDown = Input::GetKeyDown(KeyCode::Space);
    characterInputs.CrouchDown = Input::GetKeyDown(KeyCode::C);
    characterInputs.CrouchUp = Input::GetKeyUp(KeyCode::C);
    character->SetInputs(characterInputs);
}

void Controllerinputmanager::LateUpdate() {
    Charactercontroller* character = Character.Get();
    Camerafollow* camera = CharacterCamera.Get();
    if (!character || !camera) return;
    float dt = engine::Time::deltaTime();
    if (camera->RotateWithPhysicsMover && character->Motor) {
        // Standing on something that turns: the view turns with it.
        engine::Collider* ground = character->Motor->grounding().groundCollider;
        if (engine::physics::Rigidbody* body = ground ? ground->attachedRigidbody() : nullptr) {
            Vector3 spin = body->angularVelocity;
            // Angular velocity is in radians per second: 0.5 rad/s over 0.02 s is 0.01 rad, about
            // 0.57 degrees. A zero spin is skipped because it has no axis to turn about.
            float degrees = spin.Magnitude() * dt * engine::kRadToDeg;
            if (degrees > 0) {
                camera->PlanarDirection = engine::Quaternion::AngleAxis(degrees, spin) * camera->PlanarDirection;
                // A tilted spin axis can lift the direction out of the character's ground plane,
                // so it is flattened and brought back to length 1.
                camera->PlanarDirection =
                    engine::ProjectOnPlane(camera->PlanarDirection, character->Motor->CharacterUp()).Normalized();
            }
        }
    }
    // The character gets the view direction before this frame's look input reaches the camera.
    character->PostInputUpdate(dt, camera->transform().forward());
    engine::Vector2 look = Input::GetVirtualAxis("Touchpad");
    camera->UpdateWithInput(dt, 0, {look.x, look.y, 0});
}

void Controllerinputmanager::FixedUpdate() {
    engine::input::FloatingJoystick* stick = joystick.Get();
    bool moving = stick && (stick->Horizontal() != 0 || stick->Vertical() != 0);
    engine::AudioSource* source = audioSource.Get();
    // footstepTimer keeps its value through a stop: left at 0.15 of 0.2 s, it sounds the next step
    // 0.05 s into the next walk.
    if (!moving) {
        isWalking = false;
        vehicleSoundPlayed = false;
        if (source) source->Stop();
        return;
    }
    isWalking = true;
    footstepTimer += engine::Time::fixedDeltaTime();
    if (footstepTimer < footstepInterval) return;
    footstepTimer = 0;
    if (source) {
        source->clip = isFootstep1 ? footstep1 : footstep2;
        source->Play();
    }
    isFootstep1 = !isFootstep1;
}

void Controllerinputmanager::MakePlayerJump() {
    if (auto* character = Character.Get()) character->RequestJump();
}

void Controllerinputmanager::StopJump() {
    if (auto* character = Character.Get()) character->ClearJumpRequest();
}

MOTEL_REGISTER_COMPONENT(Controllerinputmanager, MOTEL_METHOD(Controllerinputmanager, MakePlayerJump),
                         MOTEL_METHOD(Controllerinputmanager, StopJump));
