/*
 * Holds the process-wide table of component types and answers lookups by name or by C++ type. The
 * full record is stored once, under its name; the type index maps only to that name, so a lookup
 * by type takes two steps. Call() uses that path to find a method from a live component.
 */
#include "platform/runtime/Registry.h"

#include "platform/runtime/Log.h"

namespace engine {
namespace {
struct Types {
    std::map<std::string, ComponentType> byName;
    std::map<std::type_index, std::string> names;
};
// A function-local static is built on first use, so registrations made by static objects in other
// source files work in any initialization order.
Types& AllTypes() {
    static Types types;
    return types;
}
}  // namespace

bool Registry::Register(ComponentType type) {
    auto& t = AllTypes();
    // Scenes name types by their name alone, so a second type under one name would silently
    // take over every object that names it.
    if (t.byName.count(type.name)) {
        Log::Error("Component type " + type.name + " is registered twice; the first registration is kept");
        return false;
    }
    t.names[type.type] = type.name;
    std::string name = type.name;
    t.byName[name] = std::move(type);
    return true;
}

const ComponentType* Registry::Find(const std::string& name) {
    auto& t = AllTypes();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : &it->second;
}

const ComponentType* Registry::Find(std::type_index type) {
    auto& t = AllTypes();
    auto it = t.names.find(type);
    return it == t.names.end() ? nullptr : Find(it->second);
}

// Searches only the method table registered for the target's own type, not that of a base class.
// True means the method was invoked, even if its argument had to be converted.
bool Registry::Call(Component& target, const std::string& method, const MethodArg& arg) {
    const ComponentType* type = Find(std::type_index(typeid(target)));
    if (!type) {
        Log::Warning("Cannot call " + method + ": component type is not registered");
        return false;
    }
    auto it = type->methods.find(method);
    if (it == type->methods.end()) {
        Log::Warning("No method " + method + " on " + type->name);
        return false;
    }
    it->second(target, arg);
    return true;
}

void WarnMissingComponent(const std::string& path, std::type_index wanted) {
    const ComponentType* type = Registry::Find(wanted);
    Log::Warning("Scene reference " + path + " has no " + (type ? type->name : std::string("such")) + " component");
}

// Cleared first, so a node that is not a string leaves no old reference behind.
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, Handle<GameObject>& out) {
    out = nullptr;
    if (node.is_string()) out = ctx.ResolveObject(node.get<std::string>());
}

}  // namespace engine
