#pragma once
// The driving camera's mode switch, reduced to third person and the hood, with the game's hook
// after every change. Sits on the driving camera's object.
#include "platform/runtime/GameObject.h"

class CameraModeHook : public engine::Component {
public:
    void ChangeCamera();
    void Awake() override;
};
