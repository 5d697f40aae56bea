/*
 * Runs small scenes and hand-made objects through the runtime frame by frame, and checks when
 * component hooks, delayed calls, routines, destruction and scene loads take effect. Probe
 * components write each hook call to one shared journal, and the tests compare its entries or
 * their order. Step runs frames and Advance runs a span of time, so the tests can tell what
 * happens inside a call from what waits for a frame. Many tests clear the journal halfway to look
 * at the later frames alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// Shared by all the components and tests here, so SetUp empties it. Entries stand in the order in
// which the hooks ran.
std::vector<std::string> journal;

// Writes "label:hook" for each hook, so entries from several probes can be told apart in the one
// journal.
class ProbeComponent : public Component {
public:
    std::string label;
    Handle<GameObject> target;
    Handle<ProbeComponent> other;
    int calls = 0;
    // Lists the fields that a scene or template can fill in. The call counter is left out and
    // starts at zero.
    MOTEL_FIELDS(ProbeComponent, FIELD(label), FIELD(target), FIELD(other))

    void Note(const std::string& what) { journal.push_back(label + ":" + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void Ping() { ++calls; }
    void Add(int n) { calls += n; }
};
// The methods named here can be reached by their text name, which Invoke and Registry::Call below
// depend on.
MOTEL_REGISTER_COMPONENT(ProbeComponent, MOTEL_METHOD(ProbeComponent, Ping), MOTEL_METHOD(ProbeComponent, Add));

// Matches whole entries, so "a:Pause" does not count "a:Resume" or another label's pause.
int Count(const std::string& entry) {
    int n = 0;
    for (auto& e : journal) n += e == entry;
    return n;
}

class RuntimeTest : public HeadlessFixture {
protected:
    // assetsRoot is set first so that it is in place when the base SetUp runs. The journal is
    // cleared last, so nothing noted during set-up reaches a test.
    void SetUp() override {
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
        journal.clear();
    }
    ProbeComponent* Probe(const std::string& path) {
        GameObject* go = runtime->Find(path);
        return go ? go->GetComponent<ProbeComponent>() : nullptr;
    }
    // The label is set only after AddComponent returns, so a hook that ran inside that call would
    // have noted an empty label. Tests using Spawn therefore count later hooks.
    ProbeComponent* Spawn(const std::string& label) {
        auto* p = runtime->CreateObject(label)->AddComponent<ProbeComponent>();
        p->label = label;
        return p;
    }
};

TEST_F(RuntimeTest, SceneValuesAndReferencesResolveBeforeAwake) {
    ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json"));
    ProbeComponent* root = Probe("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->label, "root");
    EXPECT_EQ(root->target.Get(), runtime->Find("Root/Child"));
    EXPECT_EQ(root->other.Get(), Probe("Root/Child"));
    EXPECT_EQ(runtime->Find("Root/Child")->transform().localPosition, (Vector3{1, 2, 3}));
    // Template references are relative to the template's own root.
    ProbeComponent* crate = Probe("FromTemplate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->target.Get(), runtime->Find("FromTemplate/Lid"));
    EXPECT_EQ(crate->transform().position(), (Vector3{5, 0, 0}));
    // The inactive object's component is not even created yet.
    EXPECT_EQ(Count("sleeper:Awake"), 0);
    // The entry contains the label, so finding "root:Awake" also proves that the scene's values
    // were filled in before Awake ran. Start waits for the first frame.
    EXPECT_EQ(Count("root:Awake"), 1);
    EXPECT_EQ(Count("root:Start"), 0);
}

TEST_F(RuntimeTest, FrameRunsHooksInTheFixedOrder) {
    ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json"));
    journal.clear();
    backend->frameTime = 0.02f;  // exactly one fixed step per frame
    Step();
    std::vector<std::string> root;
    for (auto& e : journal)
        if (e.rfind("root:", 0) == 0) root.push_back(e);
    EXPECT_EQ(root, (std::vector<std::string>{"root:Start", "root:FixedUpdate", "root:Update", "root:LateUpdate"}));
    // Creation order within one phase.
    auto pos = [](const std::string& e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
    EXPECT_LT(pos("root:Update"), pos("child:Update"));
}

TEST_F(RuntimeTest, ActivatingLaterRunsAwakeThenStartNextFrame) {
    ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json"));
    Step();
    runtime->Find("Root/Sleeper")->SetActive(true);
    // Awake runs inside SetActive, with no frame in between, while Start waits for the next Step.
    EXPECT_EQ(Count("sleeper:Awake"), 1);
    EXPECT_EQ(Count("sleeper:Start"), 0);
    Step();
    EXPECT_EQ(Count("sleeper:Start"), 1);
    runtime->Find("Root")->SetActive(false);
    // Switching off the parent reaches the components below it at once.
    EXPECT_EQ(Count("sleeper:OnDisable"), 1);
    // The sleeper updated in the frame before, so its old entries must go before counting.
    journal.clear();
    Step();
    EXPECT_EQ(Count("sleeper:Update"), 0);
}

TEST_F(RuntimeTest, AComponentDisabledInTheSceneIsAwokenButNotEnabledUntilAsked) {
    ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json"));
    Step();
    EXPECT_EQ(Count("off:Awake"), 1);
    EXPECT_EQ(Count("off:OnEnable"), 0);
    EXPECT_EQ(Count("off:Start"), 0);
    EXPECT_EQ(Count("off:Update"), 0);
    Probe("Off")->SetEnabled(true);
    // OnEnable runs inside SetEnabled. Start and the first Update then both come in the next
    // frame.
    EXPECT_EQ(Count("off:OnEnable"), 1);
    Step();
    EXPECT_EQ(Count("off:Start"), 1);
    EXPECT_EQ(Count("off:Update"), 1);
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoNull) {
    ProbeComponent* parent = Spawn("parent");
    GameObject* child = runtime->CreateObject("kid", &parent->transform());
    auto* kidProbe = child->AddComponent<ProbeComponent>();
    kidProbe->label = "kid";
    // After the object is gone its raw pointers must not be followed. A handle can still be asked,
    // and then reads as null.
    Handle<GameObject> handle = child;
    Step();
    Destroy(&parent->gameObject());
    EXPECT_TRUE(handle);  // still there for the rest of the frame
    EXPECT_EQ(Count("parent:OnDestroy"), 0);
    Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Count("parent:OnDestroy"), 1);
    // The child was not destroyed by name: it goes with its parent, in the same frame.
    EXPECT_EQ(Count("kid:OnDestroy"), 1);
    EXPECT_EQ(runtime->Find("parent"), nullptr);
}

TEST_F(RuntimeTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    ProbeComponent* keeper = Spawn("keeper");
    keeper->gameObject().DontDestroyOnLoad();
    Spawn("temp");
    Handle<ProbeComponent> keep = keeper;
    // This call only queues the load, unlike the fixture's LoadScene used above, after which the
    // objects can be found straight away.
    runtime->LoadScene("tests/platform/runtime/probe_scene.json");
    EXPECT_NE(runtime->Find("temp"), nullptr);
    Step();
    EXPECT_EQ(runtime->Find("temp"), nullptr);
    EXPECT_EQ(Count("temp:OnDestroy"), 1);
    EXPECT_TRUE(keep);
    EXPECT_NE(runtime->Find("Root"), nullptr);
}

TEST_F(RuntimeTest, TemplatesInstantiateWithTheirOwnReferencesAndScenesLoadByIndex) {
    GameObject* a =
        runtime->Instantiate("tests/platform/runtime/probe_template.json", {1, 2, 3}, Quaternion::Identity());
    GameObject* b = runtime->Instantiate("tests/platform/runtime/probe_template.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
    // Each copy's reference points into that copy.
    EXPECT_EQ(a->GetComponent<ProbeComponent>()->target.Get(), &a->transform().Find("Lid")->gameObject());
    EXPECT_EQ(b->GetComponent<ProbeComponent>()->target.Get(), &b->transform().Find("Lid")->gameObject());
    // Both copies have the label "crate", so each one's Awake adds to the same count.
    EXPECT_EQ(Count("crate:Awake"), 2);

    LogCapture log;
    runtime->LoadScene(99);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No scene with index 99"));
    EXPECT_EQ(runtime->Instantiate("no/such/template.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Asset not found"));
}

// The vector is held by reference across every wait, so the caller must keep it alive until the
// routine has ended.
Routine Sequence(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitSeconds{1.0f};
    log.push_back("scaled");
    co_await WaitRealSeconds{1.0f};
    log.push_back("real");
}

TEST_F(RuntimeTest, RoutinesWaitForFramesScaledAndRealTime) {
    ProbeComponent* p = Spawn("r");
    std::vector<std::string> log;
    p->StartRoutine(Sequence(log));
    // StartRoutine runs the body up to its first co_await before it returns, so "begin" is there
    // without a frame.
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(log.size(), 2u);
    Time::SetTimeScale(0);
    Advance(5);  // scaled time stands still
    EXPECT_EQ(log.size(), 2u);
    Time::SetTimeScale(1);
    // The five seconds at time scale 0 counted for nothing, so the full second is still to be
    // waited. The extra 0.05 carries it past the due time.
    Advance(1.05);
    EXPECT_EQ(log.size(), 3u);
    Time::SetTimeScale(0);
    Advance(1.05);  // real time runs while paused
    EXPECT_EQ(log.back(), "real");
    EXPECT_EQ(runtime->RunningRoutineCount(), 0);
}

Routine Child(int& steps) {
    co_await NextFrame{};
    ++steps;
}

// Each awaited Child must finish before the next line runs. The two take one frame each, and then
// the condition is checked until it holds.
Routine Parent(int& steps, bool& flag, bool& after) {
    co_await Child(steps);
    co_await Child(steps);
    co_await WaitUntil{[&] { return flag; }};
    after = true;
}

TEST_F(RuntimeTest, AwaitingARoutineAndAConditionAndEndingWithTheOwner) {
    ProbeComponent* p = Spawn("r");
    int steps = 0;
    bool flag = false, after = false;
    p->StartRoutine(Parent(steps, flag, after));
    // Two frames finish the two children; the third shows that the routine stays at the condition
    // while flag is false.
    Step(3);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(after);
    flag = true;
    Step();
    EXPECT_TRUE(after);

    ProbeComponent* q = Spawn("q");
    int qSteps = 0;
    bool never = false, qAfter = false;
    q->StartRoutine(Parent(qSteps, never, qAfter));
    Destroy(&q->gameObject());
    Step(3);
    // The first Child finishes in the frame that removes the object; the second never gets to
    // count.
    EXPECT_EQ(qSteps, 1);  // the object lives out the frame, then its routines end with it
    EXPECT_EQ(runtime->RunningRoutineCount(), 0);
}

TEST_F(RuntimeTest, DelayedCallsByNameRunWhenDueAndCanBeCancelled) {
    ProbeComponent* p = Spawn("i");
    p->Invoke("Ping", 0.5f);
    p->Invoke("Ping", 1.0f);
    EXPECT_TRUE(p->IsInvoking("Ping"));
    // At 0.6 s only the call due at 0.5 s has run. Cancelling drops the one due at 1.0 s, so the
    // count is still 1 at 1.6 s.
    Advance(0.6);
    EXPECT_EQ(p->calls, 1);
    p->CancelInvoke("Ping");
    Advance(1);
    EXPECT_EQ(p->calls, 1);
    EXPECT_TRUE(Registry::Call(*p, "Add", MethodArg{5}));
    // One from Ping plus the 5 passed to Add.
    EXPECT_EQ(p->calls, 6);
    LogCapture log;
    EXPECT_FALSE(Registry::Call(*p, "Missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No method Missing"));
}

TEST_F(RuntimeTest, RepeatingDelayedCallsKeepTheirBeatUntilCancelled) {
    ProbeComponent* p = Spawn("r");
    p->InvokeRepeating("Ping", 1.0f, 0.5f);
    // Frames of 0.3 s land late on every beat; the beat stays at 1.0, 1.5, 2.0 ... all the same.
    backend->frameTime = 0.3f;
    Advance(0.9);
    EXPECT_EQ(p->calls, 0);
    Advance(2.1);  // to 3.0 s: 1.0, 1.5, 2.0, 2.5, 3.0
    // The call due at 1.0 runs in the frame at 1.2. If the next were timed from there, calls would
    // come at 1.2, 1.8, 2.4 and 3.0, only four; counting from the due time gives five.
    EXPECT_EQ(p->calls, 5);
    p->CancelInvoke("Ping");
    Advance(2);
    EXPECT_EQ(p->calls, 5);

    LogCapture log;
    // An interval of zero would never move the next due time forward, so the request is refused
    // whole: not even a first call is made.
    p->InvokeRepeating("Ping", 0, 0);
    Step(3);
    EXPECT_EQ(p->calls, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "InvokeRepeating Ping refused"));
}

TEST_F(RuntimeTest, ApplicationPauseReachesActiveComponentsAndQuitComesOnce) {
    Spawn("a");
    ProbeComponent* b = Spawn("b");
    b->gameObject().SetActive(false);
    Step();
    runtime->SendApplicationPause(true);
    EXPECT_EQ(Count("a:Pause"), 1);
    EXPECT_EQ(Count("b:Pause"), 0);

    // The app quits once: a second quit, or a pause after it, reaches nobody.
    runtime->SendApplicationQuit();
    runtime->SendApplicationPause(true);
    runtime->SendApplicationQuit();
    EXPECT_EQ(Count("a:Quit"), 1);
    // Still 1, from the pause sent before quitting.
    EXPECT_EQ(Count("a:Pause"), 1);
}

TEST_F(RuntimeTest, TransformKeepsWorldPoseWhenReparented) {
    GameObject* a = runtime->CreateObject("a");
    a->transform().localPosition = {10, 0, 0};
    a->transform().localRotation = Quaternion::Euler(0, 90, 0);
    GameObject* b = runtime->CreateObject("b");
    b->transform().localPosition = {10, 0, 5};
    // The true keeps the world pose, so the local values are worked out anew under a parent that
    // is both moved and turned.
    b->transform().SetParent(&a->transform(), true);
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Moving the parent by -10 along x must carry the child with it, from x = 10 to x = 0.
    a->transform().localPosition = {0, 0, 0};
    EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
}

// Another class that claims ProbeComponent's name, as a copied-and-renamed component would.
class ImpostorProbe : public Component {};

namespace {
// Notes in OnEnable whether its object's first child reads as active.
class ChildWatcher : public Component {
public:
    void OnEnable() override {
        journal.push_back(
            std::string("child active: ") +
            (transform().childCount() && transform().GetChild(0)->gameObject().activeInHierarchy() ? "yes" : "no"));
    }
};
// Update comes from a base class below Component.
class Ticker : public Component {
public:
    void Update() override { journal.push_back("tick"); }
};
// Declares no Update of its own. A check that looked for an override in this class alone would
// miss the inherited one and never run it.
class QuietTicker : public Ticker {};
// Notes each Update; rests when asked, and wakes others from its Update.
class Sleeper : public Component {
public:
    std::string label;
    bool rest = false;
    std::vector<Sleeper*> wakes;
    // The label is noted before anything else, so a component asked to rest still shows one last
    // Update. Both rest and wakes are used once and then reset. The pointers in wakes must still
    // be alive at that point.
    void Update() override {
        journal.push_back(label);
        for (Sleeper* other : wakes) other->WakeUpdates();
        wakes.clear();
        if (rest) RestUpdates();
        rest = false;
    }
};
}  // namespace

TEST_F(RuntimeTest, ActiveInHierarchyFollowsFlagsAndParentsAndIsRightInsideOnEnable) {
    GameObject* shelf = runtime->CreateObject("Shelf");
    GameObject* box = runtime->CreateObject("Box", &shelf->transform());
    GameObject* lid = runtime->CreateObject("Lid", &box->transform());
    GameObject* room = runtime->CreateObject("Room");
    room->SetActive(false);
    box->AddComponent<ChildWatcher>();
    shelf->SetActive(false);
    EXPECT_FALSE(lid->activeInHierarchy());
    // Drops whatever the watcher noted when it was added, leaving only the activation under test.
    journal.clear();
    shelf->SetActive(true);
    EXPECT_TRUE(lid->activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"child active: yes"})) << "the child is active before OnEnable runs";

    // The box's own flag stays on; it becomes inactive through its new parent, and so does the lid
    // two levels below the room.
    box->transform().SetParent(&room->transform());
    EXPECT_FALSE(box->activeInHierarchy());
    EXPECT_FALSE(lid->activeInHierarchy());
    GameObject* hinge = runtime->CreateObject("Hinge", &lid->transform());
    EXPECT_FALSE(hinge->activeInHierarchy()) << "created under an inactive parent";
    // Nothing visible changes, as the lid is already inactive through the room, but its own flag
    // must be remembered for when the room comes back.
    lid->SetActive(false);
    room->SetActive(true);
    EXPECT_TRUE(box->activeInHierarchy());
    EXPECT_FALSE(lid->activeInHierarchy()) << "inactive itself";
    EXPECT_FALSE(hinge->activeInHierarchy());
    lid->SetActive(true);
    EXPECT_TRUE(hinge->activeInHierarchy());
}

TEST_F(RuntimeTest, AnUpdateOverriddenInABaseClassStillRuns) {
    runtime->CreateObject("Clock")->AddComponent<QuietTicker>();
    journal.clear();
    Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick", "tick"}));
}

TEST_F(RuntimeTest, RestingUpdatesLeaveTheLoopAndWakeInTheirPlace) {
    std::vector<Sleeper*> s;
    for (const char* label : {"a", "b", "c", "d"}) {
        s.push_back(runtime->CreateObject(label)->AddComponent<Sleeper>());
        s.back()->label = label;
    }
    Step(1);
    s[0]->rest = s[2]->rest = s[3]->rest = true;
    journal.clear();
    Step(2);
    // The first frame runs all four, since each rests only at the end of its Update; the second
    // runs b alone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d", "b"}));

    // Woken from b's Update: a's place has gone by this frame, c's and d's are still to come.
    s[1]->wakes = {s[3], s[0], s[2]};
    journal.clear();
    Step(2);
    // The first frame gives b, c, d and the second a, b, c, d. The wake list's order, d, a, c,
    // plays no part: each one returns to its place by creation.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "d", "a", "b", "c", "d"}));

    // Woken between frames, and waking one awake or woken twice, changes nothing else.
    s[1]->rest = true;
    Step(1);
    s[1]->WakeUpdates();
    s[1]->WakeUpdates();
    s[2]->WakeUpdates();
    journal.clear();
    Step(1);
    // Each label appears once, so the double wake of b and the needless wake of c added no second
    // entry to the loop.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "d"}));

    // A resting one destroyed, and one asked to rest and woken in the same frame.
    s[0]->rest = true;
    Step(1);
    runtime->Destroy(&s[0]->gameObject());
    s[2]->rest = true;
    s[3]->wakes = {s[2]};
    journal.clear();
    Step(2);
    // In the first frame c rests and is then woken by d, after its turn, so it does not run twice
    // but is back in the next frame. The destroyed a never appears.
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c", "d", "b", "c", "d"}));
}

TEST_F(RuntimeTest, FindingByTypeSeesLiveActiveOnesInOrderAcrossDestroysAndBaseClasses) {
    // Counted beforehand, so the check at the end measures only what this test adds.
    const size_t probes = runtime->FindObjectsOfType<ProbeComponent>().size();
    std::vector<Ticker*> made;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = runtime->CreateObject("T" + std::to_string(i));
        go->AddComponent<ProbeComponent>();
        // Even numbers get a plain Ticker and odd ones a QuietTicker, which a search for Ticker
        // must find as well.
        made.push_back(i % 2 ? go->AddComponent<QuietTicker>() : go->AddComponent<Ticker>());
    }
    // This removes just the component, leaving its object and the probe on it; the next line
    // removes a whole object.
    runtime->Destroy(made[1]);
    runtime->Destroy(&made[2]->gameObject());
    made[3]->gameObject().SetActive(false);
    EXPECT_EQ(runtime->FindObjectsOfType<Ticker>().size(), 5u)
        << "the inactive one is left out; the destroyed go at the frame's end";
    Step();  // the destroyed ones go, the lists close up
    Ticker* late = runtime->CreateObject("Late")->AddComponent<Ticker>();
    // Creation order is kept after the gaps close, and a newcomer goes to the end. Passing true,
    // as below, brings back the inactive made[3].
    EXPECT_EQ(runtime->FindObjectsOfType<Ticker>(), (std::vector<Ticker*>{made[0], made[4], made[5], late}));
    EXPECT_EQ(runtime->FindObjectsOfType<QuietTicker>(),
              (std::vector<QuietTicker*>{static_cast<QuietTicker*>(made[5])}));
    EXPECT_EQ(runtime->FindObjectsOfType<Ticker>(true).size(), 5u);
    EXPECT_EQ(runtime->FindObjectOfType<QuietTicker>(true), made[3]);
    // Of the six probes, number 2 went with its object and number 3 is inactive. Number 1 lost
    // only its Ticker, so four are found.
    EXPECT_EQ(runtime->FindObjectsOfType<ProbeComponent>().size(), probes + 4);
}

TEST_F(RuntimeTest, ASecondTypeUnderATakenNameIsRefusedAndTheFirstKept) {
    LogCapture log;
    detail::ComponentRegistration<ImpostorProbe> impostor("ProbeComponent", {});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ProbeComponent is registered twice"));
    const ComponentType* type = Registry::Find("ProbeComponent");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->type, std::type_index(typeid(ProbeComponent)));
    // The refused class cannot be found by its type either, so no half-made entry is left behind.
    EXPECT_EQ(Registry::Find(std::type_index(typeid(ImpostorProbe))), nullptr);
    // Scenes still build the first type, with its methods.
    ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json"));
    ASSERT_NE(Probe("Root"), nullptr);
    EXPECT_TRUE(Registry::Call(*Probe("Root"), "Ping"));
    EXPECT_EQ(Probe("Root")->calls, 1);
}

}  // namespace
