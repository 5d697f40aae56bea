/*
 * Finds a tool by object name under GameController's tool parent and switches its active state
 * together with currentPickedTool, which HoldsSellTool reads. Both refusals return before anything
 * is changed, so a failed request leaves the held tool as it was.
 */
#include "floor/HeldTool.h"

#include "core/GameController.h"
#include "core/Hud.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"

MOTEL_REGISTER_COMPONENT(ToolSelector, MOTEL_METHOD(ToolSelector, ToggleTool));

bool HoldsSellTool(const GameController* gc) {
    engine::GameObject* tool = gc ? gc->currentPickedTool.Get() : nullptr;
    return tool && tool->name == "Sell Machine";
}

void ToolSelector::ToggleTool(const std::string& toolName) {
    GameController* gc = GameController::instance;
    engine::GameObject* parent = gc ? gc->toolParent.Get() : nullptr;
    engine::Transform* found = parent ? parent->transform().Find(toolName) : nullptr;
    if (!found) {
        engine::Log::Warning("No tool named " + toolName + " to take out");
        return;
    }
    engine::GameObject& tool = found->gameObject();
    if (gc->currentPickedTool.Get() == &tool) {
        tool.SetActive(false);
        gc->UpdateCurrentPickedTool(nullptr);
        return;
    }
    // Checked after the put-away case, so the held tool can still be put away while an item is
    // carried.
    if (gc->currentPicketItem) {
        Hud::Get().DisplayInstructions("Drop Item");
        return;
    }
    if (engine::GameObject* other = gc->currentPickedTool.Get()) other->SetActive(false);
    tool.SetActive(true);
    gc->UpdateCurrentPickedTool(&tool);
}
