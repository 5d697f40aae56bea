/*
 * Resolves a component's method by name, both when a scene is read and when a call is made.
 * FindMethodOwner serves both paths: ReadSceneValue uses it to warn early about a binding,
 * CallMethod to pick the component it hands to the Registry.
 */
#include "platform/ui/MethodBinding.h"

#include "platform/runtime/Log.h"

namespace engine::ui {

MethodArg ArgFromJson(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        // Integers outside the 32-bit range become floats and may lose digits: 16 stays an int,
        // 3000000000 turns into a float.
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        return static_cast<float>(v);
    }
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

// Given a type name, returns the first live component of that type without checking that it has
// the method; only the search without a type looks at the registered methods.
Component* FindMethodOwner(GameObject& target, const std::string& componentType, const std::string& method) {
    for (const auto& c : target.components()) {
        if (c->IsDestroyed()) continue;
        if (!componentType.empty()) {
            if (c->TypeName() == componentType) return c.get();
            continue;
        }
        const ComponentType* type = Registry::Find(c->TypeName());
        if (type && type->methods.contains(method)) return c.get();
    }
    return nullptr;
}

namespace {
void WarnNoOwner(std::string_view caller, GameObject& target, const std::string& componentType,
                 const std::string& method) {
    Log::Warning(std::string(caller) + ": no " + (componentType.empty() ? "component" : componentType) + " with " +
                 method + " on " + target.transform().Path());
}
}  // namespace

bool CallMethod(GameObject& target, const std::string& componentType, const std::string& method, const MethodArg& arg,
                std::string_view caller) {
    Component* owner = FindMethodOwner(target, componentType, method);
    if (!owner) {
        WarnNoOwner(caller, target, componentType, method);
        return false;
    }
    return Registry::Call(*owner, method, arg);
}

void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, MethodBinding& out) {
    if (!node.is_object()) return;
    // Keys absent from the node leave their members as they were.
    ForEachField(out, [&](const char* name, auto& member) {
        auto it = node.find(name);
        // Qualified because ordinary lookup would stop at this namespace's function of the same
        // name.
        if (it != node.end()) engine::ReadSceneValue(*it, ctx, member);
    });
    GameObject* target = out.target.Get();
    if (!target) return;  // an unresolved path has been reported already
    Component* owner = FindMethodOwner(*target, out.component, out.method);
    const ComponentType* type = owner ? Registry::Find(owner->TypeName()) : nullptr;
    // The method is checked again since an owner found by type may lack it. This only warns; the
    // binding stays as read.
    if (!type || !type->methods.contains(out.method)) WarnNoOwner("Scene binding", *target, out.component, out.method);
}

}  // namespace engine::ui
