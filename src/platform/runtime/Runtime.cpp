/*
 * Owns the game's objects and drives them through frames: Frame() advances the clock, then runs
 * starts, fixed steps, updates, routines and delayed calls, late updates and rendering, and last
 * carries out queued destruction and a requested scene load. objects_ and each object's own
 * component list hold the memory; the update lists and queues keep raw pointers into it.
 * Destruction therefore has two stages: callbacks run and the object is marked, then
 * CompactComponents drops the raw pointers before it frees anything. Callbacks can create, rest or
 * wake components in mid-loop, so loops go by index or over a list moved aside.
 */
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/SceneLoader.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime() {
    assert(!current_ && "one runtime at a time");
    // A new process as far as the game can tell: only what the launch set carries over.
    app_.dataPath = App::State().dataPath;
    app_.headless = App::State().headless;
    // Set last, so that App::State() above is read while no runtime is current.
    current_ = this;
}

// current_ stays set until the objects are gone, so an OnDestroy can still call Current(). The
// loop goes by index and reads size() on each turn because such a callback may create objects,
// which grow objects_ and get their turn too.
Runtime::~Runtime() {
    // Everything goes, persistent objects included, so that every OnDestroy runs.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (!objects_[i]->transform().parent() && !objects_[i]->IsDestroyed()) DestroyNow(objects_[i].get());
    routines_.clear();
    invocations_.clear();
    objects_.clear();
    if (current_ == this) current_ = nullptr;
}

Runtime& Runtime::Current() {
    assert(current_ && "no runtime");
    return *current_;
}

bool Runtime::HasCurrent() { return current_ != nullptr; }

// ---------------- objects ----------------

GameObject* Runtime::CreateObject(const std::string& name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, name);
    obj->creationOrder_ = nextOrder_++;
    obj->sceneId_ = currentSceneId_;
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    // A child takes its parent's active state, scene and persistence. Persistence has to match
    // because LoadSceneNow checks it on roots only, while DestroyNow takes the whole subtree.
    if (parent) {
        raw->transform_.parent_ = parent;
        parent->children_.push_back(&raw->transform_);
        raw->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        HierarchyChanged();
        raw->sceneId_ = parent->gameObject().sceneId_;
        raw->persistent_ = parent->gameObject().persistent_;
    }
    return raw;
}

void Runtime::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed() || object->destroyQueued_) return;
    // Keeps an object from entering the queue twice. It stays alive until ProcessDestroyQueue runs
    // at the end of the frame.
    object->destroyQueued_ = true;
    destroyQueue_.push_back(object);
}

void Runtime::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    componentDestroyQueue_.push_back(component);
}

std::vector<GameObject*> Runtime::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

// "Canvas/HUD/CashText" splits into the root name "Canvas" and the rest, "HUD/CashText", which
// that root's transform looks up. When several roots share the name, one without the rest is
// passed over and the search goes on.
GameObject* Runtime::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->transform().parent() || o->IsDestroyed() || o->name != root) continue;
        if (slash == std::string_view::npos) return o.get();
        if (Transform* t = o->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Runtime::RegisterComponent(Component* c) {
    c->creationOrder_ = nextOrder_++;
    components_.push_back(c);
    // Has to grow in step with components_, since Found() reads both at the same index.
    componentTypes_.push_back(c->typeId_ >= 0 ? c->typeId_ : ComponentTypeId(typeid(*c)));
    // Appending keeps the hook lists sorted by creationOrder_, because nextOrder_ only grows. The
    // binary search in WakeUpdates relies on that.
    if (c->frameHooks_ & Component::kUpdate) updates_.push_back(c);
    if (c->frameHooks_ & Component::kFixedUpdate) fixedUpdates_.push_back(c);
    if (c->frameHooks_ & Component::kLateUpdate) lateUpdates_.push_back(c);
}

void Runtime::ActivateComponent(Component* c) {
    if (activationSuspended_ > 0) {
        deferredActivation_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        // Set before the call, so that an activation from within Awake does not run Awake again.
        c->awoken_ = true;
        c->Awake();
        // Awake may destroy the component or switch its object off; OnEnable must not follow then.
        if (c->IsDestroyed() || !c->gameObject().activeInHierarchy()) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
        // A component switched off and on again before its first Start is queued twice; RunStarts
        // drops the second entry by started_.
        if (!c->started_) pendingStart_.push_back(c);
    }
}

void Runtime::DeactivateComponent(Component* c) {
    // While a scene loads, the deferred activation looks at the enabled flag itself: a disabled
    // component still gets its Awake, only OnEnable and Start wait.
    if (activationSuspended_ > 0) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
}

void Runtime::ResumeActivation() {
    if (--activationSuspended_ > 0) return;
    // Moved aside because an Awake may load a template, which suspends activation again and fills
    // deferredActivation_ while this loop runs.
    auto deferred = std::move(deferredActivation_);
    deferredActivation_.clear();
    for (Component* c : deferred)
        if (!c->IsDestroyed() && c->gameObject().activeInHierarchy()) ActivateComponent(c);
}

void Runtime::MakePersistent(GameObject* object) {
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->persistent_ = true;
        for (Transform* c : o->transform().children()) stack.push_back(&c->gameObject());
    }
}

