// Scenes load by name, replace the active one at the end of a frame, load in the background
// with progress, keep persistent objects, and the frame loop flushes saves at quit and pause.
#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Counter : public Component {
    POLY_COMPONENT(Counter)
public:
    int updates = 0, pauses = 0, quits = 0;

protected:
    void Update() override { ++updates; }
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
    void OnApplicationQuit() override { ++quits; }
};

struct SceneLoading : ::testing::Test {
    NullPlatform platform;
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();

    void SetUp() override {
        SceneManager::Reset();
        PlayerPrefs::Use(store.get());
        SceneManager::Register("First",
                               [](Scene& s) { s.CreateGameObject("first").AddComponent<Counter>(); });
        SceneManager::Register("Second",
                               [](Scene& s) { s.CreateGameObject("second").AddComponent<Counter>(); });
        platform.inputHook = [this](InputState&) {};
    }
    void TearDown() override {
        SceneManager::Reset();
        PlayerPrefs::Use(nullptr);
    }
};

/// A platform whose app events are scripted by the test.
class ScriptedPlatform : public NullPlatform {
public:
    AppEvents next;
    void PollEvents(InputState& in, AppEvents& ev) override {
        NullPlatform::PollEvents(in, ev);
        ev = next;
        next = AppEvents{};
    }
};

TEST_F(SceneLoading, LoadSceneReplacesAtTheEndOfTheFrame) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    runner.Frame(1.f / 60.f);
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
    EXPECT_NE(SceneManager::GetActiveScene()->Find("second"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Find("first"), nullptr);
}

TEST_F(SceneLoading, BackgroundLoadReportsProgressAndWaitsForActivation) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    AsyncOperation* op = SceneManager::LoadSceneAsync("Second");
    op->allowSceneActivation = false;
    float last = -1.f;
    for (int i = 0; i < 10; ++i) {
        runner.Frame(1.f / 60.f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FALSE(op->isDone);
    EXPECT_LE(op->progress, 0.9f + 1e-6f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    op->allowSceneActivation = true;
    runner.Frame(1.f / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Second");
}

TEST_F(SceneLoading, PersistentObjectsMoveToTheNextScene) {
    Scene& first = SceneManager::LoadNow("First", 1);
    GameObject& keeper = first.CreateGameObject("keeper");
    auto& counter = keeper.AddComponent<Counter>();
    first.DontDestroyOnLoad(keeper);
    Runner runner(platform);
    runner.Frame(1.f / 60.f);
    SceneManager::LoadScene("Second");
    runner.Frame(1.f / 60.f);
    Scene* second = SceneManager::GetActiveScene();
    ASSERT_EQ(second->name(), "Second");
    GameObject* moved = second->Find("keeper");
    ASSERT_EQ(moved, &keeper);
    int before = counter.updates;
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(counter.updates, before + 1); // still updated, once per frame
}

TEST_F(SceneLoading, SavesAreFlushedOnPauseFocusLossAndQuit) {
    ScriptedPlatform scripted;
    SceneManager::LoadNow("First", 1);
    Runner runner(scripted);
    PlayerPrefs::SetInt("k", 1);
    scripted.next.pauseChanged = true;
    scripted.next.paused = true;
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(store->flushCount(), 1);
    PlayerPrefs::SetInt("k", 2);
    scripted.next.focusChanged = true;
    scripted.next.focused = false;
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(store->flushCount(), 2);
    PlayerPrefs::SetInt("k", 3);
    scripted.next.quit = true;
    EXPECT_FALSE(runner.Frame(1.f / 60.f));
    EXPECT_EQ(store->flushCount(), 3);
    auto* c = SceneManager::GetActiveScene()->Find("first")->GetComponent<Counter>();
    EXPECT_EQ(c->pauses, 1);
    EXPECT_EQ(c->quits, 1);
}

TEST_F(SceneLoading, AnUnknownSceneNameKeepsTheCurrentOne) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    SceneManager::LoadScene("Nowhere");
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

} // namespace
