#include "platform/ui/MethodBinding.h"

#include "platform/runtime/Log.h"

namespace engine::ui {

MethodArg ArgFromJson(const nlohmann::ordered_json& value) {
    if (value.is_number_integer()) {
        auto v = value.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
        return static_cast<float>(v);
    }
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return value.get<std::string>();
    return {};
}

bool CallMethod(GameObject& target, const std::string& componentType, const std::string& method,
                const MethodArg& arg, std::string_view caller) {
    for (const auto& c : target.components()) {
        if (c->IsDestroyed()) continue;
        if (!componentType.empty()) {
            if (c->TypeName() != componentType) continue;
        } else {
            const ComponentType* type = Registry::Find(c->TypeName());
            if (!type || !type->methods.contains(method)) continue;
        }
        return Registry::Call(*c, method, arg);
    }
    Log::Warning(std::string(caller) + ": no " + (componentType.empty() ? "component" : componentType) +
                 " with " + method + " on " + target.transform().Path());
    return false;
}

}  // namespace engine::ui