void Runtime::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    // OnDisable runs only after an OnEnable, and OnDestroy only after an Awake, so a component
    // that was never activated goes without callbacks. The component is only marked here; its
    // memory stays until CompactComponents, so a loop that still holds the pointer can ask
    // IsDestroyed().
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    c->destroyed_ = true;
    *c->alive_ = false;
    componentsDirty_ = true;
}

void Runtime::DestroyNow(GameObject* object) {
    if (object->IsDestroyed()) return;
    // Children first go with their parent.
    auto children = object->transform().children();
    // Walks a copy, since each child erases itself from this object's children_ as it goes.
    for (Transform* c : children) DestroyNow(&c->gameObject());
    for (auto& c : object->components_) DestroyComponentNow(c.get());
    for (RuntimeSystem* s : systems_) s->OnObjectDestroyed(*object);
    object->destroyed_ = true;
    *object->alive_ = false;
    if (Transform* p = object->transform().parent()) {
        auto& s = p->children_;
        s.erase(std::find(s.begin(), s.end(), &object->transform()));
        object->transform_.parent_ = nullptr;
        HierarchyChanged();
    }
    componentsDirty_ = true;
}

// An OnDisable or OnDestroy may queue more, so each round works on a list moved aside and repeats
// until its queue is empty. An entry met twice, or already taken with its parent, is ignored by
// the IsDestroyed() checks. Memory is freed only after both loops, so entries queued for each
// other's relatives stay readable.
void Runtime::ProcessDestroyQueue() {
    while (!componentDestroyQueue_.empty()) {
        auto queue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : queue) DestroyComponentNow(c);
    }
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* o : queue) DestroyNow(o);
    }
    CompactComponents();
}

