#pragma once
// Component types known by name: factory, scene fields and methods callable by name
// (button bindings, animation events and delayed calls use these).
//
// In a component's .cpp:
//   MOTEL_REGISTER_COMPONENT(GameController,
//       MOTEL_METHOD(GameController, SaveData),
//       MOTEL_METHOD(GameController, UpdateCash))
// Scene fields come from the class's MOTEL_FIELDS table when it has one.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"

namespace engine {

// The optional argument of a binding: none, an int, a float or a string.
using MethodArg = std::variant<std::monostate, int, float, std::string>;

// Resolves the object paths that scene values hold.
class SceneContext {
public:
    virtual ~SceneContext() = default;
    virtual GameObject* ResolveObject(const std::string& path) const = 0;
};

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(Component&, const nlohmann::ordered_json&, const SceneContext&)> readFields;
    std::map<std::string, std::function<void(Component&, const MethodArg&)>> methods;
};

class Registry {
public:
    // False (and an error) when the name is taken: the first registration stays.
    static bool Register(ComponentType type);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* Find(std::type_index type);
    // Calls a registered method by name; false (and a warning) when there is none.
    static bool Call(Component& target, const std::string& method, const MethodArg& arg = {});
};

// A reference named an object that lacks the component the field wants.
void WarnMissingComponent(const std::string& path, std::type_index wanted);

// Reads one scene value into a member. References are paths inside the scene or template.
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, Handle<GameObject>& out);
template <class C>
requires std::is_base_of_v<Component, C>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, Handle<C>& out) {
    out = nullptr;
    if (!node.is_string()) return;
    GameObject* go = ctx.ResolveObject(node.get<std::string>());
    if (!go) return;
    out = go->GetComponent<C>();
    if (!out) WarnMissingComponent(node.get<std::string>(), typeid(C));
}
template <class E>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, std::vector<E>& out);
template <class T>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, T& out);

}  // namespace engine

#include "platform/json/JsonReader.h"

namespace engine {

template <class E>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, std::vector<E>& out) {
    if (!node.is_array()) return;
    out.clear();
    for (auto& item : node) {
        E value{};
        ReadSceneValue(item, ctx, value);
        out.push_back(std::move(value));
    }
}

template <class T>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, T& out) {
    if constexpr (Record<T> && !std::is_base_of_v<Component, T>) {
        if (!node.is_object()) return;
        ForEachField(out, [&](const char* name, auto& member) {
            auto it = node.find(name);
            if (it != node.end()) ReadSceneValue(*it, ctx, member);
        });
    } else {
        json::Read(node, out);
    }
}

namespace detail {

template <class T, class A>
std::decay_t<A> ConvertArg(const MethodArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
        return {};
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_arithmetic_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        return D{};
    } else {
        static_assert(sizeof(D) == 0, "bindings take no argument or one int, float, bool or string");
    }
}

template <class T, class R, class... A>
std::function<void(Component&, const MethodArg&)> WrapMethod(R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "bindings take at most one argument");
    return [fn](Component& c, const MethodArg& arg) {
        T& self = static_cast<T&>(c);
        if constexpr (std::is_same_v<R, Routine>) {
            if constexpr (sizeof...(A) == 0)
                c.StartRoutine((self.*fn)());
            else
                c.StartRoutine((self.*fn)(ConvertArg<T, A...>(arg)));
        } else {
            if constexpr (sizeof...(A) == 0)
                (self.*fn)();
            else
                (self.*fn)(ConvertArg<T, A...>(arg));
        }
    };
}

template <class T>
struct ComponentRegistration {
    ComponentRegistration(
        const char* name,
        std::initializer_list<std::pair<const char*, std::function<void(Component&, const MethodArg&)>>> methods) {
        ComponentType type;
        type.name = name;
        type.type = typeid(T);
        type.create = [] {
            auto c = std::make_unique<T>();
            c->SetFrameHooks(Component::FrameHooksOf<T>());
            return c;
        };
        type.readFields = [](Component& c, const nlohmann::ordered_json& values, const SceneContext& ctx) {
            if constexpr (requires { T::Fields(); }) {
                T& self = static_cast<T&>(c);
                std::apply(
                    [&](auto... fd) {
                        (
                            [&] {
                                auto it = values.find(fd.name);
                                if (it != values.end()) ReadSceneValue(*it, ctx, self.*(fd.member));
                            }(),
                            ...);
                    },
                    T::Fields());
            }
        };
        for (auto& [methodName, fn] : methods) type.methods[methodName] = fn;
        Registry::Register(std::move(type));
    }
};

}  // namespace detail
}  // namespace engine

#define MOTEL_METHOD(Type, method) std::make_pair(#method, ::engine::detail::WrapMethod(&Type::method))
#define MOTEL_REGISTER_COMPONENT(Type, ...) \
    static ::engine::detail::ComponentRegistration<Type> motel_registration_##Type(#Type, {__VA_ARGS__})
