#pragma once
// The tools the player holds in hand (children of GameController::toolParent): which one is held,
// and the HUD control that takes one out or puts it away.
#include <string>

#include "platform/runtime/GameObject.h"

class GameController;

// The sell tool is the held tool whose object is named "Sell Machine".
bool HoldsSellTool(const GameController* gc);

// On a HUD button: ToggleTool(name) takes the tool of that name out of the tool parent, or puts
// it away when it is the one held; another held tool is put away. Nothing may be carried.
class ToolSelector : public engine::Component {
public:
    void ToggleTool(const std::string& toolName);
};
