#pragma once
// The runtime: owns every object, runs the one frame order, schedules routines and delayed
// calls, loads scenes at the end of the frame and keeps the clock.
//
// One frame (Frame()):
//  1. backend events (systems' PumpEvents: input, focus, pause/quit, finished web requests)
//  2. Start of components created since the last frame
//  3. fixed steps of 0.02 s scaled time: FixedUpdate, physics step, trigger callbacks
//  4. Update of every active component, in creation order
//  5. routines and delayed calls that are due
//  6. LateUpdate
//  7. render
//  8. destroy queued objects, then a requested scene load
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/App.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Routine.h"

namespace engine {

class RoutineState {
public:
    Routine::Handle handle;
    Handle<Component> owner;
    bool done = false;
    ~RoutineState();
};

// An engine service that takes part in the frame (physics, input, rendering, audio, web...).
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    virtual void PumpEvents() {}
    virtual void FixedStep(float dt) {}
    virtual void AfterFixedStep() {}  // trigger callbacks go here
    virtual void Render() {}
    virtual void OnSceneLoaded() {}
    virtual void OnObjectDestroyed(GameObject& object) {}
};

struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start (simulated when headless)
    float deltaTime = 0;      // scaled frame time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime of this process (one at a time; tests make a fresh one per case).
    static Runtime& Current();
    static bool HasCurrent();

    // --- objects ---
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Root objects of the loaded scenes and the persistent ones, in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Finds by path from a root: "Canvas/HUD/CashText" (active or not).
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (T* t = Found<T>(i, includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (size_t i = 0; i < components_.size(); ++i)
            if (T* t = Found<T>(i, includeInactive)) out.push_back(t);
        return out;
    }

    // --- templates and scenes (JSON under the assets folder) ---
    // The app's environment, preferences and screen size of this runtime (App.h).
    AppState& AppEnvironment() { return app_; }
    void SetAssetsRoot(const std::string& dir) { assetsRoot_ = dir; }
    const std::string& AssetsRoot() const { return assetsRoot_; }
    // Instantiates a template file (path relative to the assets root, or absolute).
    GameObject* Instantiate(const std::string& templatePath, Transform* parent = nullptr);
    GameObject* Instantiate(const std::string& templatePath, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Requests a scene load; it happens at the end of the frame.
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    // Loads at once (start-up and tests); same as a requested load at end of frame.
    bool LoadSceneNow(const std::string& nameOrPath);
    int ActiveSceneIndex() const { return activeSceneIndex_; }
    const std::string& ActiveSceneName() const { return activeSceneName_; }
    // The names in build order (index 0 is the menu), from scenes/scenes.json.
    std::vector<std::string> SceneNames() const;
    int SceneLoadCount() const { return sceneLoadCount_; }

    // --- the frame ---
    // Runs one frame with the given real frame time (seconds).
    void Frame(float unscaledDt);
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    void AddSystem(RuntimeSystem* system);
    void RemoveSystem(RuntimeSystem* system);

    // App events, as a phone sends them. An app quits once; after that neither pause nor quit
    // reaches the game again.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // --- routines and delayed calls ---
    std::shared_ptr<RoutineState> StartRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    void Invoke(Component* target, const std::string& method, float delay);
    // First after `delay`, then every `interval` seconds counted from when each was due, so
    // that the calls keep their beat at any frame rate; an interval not above 0 is refused.
    void InvokeRepeating(Component* target, const std::string& method, float delay, float interval);
    void CancelInvoke(Component* target, const std::string* method);
    bool IsInvoking(const Component* target, const std::string& method) const;
    int RunningRoutineCount() const;

    // --- random (seeded for headless runs) ---
    void Seed(uint32_t seed) { rng_.seed(seed); }
    std::mt19937& Rng() { return rng_; }

    // Internal: called by GameObject and the scene loader.
    void RegisterComponent(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void MakePersistent(GameObject* object);
    // Component::RestUpdates and WakeUpdates.
    void RestUpdates(Component* c);
    void WakeUpdates(Component* c);
    int LoadingSceneId() const { return currentSceneId_; }
    // Counts changes of parents, so that what caches a walk up the tree knows when to walk again.
    unsigned long long HierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // While suspended, Awake/OnEnable wait: the scene loader sets every field first.
    void SuspendActivation() { ++activationSuspended_; }
    void ResumeActivation();

private:
    struct Invocation {
        Handle<Component> target;
        std::string method;
        double due;
        long long order;
        double interval = 0;  // repeats every so many seconds; 0: once
    };

    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void TakeRestingOffUpdates();
    void RunLateUpdates();
    void RunRoutinesAndInvokes();
    bool ResumeIfDue(const std::shared_ptr<RoutineState>& r);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DoSceneLoad(const std::string& name);
    void CompactComponents();
    template <class F>
    void ForEachActive(const std::vector<Component*>& list, F&& f);
    // The component at index i as a T when it is one, alive and (unless asked) active. Its class
    // number comes from componentTypes_: the searches over every component read only those of
    // the classes asked for, not thousands of others spread over memory.
    template <class T>
    T* Found(size_t i, bool includeInactive) const {
        const int id = componentTypes_[i];
        auto& verdicts = detail::isA<T>;
        if (static_cast<size_t>(id) < verdicts.size() && verdicts[id] == 0) return nullptr;
        Component* c = components_[i];
        T* t = c->template As<T>();
        return t && !c->IsDestroyed() && (includeInactive || c->gameObject().activeInHierarchy()) ? t : nullptr;
    }

    static Runtime* current_;
    AppState app_;
    std::string assetsRoot_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // every object, creation order
    std::vector<Component*> components_;                // every component, creation order
    std::vector<int> componentTypes_;                   // their class numbers, side by side
    // Those whose class has the hook, creation order.
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> restAsked_;  // taken off updates_ after this frame's updates
    // The update loop's place and end, moved on when a woken component goes back in before them.
    size_t updateCursor_ = 0, updateEnd_ = 0;
    bool inUpdates_ = false;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<Invocation> invocations_;
    std::vector<RuntimeSystem*> systems_;
    std::optional<std::string> pendingScene_;
    std::map<std::string, std::shared_ptr<nlohmann::ordered_json>> templateCache_;
    TimeState time_;
    std::mt19937 rng_{12345};
    long long nextOrder_ = 1;
    int currentSceneId_ = 1;
    int activeSceneIndex_ = -1;
    std::string activeSceneName_;
    int sceneLoadCount_ = 0;
    bool componentsDirty_ = false;
    bool quitSent_ = false;
    int activationSuspended_ = 0;
    unsigned long long hierarchyVersion_ = 0;
    std::vector<Component*> deferredActivation_;

    friend class SceneLoader;
};

// Static helpers that read the current runtime, in the shape game code expects.
struct Time {
    static float deltaTime() { return Runtime::Current().time().deltaTime; }
    static float unscaledDeltaTime() { return Runtime::Current().time().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Runtime::Current().time().fixedDeltaTime; }
    static double time() { return Runtime::Current().time().time; }
    static double realtimeSinceStartup() { return Runtime::Current().time().unscaledTime; }
    static float timeScale() { return Runtime::Current().time().timeScale; }
    static void SetTimeScale(float s) { Runtime::Current().time().timeScale = s < 0 ? 0 : s; }
    static long long frameCount() { return Runtime::Current().time().frameCount; }
};

struct Random {
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
};

// Destroys an object at the end of the frame.
inline void Destroy(GameObject* object) {
    if (object) Runtime::Current().Destroy(object);
}

}  // namespace engine
