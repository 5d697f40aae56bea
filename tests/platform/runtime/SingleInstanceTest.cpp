/*
 * Checks the one-instance rule for manager components: the first copy registers itself in Awake, a
 * later copy is turned away and destroyed, and the static pointer is cleared when the registered
 * one goes. The same probe is built in two variants, one that survives a scene load and one that
 * goes with its scene.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "support/HeadlessFixture.h"

using namespace engine;

namespace {

// A manager as the game writes them: its static instance and the one-instance rule.
template <bool Persistent>
class ProbeManager : public Component {
public:
    // Each variant of the template has its own static pointer, so the two kinds never compete.
    static inline ProbeManager* instance = nullptr;
    void Awake() override { registered = RegisterSingleInstance(this, instance, Persistent); }
    void OnDestroy() override { UnregisterSingleInstance(this, instance); }
    bool registered = false;
};
using PersistentManager = ProbeManager<true>;
using SceneManager = ProbeManager<false>;

class SingleInstanceTest : public HeadlessFixture {
protected:
    void SetUp() override {
        assetsRoot = MOTEL_TESTS_DIR "/..";
        HeadlessFixture::SetUp();
    }
    // The statics outlive the runtime. A pointer left behind would make the next test's first copy
    // look like a later one.
    void TearDown() override {
        HeadlessFixture::TearDown();
        PersistentManager::instance = nullptr;
        SceneManager::instance = nullptr;
    }
    template <class M>
    M* Spawn(const char* name) {
        return runtime->CreateObject(name)->AddComponent<M>();
    }
    void NextScene() { ASSERT_TRUE(LoadScene("tests/platform/runtime/probe_scene.json")); }
};

TEST_F(SingleInstanceTest, TheFirstCopyStaysAndALaterOneGoes) {
    auto* first = Spawn<PersistentManager>("First");
    EXPECT_TRUE(first->registered);
    NextScene();
    EXPECT_EQ(PersistentManager::instance, first);  // survived the load

    auto* later = Spawn<PersistentManager>("Later");
    EXPECT_FALSE(later->registered);
    // The object is destroyed during the next Step, so only a handle can be asked about it
    // afterwards.
    Handle<GameObject> laterObject = &later->gameObject();
    Step();
    EXPECT_FALSE(laterObject);
    // The copy going does not take the instance with it.
    EXPECT_EQ(PersistentManager::instance, first);

    Destroy(&first->gameObject());
    Step();
    EXPECT_EQ(PersistentManager::instance, nullptr);
}

TEST_F(SingleInstanceTest, ASceneManagerGoesWithItsSceneAndTheNextSceneRegistersAgain) {
    auto* first = Spawn<SceneManager>("First");
    ASSERT_EQ(SceneManager::instance, first);
    // The load destroys the first manager, whose OnDestroy clears the pointer and leaves the place
    // free for the next one.
    NextScene();
    EXPECT_EQ(SceneManager::instance, nullptr);
    auto* next = Spawn<SceneManager>("Next");
    EXPECT_TRUE(next->registered);
    EXPECT_EQ(SceneManager::instance, next);
}

}  // namespace
