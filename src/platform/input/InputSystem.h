#pragma once
#include "platform/runtime/Runtime.h"

namespace engine::input {

// Installs input in a runtime: each frame's backend-events phase starts a new input frame and
// then updates the on-screen controls, so every component sees them settled in its Update.
class InputSystem : public RuntimeSystem {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void PumpEvents() override;

private:
    Runtime& runtime_;
};

}  // namespace engine::input
