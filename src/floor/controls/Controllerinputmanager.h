#pragma once
// Feeds the touch controls and the keys into the character and the view, and plays footsteps
// while the joystick is held.
#include <string>

#include "floor/controls/Camerafollow.h"
#include "floor/controls/Charactercontroller.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

class Controllerinputmanager : public engine::Component {
public:
    // ---- scene values ----
    engine::Handle<Charactercontroller> Character;
    engine::Handle<Camerafollow> CharacterCamera;
    engine::Handle<engine::input::FloatingJoystick> joystick;
    engine::Handle<engine::AudioSource> audioSource;
    std::string footstep1;
    std::string footstep2;
    float footstepInterval = 0.2f;
    // Seconds of joystick use (beyond its dead zone) that complete the tutorial's move step.
    float tutorialMoveSeconds = 2;
    MOTEL_FIELDS(Controllerinputmanager, FIELD(Character), FIELD(CharacterCamera), FIELD(joystick), FIELD(audioSource),
                 FIELD(footstep1), FIELD(footstep2), FIELD(footstepInterval), FIELD(tutorialMoveSeconds))

    // ---- state ----
    float footstepTimer = 0;
    bool isWalking = false;
    bool isFootstep1 = true;
    PlayerCharacterInputs characterInputs;
    bool vehicleSoundPlayed = false;
    float _smoothingFactor = 0.1f;
    float joystickHeldTime = 0;
    bool moveStepReported = false;

    // Jump button press and release.
    void MakePlayerJump();
    void StopJump();

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
};