void Runtime::CompactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->IsDestroyed()) {
            // Both arrays are packed with the same index: if the second of three components is
            // destroyed, the third and its type number both move to slot 1 and kept ends at 2.
            components_[kept] = components_[i];
            componentTypes_[kept++] = componentTypes_[i];
        }
    components_.resize(kept);
    componentTypes_.resize(kept);
    // The raw pointer lists are filtered before the owning lists below, because the test reads the
    // component itself, which must still be in memory.
    for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_})
        std::erase_if(*list, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(pendingStart_, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(restAsked_, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(deferredActivation_, [](Component* c) { return c->IsDestroyed(); });
    for (auto& o : objects_) {
        std::erase_if(o->components_, [](auto& c) { return c->IsDestroyed(); });
    }
    std::erase_if(objects_, [](auto& o) { return o->IsDestroyed(); });
    std::erase_if(routines_, [](auto& r) { return r->done; });
}

// ---------------- scenes ----------------

std::vector<std::string> Runtime::SceneNames() const {
    std::vector<std::string> names;
    auto text = files::ReadText(assetsRoot_ + "/scenes/scenes.json");
    // A missing or unreadable file gives an empty list, so every LoadScene by index is then
    // refused with an error.
    auto doc = text ? json::ParseJson(*text) : std::nullopt;
    if (doc && doc->is_array())
        for (auto& n : *doc)
            if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

void Runtime::LoadScene(int index) {
    auto names = SceneNames();
    if (index < 0 || index >= static_cast<int>(names.size())) {
        Log::Error("No scene with index " + std::to_string(index));
        return;
    }
    // One slot only: a later request in the same frame replaces this one.
    pendingScene_ = names[index];
}

void Runtime::LoadScene(const std::string& name) { pendingScene_ = name; }

bool Runtime::LoadSceneNow(const std::string& nameOrPath) {
    // Cleared before anything else, so that a request made while the new scene loads is kept for
    // the next frame.
    pendingScene_.reset();
    // Everything of the old scene goes first; persistent objects stay.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->persistent_ && !o->transform().parent() && !o->IsDestroyed()) DestroyNow(o);
    }
    destroyQueue_.clear();
    CompactComponents();
    // Raised before the loader runs, because CreateObject stamps the new root objects with this
    // number.
    ++currentSceneId_;
    SceneLoader loader(*this);
    bool ok = loader.LoadScene(nameOrPath);
    auto names = SceneNames();
    auto it = std::find(names.begin(), names.end(), nameOrPath);
    // A scene given by file path instead of its listed name gets index -1.
    activeSceneIndex_ = it == names.end() ? -1 : static_cast<int>(it - names.begin());
    activeSceneName_ = nameOrPath;
    ++sceneLoadCount_;
    for (RuntimeSystem* s : systems_) s->OnSceneLoaded();
    return ok;
}

GameObject* Runtime::Instantiate(const std::string& templatePath, Transform* parent) {
    SceneLoader loader(*this);
    return loader.InstantiateTemplate(templatePath, parent, nullptr, nullptr);
}

GameObject* Runtime::Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
    SceneLoader loader(*this);
    return loader.InstantiateTemplate(templatePath, parent, &position, &rotation);
}

// ---------------- systems and app events ----------------

void Runtime::AddSystem(RuntimeSystem* system) { systems_.push_back(system); }

void Runtime::RemoveSystem(RuntimeSystem* system) { std::erase(systems_, system); }

template <class F>
void Runtime::ForEachActive(const std::vector<Component*>& list, F&& f) {
    // The count is fixed at the start, so components added by a callback wait for the next pass.
    // Indexing stays valid when such an addition reallocates the list, where an iterator would
    // not.
    size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->IsDestroyed() || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        f(c);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    if (quitSent_) return;
    ForEachActive(components_, [&](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    if (quitSent_) return;
    // Set before the callbacks, so that a quit sent from within one of them does not start a
    // second round.
    quitSent_ = true;
    ForEachActive(components_, [&](Component* c) { c->OnApplicationQuit(); });
}

// ---------------- the frame ----------------

void Runtime::Frame(float unscaledDt) {
    constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
    time_.frameCount++;
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    // The cap is applied before the scale, and only to scaled time: a frame of 0.5 s at timeScale
    // 2 gives a deltaTime of about 0.667, while unscaledTime grows by the full 0.5.
    time_.deltaTime = std::min(unscaledDt, kMaximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    for (RuntimeSystem* s : systems_) s->PumpEvents();
    RunStarts();
    RunFixedSteps();
    RunUpdates();
    RunRoutinesAndInvokes();
    ForEachActive(lateUpdates_, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    for (RuntimeSystem* s : systems_) s->Render();
    ProcessDestroyQueue();
    if (pendingScene_) {
        // A copy, because LoadSceneNow empties pendingScene_ while it still needs the name.
        std::string scene = *pendingScene_;
        LoadSceneNow(scene);
    }
}

void Runtime::RunUpdates() {
    // As ForEachActive, with the place kept in members: a component woken during the loop goes
    // back in by creation order, and runs this frame only if its place is still to come.
    inUpdates_ = true;
    updateEnd_ = updates_.size();
    for (updateCursor_ = 0; updateCursor_ < updateEnd_ && updateCursor_ < updates_.size(); ++updateCursor_) {
        Component* c = updates_[updateCursor_];
        if (c->IsDestroyed() || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        if (c->started_) c->Update();
    }
    inUpdates_ = false;
    TakeRestingOffUpdates();
}

void Runtime::RestUpdates(Component* c) {
    if (c->resting_ || c->IsDestroyed() || !(c->frameHooks_ & Component::kUpdate)) return;
    // Only marks and queues: the component leaves updates_ after the update loop, so the list does
    // not shrink under it.
    c->resting_ = true;
    ++c->gameObject_->restingComponents_;
    restAsked_.push_back(c);
}

void Runtime::WakeUpdates(Component* c) {
    if (!c->resting_) return;
    c->resting_ = false;
    --c->gameObject_->restingComponents_;
    // Woken before it was taken off: it still has its place in updates_, and inserting it again
    // would update it twice a frame.
    if (!c->offUpdates_) return;
    c->offUpdates_ = false;
    auto at = std::lower_bound(updates_.begin(), updates_.end(), c, [](const Component* a, const Component* b) {
        return a->creationOrder_ < b->creationOrder_;
    });
    const size_t index = static_cast<size_t>(at - updates_.begin());
    updates_.insert(at, c);
    if (!inUpdates_) return;
    // Keeps the cursor on the component now running. With cursor 2 and end 5, an insertion at 1
    // gives 3 and 6, and the woken one waits for the next frame; an insertion at 4 gives 2 and 6,
    // and it still runs in this one.
    if (index <= updateCursor_) ++updateCursor_;
    if (index <= updateEnd_) ++updateEnd_;
}

void Runtime::TakeRestingOffUpdates() {
    if (restAsked_.empty()) return;
    std::vector<Component*> off;
    for (Component* c : restAsked_)
        if (c->resting_ && !c->offUpdates_ && !c->IsDestroyed()) {
            // Also guards against duplicates: a component that rested, woke and rested again is in
            // restAsked_ twice but is taken only once.
            c->offUpdates_ = true;
            off.push_back(c);
        }
    restAsked_.clear();
    if (off.empty()) return;
    // Sorted pointers: the pass over thousands of updates reads the list alone, not each component.
    std::sort(off.begin(), off.end());
    std::erase_if(updates_, [&](Component* c) { return std::binary_search(off.begin(), off.end(), c); });
}

void Runtime::RunStarts() {
    // Components enabled by one of these Start calls land in the emptied list and start next
    // frame. One that is disabled now is dropped here, and ActivateComponent queues it again when
    // it is enabled.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : pending) {
        if (c->IsDestroyed() || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void Runtime::RunFixedSteps() {
    float step = time_.fixedDeltaTime;
    // A step of zero would never move fixedTime forward, and the loop below would not end.
    if (step <= 0) return;
    // Runs as many whole steps as scaled time has gained and leaves the rest: from zero, a frame
    // of 0.05 s with a step of 0.02 runs two steps, and the remaining 0.01 counts towards the next
    // frame. The 1e-9 absorbs rounding when a step falls due exactly.
    while (time_.fixedTime + step <= time_.time + 1e-9) {
        time_.fixedTime += step;
        time_.inFixedStep = true;
        ForEachActive(fixedUpdates_, [](Component* c) {
            if (c->started_) c->FixedUpdate();
        });
        for (RuntimeSystem* s : systems_) s->FixedStep(step);
        for (RuntimeSystem* s : systems_) s->AfterFixedStep();
        time_.inFixedStep = false;
    }
}

// ---------------- routines and delayed calls ----------------

std::shared_ptr<RoutineState> Runtime::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid()) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    state->owner = owner;
    state->handle.promise().state = state;
    // Listed before its first step runs, so a routine started from within that step comes after it
    // in routines_.
    routines_.push_back(state);
    state->handle.promise().wait = {};
    state->handle.resume();
    // A routine that never waits ends here. The returned state already says done, so a parent
    // waiting on it becomes due at its next check.
    if (state->handle.done()) {
        state->done = true;
        state->handle.destroy();
        state->handle = nullptr;
    }
    return state;
}

void Runtime::StopRoutines(Component* owner) {
    for (auto& r : routines_)
        if (!r->done && r->owner.Get() == owner) {
            r->done = true;
            if (r->handle) r->handle.destroy();
            r->handle = nullptr;
        }
}

bool Runtime::ResumeIfDue(const std::shared_ptr<RoutineState>& r) {
    if (r->done || !r->handle) return false;
    if (r->owner == nullptr) {
        // Its owner is gone: the routine ends with it.
        r->done = true;
        r->handle.destroy();
        r->handle = nullptr;
        return false;
    }
    RoutineWait& w = r->handle.promise().wait;
    bool due = false;
    switch (w.kind) {
        case RoutineWait::Kind::None: due = true; break;
        case RoutineWait::Kind::Frame: due = time_.frameCount >= w.frame; break;
        case RoutineWait::Kind::ScaledSeconds: due = time_.time + 1e-9 >= w.until; break;
        case RoutineWait::Kind::RealSeconds: due = time_.unscaledTime + 1e-9 >= w.until; break;
        case RoutineWait::Kind::Condition: due = !w.condition || w.condition(); break;
        case RoutineWait::Kind::Child: due = !w.child || w.child->done; break;
    }
    if (!due) return false;
    // Cleared before resuming, so that the wait set by the next suspension is not overwritten. A
    // wait with an empty condition or no child counts as due.
    w = {};
    r->handle.resume();
    if (r->handle.done()) {
        r->done = true;
        r->handle.destroy();
        r->handle = nullptr;
    }
    return true;
}

void Runtime::RunRoutinesAndInvokes() {
    // Routines started during this pass had their first step already; they wait for later.
    size_t n = routines_.size();
    bool finishedSome = false;
    for (size_t i = 0; i < n; ++i) {
        // A copy of the shared pointer, because the resumed routine may start others and
        // reallocate routines_.
        auto r = routines_[i];
        if (ResumeIfDue(r) && r->done) finishedSome = true;
    }
    // A parent whose child just ended goes on in the same frame.
    for (int guard = 0; finishedSome && guard < 16; ++guard) {
        finishedSome = false;
        size_t m = routines_.size();
        for (size_t i = 0; i < m; ++i) {
            auto r = routines_[i];
            if (r->done || !r->handle) continue;
            auto& w = r->handle.promise().wait;
            // Only routines waiting on a finished child are resumed here; any other kind could
            // take a second step in the same frame. A parent usually stands before its child in
            // the list, so the first pass misses it. Each pass may finish further parents, up to
            // 16 passes; what is left goes on next frame.
            if (w.kind == RoutineWait::Kind::Child && w.child && w.child->done && ResumeIfDue(r) && r->done)
                finishedSome = true;
        }
    }
    std::erase_if(routines_, [](auto& r) { return r->done; });

    // Delayed calls in the order they fall due.
    std::vector<Invocation> due;
    // Due calls are taken out before any of them runs, because a call may add to or erase from
    // invocations_.
    for (auto it = invocations_.begin(); it != invocations_.end();) {
        if (time_.time + 1e-9 >= it->due) {
            due.push_back(std::move(*it));
            it = invocations_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // A repeating call runs at most once per frame: one due at 1.0 with an interval of 0.1, met at
    // time 1.25, runs once and is queued for 1.1, which falls due in the next frame.
    for (auto& call : due) {
        Component* c = call.target.Get();
        if (!c) continue;
        // The next one is queued first, so that the call itself can cancel it.
        if (call.interval > 0)
            invocations_.push_back({call.target, call.method, call.due + call.interval, nextOrder_++, call.interval});
        Registry::Call(*c, call.method);
    }
}

// A negative delay counts as zero. With no delay, a call made from Update runs later in the same
// frame, one made from LateUpdate in the next.
void Runtime::Invoke(Component* target, const std::string& method, float delay) {
    invocations_.push_back({target, method, time_.time + std::max(0.0f, delay), nextOrder_++});
}

void Runtime::InvokeRepeating(Component* target, const std::string& method, float delay, float interval) {
    // Written as a negation so that NaN is refused as well.
    if (!(interval > 0)) {
        Log::Warning("InvokeRepeating " + method + " refused: the interval must be above 0");
        return;
    }
    invocations_.push_back({target, method, time_.time + std::max(0.0f, delay), nextOrder_++, interval});
}

// A null method cancels every delayed call of the target.
void Runtime::CancelInvoke(Component* target, const std::string* method) {
    std::erase_if(invocations_, [&](auto& i) { return i.target.Get() == target && (!method || i.method == *method); });
}

bool Runtime::IsInvoking(const Component* target, const std::string& method) const {
    for (auto& i : invocations_)
        if (i.target.Get() == target && i.method == method) return true;
    return false;
}

int Runtime::RunningRoutineCount() const {
    int n = 0;
    for (auto& r : routines_)
        if (!r->done && r->owner != nullptr) ++n;
    return n;
}

// ---------------- random ----------------

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2. An
    // empty range returns above without drawing, so it does not advance the seeded sequence.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Runtime::Current().Rng());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Runtime::Current().Rng());
}

}  // namespace engine
