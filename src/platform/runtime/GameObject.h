#pragma once
// Objects with components, a transform and an active flag; the game's building blocks.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Routine.h"

namespace engine {

class Collider;
class Component;
class GameObject;
class Runtime;

// Position, rotation and scale relative to the parent; world pose derived on demand.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // child path "A/B/C"
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // Keeps the world pose when worldPositionStays is true.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale{1, 1, 1};

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetPositionAndRotation(Vector3 pos, Quaternion rot) {
        SetPosition(pos);
        SetRotation(rot);
    }
    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    void Rotate(Vector3 eulerDegrees);
    // The path from the scene root, "Canvas/HUD/CashText".
    std::string Path() const;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Base of every behaviour. Hooks are called by the runtime in the fixed frame order.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& TypeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Bits of the per-frame hooks a class overrides, so that the frame loops visit only those.
    enum FrameHook : unsigned { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kAllFrameHooks = 7 };
    template <class T>
    static constexpr unsigned FrameHooksOf();
    // Set by whoever creates the component with its class known (AddComponent, the registry).
    void SetFrameHooks(unsigned hooks) { frameHooks_ = hooks; }
    unsigned frameHooks() const { return frameHooks_; }

    // An Update with nothing to do until something changes leaves the update loop (asked from
    // the component's own Update); WakeUpdates puts it back in its place in the order. Whatever
    // may give it work again must wake it: waking an awake one costs nothing.
    void RestUpdates();
    void WakeUpdates();
    bool updatesResting() const { return resting_; }

    // Starts a routine owned by this component; it ends when the object is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();
    // Delayed call of a registered method by name (scaled seconds).
    void Invoke(const std::string& method, float delaySeconds);
    // Repeating delayed call: first after delaySeconds, then every intervalSeconds.
    void InvokeRepeating(const std::string& method, float delaySeconds, float intervalSeconds);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    template <class T>
    T* GetComponent() const;

    // This component as a T, or null: a lookup by its class's number, not a dynamic_cast, after
    // the first time a class is asked about.
    template <class T>
    T* As();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and OnDisable not yet
    bool resting_ = false;        // RestUpdates asked and not woken since
    bool offUpdates_ = false;     // resting and taken out of the update list
    long long creationOrder_ = 0;
    int typeId_ = -1;  // its class's number (ComponentTypeId), once known
    unsigned frameHooks_ = kAllFrameHooks;
};

// A class overrides a hook when it or a base below Component declares it: then the hook's
// member pointer no longer has Component as its class.
template <class T>
constexpr unsigned Component::FrameHooksOf() {
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= kUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= kFixedUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= kLateUpdate;
    return hooks;
}

// A small number per concrete component class, handed out in order of first sight.
int ComponentTypeId(const std::type_info& type);

namespace detail {
// Per asked-for type T, per class number: -1 not asked yet, 0 not a T, 1 a T.
template <class T>
inline std::vector<signed char> isA;
}  // namespace detail

template <class T>
T* Component::As() {
    if (typeId_ < 0) typeId_ = ComponentTypeId(typeid(*this));
    auto& verdicts = detail::isA<T>;
    if (static_cast<size_t>(typeId_) >= verdicts.size()) verdicts.resize(typeId_ + 1, -1);
    signed char& verdict = verdicts[typeId_];
    if (verdict < 0) verdict = dynamic_cast<T*>(this) ? 1 : 0;
    if (!verdict) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(this);
    else
        return dynamic_cast<T*>(this);
}

class GameObject : public Object {
public:
    GameObject(Runtime& runtime, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Runtime& runtime() const { return runtime_; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active (kept up to date as flags and parents change).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Adds a component; Awake and OnEnable run now when the object is active.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        c->SetFrameHooks(Component::FrameHooksOf<T>());
        T* raw = c.get();
        Attach(std::move(c), "");
        return raw;
    }
    // Adds a registered component type by name (scenes use this).
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Wakes every component of the object resting out of the update loop (RestUpdates).
    void WakeUpdates();

    // Survives scene loads (root objects only; a child is moved to the root).
    void DontDestroyOnLoad();
    bool persistent() const { return persistent_; }
    int sceneId() const { return sceneId_; }

private:
    friend class Runtime;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c, const std::string& typeName);
    void PropagateActive(bool wasActive);
    void RefreshActiveInHierarchy();
    void DeliverActiveChange(bool wasActive);

    Runtime& runtime_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    bool destroyQueued_ = false;
    int restingComponents_ = 0;  // so that waking an object none of whose components rest is one check
    int sceneId_ = 0;
    long long creationOrder_ = 0;
};

inline bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : components_)
        if (auto* t = c->template As<T>(); t && !c->IsDestroyed()) out.push_back(t);
    for (Transform* child : transform_.children()) {
        auto sub = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Shows or hides the object a handle points at; a handle whose object is gone is left alone.
inline void Show(const Handle<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace engine
