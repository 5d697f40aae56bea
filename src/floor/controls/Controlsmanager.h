#pragma once
// The game's switchboard for the first-person controls: switches them on after start-up,
// changes the walking speed, teleports the character, lets go of the touch controls on demand
// and drives the tool animator.
#include <functional>
#include <string>

#include "floor/controls/Charactercontroller.h"
#include "platform/anim/Animator.h"
#include "platform/input/FloatingJoystick.h"
#include "platform/input/TouchPad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"

// The driving-control choice as a record of its own; the choice itself is kept in
// PlayerData::mobileControllerIndex.
struct MobileController {
    int mobileControllerIndex = 0;
    MOTEL_FIELDS(MobileController, FIELD(mobileControllerIndex))
};

// Reports a finished step of the tutorial's controls task "Control_T0" in the current area;
// `onNewlyDone` runs only when the tutorial took the step as newly done.
void ReportControlsTutorialStep(const std::string& subTaskId, std::function<void()> onNewlyDone = nullptr);

class Controlsmanager : public engine::Component {
public:
    static Controlsmanager* instance;

    // ---- scene values ----
    engine::Handle<engine::physics::CharacterMotor> characterMotor;
    engine::Handle<engine::input::TouchPad> touchpad;
    engine::Handle<Charactercontroller> charactercontroller;
    engine::Handle<engine::input::FloatingJoystick> joystick;
    float characterStoppingSpeed = 0;
    engine::Handle<engine::ui::Image> crosshair;
    MOTEL_FIELDS(Controlsmanager, FIELD(characterMotor), FIELD(touchpad), FIELD(charactercontroller), FIELD(joystick),
                 FIELD(characterStoppingSpeed), FIELD(crosshair))

    // ---- state ----
    // Copied from the character's MaxStableMoveSpeed when created.
    float characterMoveSpeed = 0;
    // The tool animator on this object, if any.
    engine::Handle<engine::anim::Animator> anim;
    // The tool button is held (from ApplyTool until PointerUp).
    bool isButtonDown = false;

    // Crosshair, look pad and joystick on or off (the joystick lets go), and the walking speed.
    void ActivateControls(bool state, float speed);
    // Lets go of the joystick and the look pad.
    void StopMovementAndRotation();
    // Puts the character there at once, facing along world forward.
    void ChangePlayerPosition(engine::Transform* target);
    void UpdateCharacterSpeed(float speed);
    void StopPlayer() { UpdateCharacterSpeed(characterStoppingSpeed); }
    void MovePlayer() { UpdateCharacterSpeed(characterMoveSpeed); }
    void ActivateTouchPad(bool state);
    void UpdateSensitivity(float sensitivity);

    // ---- tool animator ----
    void OnUpdateTool(const std::string& _toolName);
    void ApplyTool();
    void PointerUp();
    void WashTool();
    void Dustbin();

    // Colliders the character walks through (a carried box, for one).
    void AddToIgnoreCollision(engine::physics::BoxCollider* collider);
    void RemoveItemToIgnoreCollision();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine EnableControlsAfterStartUp();
    engine::anim::Animator* ToolAnimator(const char* operation);
};
