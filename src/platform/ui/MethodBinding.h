#pragma once
// Calls a component's registered method by name, as scenes bind them to buttons and animation
// events: a target object, the component's type name, the method and an optional argument.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/runtime/Fields.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Registry.h"

namespace engine::ui {

// One scene binding of a widget event, e.g.
//   {"target": "Canvas/HUD", "component": "UIController", "method": "OnPressPause"}
//   {"target": "Game", "component": "GameController", "method": "UpdateCash", "arg": 100}
// The target is a path (in a template, from the template's root: "" is the root itself);
// without a component type, the first component of the target that has the method is called. The argument is an int (3), a float (3.0) or a
// string; without one, the event passes its own value (a toggle's state, a slider's value...).
struct MethodBinding {
    Handle<GameObject> target;
    std::string component;
    std::string method;
    nlohmann::ordered_json arg;
    MOTEL_FIELDS(MethodBinding, FIELD(target), FIELD(component), FIELD(method), FIELD(arg))
};

// Reads a binding from a scene and warns when its target has no component with the method:
// such a button would do nothing when pressed.
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, MethodBinding& out);

// A JSON argument as a method argument: integers, other numbers, strings; anything else none.
MethodArg ArgFromJson(const nlohmann::ordered_json& value);

// The component of type `componentType` (empty: the first component that has `method`) on
// `target`; null when there is none.
Component* FindMethodOwner(GameObject& target, const std::string& componentType, const std::string& method);

// Calls `method` on the component of type `componentType` (empty: the first component that has
// the method) on `target`. False, with a warning naming `caller`, when there is none.
bool CallMethod(GameObject& target, const std::string& componentType, const std::string& method, const MethodArg& arg,
                std::string_view caller);

}  // namespace engine::ui
