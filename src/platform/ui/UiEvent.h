#pragma once
// A widget event: the scene's bindings plus listeners added in code.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/ui/MethodBinding.h"

namespace engine::ui {

// The value an event passes to a binding that has no argument of its own.
inline MethodArg EventValue() { return {}; }
inline MethodArg EventValue(bool v) { return v ? 1 : 0; }
inline MethodArg EventValue(int v) { return v; }
inline MethodArg EventValue(float v) { return v; }
inline MethodArg EventValue(const std::string& v) { return v; }

// Calls the bindings first (in scene order), then the code listeners (in the order added).
// A listener added or removed while the event runs takes effect from the next call.
template <class... Args>
class UiEvent {
    static_assert(sizeof...(Args) <= 1, "a widget event passes at most one value");

public:
    using Listener = std::function<void(Args...)>;

    // Bindings read from the scene ("onClick": [binding, ...]); see MethodBinding.
    std::vector<MethodBinding> bindings;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Removes the code listeners; the scene's bindings stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // `owner` is the widget's object (named in warnings).
    void Invoke(GameObject& owner, Args... args) {
        const MethodArg value = EventValue(args...);
        for (const MethodBinding& b : std::vector<MethodBinding>(bindings)) {
            const std::string caller = "Binding on " + owner.transform().Path();
            if (!b.target) {
                Log::Warning(caller + ": the target of " + b.method + " is missing");
                continue;
            }
            CallMethod(*b.target, b.component, b.method, b.arg.is_null() ? value : ArgFromJson(b.arg), caller);
        }
        for (const Entry& e : std::vector<Entry>(listeners_)) e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

// Scene values: an event field reads as its list of bindings.
template <class... Args>
void ReadSceneValue(const nlohmann::ordered_json& node, const SceneContext& ctx, UiEvent<Args...>& out) {
    ReadSceneValue(node, ctx, out.bindings);
}

}  // namespace engine::ui
