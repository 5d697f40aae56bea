/*
 * Implements the object tree: transforms linked parent to child, components attached to objects,
 * and the active state that flows down between them. World pose isn't stored; it is worked out
 * from the local values up the parent chain on each read, whereas activity in the hierarchy is
 * cached per object and has to be refreshed when a flag or a parent changes. SetActive and
 * SetParent therefore both end in PropagateActive, which updates the cached flags and then tells
 * the runtime about each affected component. Updates, routines and delayed calls are handed on to
 * the Runtime.
 */
#include "platform/runtime/GameObject.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"

namespace engine {

// ---------------- Transform ----------------

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

// Walks down one name per step: "A/B" looks for a child A here, then for B under A. Among siblings
// of the same name the first one not destroyed wins, and there is no backtracking if the rest of
// the path fails below it. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->owner_.name == part && !c->owner_.IsDestroyed()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after this transform has been taken out: with children A, B, C,
// moving A to 1 leaves B, C and then gives B, A, C. Out-of-range values are clamped to the ends,
// and a root ignores the call.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Walking up from the new parent must not meet this transform; a cycle would make every later
    // walk up the chain, such as position() or Path(), run forever.
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("SetParent would make " + owner_.name + " its own ancestor");
            return;
        }
    // Activity and world pose depend on the parent chain, so they are read before the links
    // change.
    bool wasActive = owner_.activeInHierarchy();
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    owner_.runtime().HierarchyChanged();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // Dividing by the new parent's scale keeps the world scale: 2 under a parent of 4 becomes
        // a local 0.5. An axis where the parent's scale is 0 can't be divided and takes the world
        // value as it is.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
        localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                      ps.z != 0 ? scale.z / ps.z : scale.z};
    }
    // Comes last, so that hooks run by the change find the new parent and the final pose.
    owner_.PropagateActive(wasActive);
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

Quaternion Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation).Normalized() : localRotation;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

void Transform::SetPosition(Vector3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

void Transform::SetRotation(Quaternion world) {
    localRotation = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = rotation() * Vector3::Scale(lossyScale(), local) + Vector3{};
    return p + position();
}

// Undoes TransformPoint in reverse order: subtract the position, undo the rotation, then divide by
// the scale. An axis with scale 0 has no inverse and is left undivided.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 d = rotation().Inverse() * (world - position());
    Vector3 s = lossyScale();
    return {s.x != 0 ? d.x / s.x : d.x, s.y != 0 ? d.y / s.y : d.y, s.z != 0 ? d.z / s.z : d.z};
}

void Transform::Rotate(Vector3 e) { localRotation = (localRotation * Quaternion::Euler(e.x, e.y, e.z)).Normalized(); }

std::string Transform::Path() const {
    std::string path = owner_.name;
    for (Transform* p = parent_; p; p = p->parent_) path = p->owner_.name + "/" + path;
    return path;
}

// ---------------- Component ----------------

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

// The flag is stored even while the object is inactive, but the runtime is told only when the
// object is active in the hierarchy and the component isn't destroyed.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyed()) return;
    if (enabled)
        gameObject_->runtime().ActivateComponent(this);
    else
        gameObject_->runtime().DeactivateComponent(this);
}

void Component::RestUpdates() { gameObject_->runtime().RestUpdates(this); }

void Component::WakeUpdates() {
    if (resting_) gameObject_->runtime().WakeUpdates(this);
}

void GameObject::WakeUpdates() {
    if (restingComponents_ == 0) return;
    for (auto& c : components_) c->WakeUpdates();
}

void Component::StartRoutine(Routine routine) { gameObject_->runtime().StartRoutine(this, std::move(routine)); }
void Component::StopAllRoutines() { gameObject_->runtime().StopRoutines(this); }
void Component::Invoke(const std::string& method, float delay) { gameObject_->runtime().Invoke(this, method, delay); }
void Component::InvokeRepeating(const std::string& method, float delay, float interval) {
    gameObject_->runtime().InvokeRepeating(this, method, delay, interval);
}
void Component::CancelInvoke(const std::string& method) { gameObject_->runtime().CancelInvoke(this, &method); }
void Component::CancelInvoke() { gameObject_->runtime().CancelInvoke(this, nullptr); }
bool Component::IsInvoking(const std::string& method) const { return gameObject_->runtime().IsInvoking(this, method); }

// ---------------- GameObject ----------------

GameObject::GameObject(Runtime& runtime, std::string n) : name(std::move(n)), runtime_(runtime), transform_(*this) {}

GameObject::~GameObject() = default;

// Numbers run from 0 without gaps, because the map's size is taken before the insertion: the first
// class gets 0, the second 1. Component::As relies on this to use them as vector indexes. A class
// already seen keeps its number.
int ComponentTypeId(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> ids;
    return ids.try_emplace(std::type_index(type), static_cast<int>(ids.size())).first->second;
}

// Under an inactive parent only activeSelf_ changes: the object was and stays inactive in the
// hierarchy, so no component is notified.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    PropagateActive(wasActive);
}

void GameObject::PropagateActive(bool wasActive) {
    // Every flag below is right before any OnEnable/OnDisable runs and looks at one.
    RefreshActiveInHierarchy();
    DeliverActiveChange(wasActive);
}

// Reads the parent's cached flag, so parents must be refreshed before their children. When the
// result is unchanged the walk stops, since nothing the children's flags depend on has changed.
void GameObject::RefreshActiveInHierarchy() {
    Transform* parent = transform_.parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject().RefreshActiveInHierarchy();
}

// The same wasActive serves the whole subtree: a child whose own flag is set was active exactly
// when its parent was.
void GameObject::DeliverActiveChange(bool wasActive) {
    bool now = activeInHierarchy_;
    if (now == wasActive) return;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (now)
            runtime_.ActivateComponent(c.get());
        else
            runtime_.DeactivateComponent(c.get());
    }
    for (Transform* child : transform_.children()) {
        // A child that is inactive itself stays inactive either way.
        if (!child->gameObject().activeSelf_) continue;
        child->gameObject().DeliverActiveChange(wasActive);
    }
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const ComponentType* type = Registry::Find(typeName);
    if (!type) {
        Log::Warning("Unknown component type " + typeName + " on " + name);
        return nullptr;
    }
    auto c = type->create();
    Component* raw = c.get();
    Attach(std::move(c), typeName);
    return raw;
}

// An empty typeName comes from the templated AddComponent; the name is then looked up by class,
// and stays empty for a class that isn't registered.
void GameObject::Attach(std::unique_ptr<Component> c, const std::string& typeName) {
    c->gameObject_ = this;
    c->typeId_ = ComponentTypeId(typeid(*c));
    if (!typeName.empty()) {
        c->typeName_ = typeName;
    } else if (const ComponentType* t = Registry::Find(std::type_index(typeid(*c)))) {
        c->typeName_ = t->name;
    }
    Component* raw = c.get();
    // The component joins the list and is registered before activation, so that its first hooks
    // can already find it through GetComponent.
    components_.push_back(std::move(c));
    runtime_.RegisterComponent(raw);
    if (activeInHierarchy()) runtime_.ActivateComponent(raw);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_.parent()) transform_.SetParent(nullptr, true);
    runtime_.MakePersistent(this);
}

}  // namespace engine
