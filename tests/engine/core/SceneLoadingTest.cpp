// Scenes load by name, replace the active one at the end of a frame, load in the background one
// step per frame with progress that counts the steps' weights, keep persistent objects exactly
// once, and the frame loop flushes saves at quit and pause and stands the scene still while the
// application is paused.
#include "engine/audio/AudioSource.h"
#include "engine/backend/null/NullPlatform.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Counts each lifecycle hook, so a test can check that a hook ran the right number of times and
// not merely that it ran.
class Counter : public Component {
    POLY_COMPONENT(Counter)
public:
    int awakes = 0, starts = 0, updates = 0, pauses = 0, resumes = 0, quits = 0;

protected:
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    // The conditional picks which of the two counters is incremented, so a pause and a resume are
    // never mixed up.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationQuit() override { ++quits; }
};

/// Counts what the runner asks of the sound device.
class FakeAudio : public AudioDevice {
public:
    // Keeps every call in order, so a repeated pause or a missing resume would show.
    std::vector<bool> pausedCalls;
    int Play(AudioClip&, float, float, bool, int) override { return -1; }
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    bool IsPlaying(int) const override { return false; }
    void SetPaused(bool paused) override { pausedCalls.push_back(paused); }
};

// The scene manager and the preferences are static and shared by all tests, so each test starts
// from a reset manager and a fresh in-memory store.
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
        // The manager is reset and the preferences let go of the store here, before the fixture's
        // own members, the store among them, are destroyed.
        SceneManager::Reset();
        PlayerPrefs::Use(nullptr);
    }
};

/// A platform whose app events are scripted by the test.
class ScriptedPlatform : public NullPlatform {
public:
    // Filled by a test before a frame, and handed to the runner by that frame's poll.
    AppEvents next;
    void PollEvents(InputState& in, AppEvents& ev) override {
        NullPlatform::PollEvents(in, ev);
        // Replaces whatever the base poll reported. The script is then cleared, so an event is
        // seen by one frame only and must be set again to be repeated.
        ev = next;
        next = AppEvents{};
    }
};

TEST_F(SceneLoading, LoadSceneReplacesAtTheEndOfTheFrame) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    runner.Frame(1.f / 60.f);
    SceneManager::LoadScene("Second");
    // The request alone changes nothing: the old scene stays active until the next frame has run.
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
    // Holds the finished scene back, so the load can be watched waiting just short of done.
    op->allowSceneActivation = false;
    // Starts below any real progress, so a first reading of zero passes the comparison too.
    float last = -1.f;
    for (int i = 0; i < 10; ++i) {
        runner.Frame(1.f / 60.f);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FALSE(op->isDone);
    // Progress stops at 0.9 until activation is allowed, with a small margin for float rounding.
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
    // Marks the object to be carried over. Without it the keeper would go with the first scene,
    // and the counter reference would be left dangling.
    first.DontDestroyOnLoad(keeper);
    Runner runner(platform);
    runner.Frame(1.f / 60.f);
    SceneManager::LoadScene("Second");
    runner.Frame(1.f / 60.f);
    Scene* second = SceneManager::GetActiveScene();
    ASSERT_EQ(second->name(), "Second");
    GameObject* moved = second->Find("keeper");
    // The same address shows that the object itself moved and was not copied, which is why the
    // counter reference still holds.
    ASSERT_EQ(moved, &keeper);
    // Read after the swap, so the one update expected next comes from the second scene.
    int before = counter.updates;
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(counter.updates, before + 1); // still updated, once per frame
}

TEST_F(SceneLoading, SavesAreFlushedOnPauseFocusLossAndQuit) {
    ScriptedPlatform scripted;
    SceneManager::LoadNow("First", 1);
    Runner runner(scripted);
    PlayerPrefs::SetInt("k", 1);
    // The store is flushed by the pause, again by the focus loss and again by the quit, each time
    // with a newly set value.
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
    // Frame returns false once the platform asks to quit, which is how the caller's loop learns to
    // end.
    EXPECT_FALSE(runner.Frame(1.f / 60.f));
    EXPECT_EQ(store->flushCount(), 3);
    auto* c = SceneManager::GetActiveScene()->Find("first")->GetComponent<Counter>();
    // The focus was lost while the application was already paused, so that flushed the saves again
    // but did not send a second pause to the components.
    EXPECT_EQ(c->pauses, 1);
    EXPECT_EQ(c->quits, 1);
}

TEST_F(SceneLoading, AnUnknownSceneNameKeepsTheCurrentOne) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    SceneManager::LoadScene("Nowhere");
    // A full frame is run because a replacement would take effect only at its end.
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(SceneLoading, ABackgroundLoadRunsOneStepPerFrameAndCountsTheirWeights) {
    std::vector<std::uint64_t> ranAtFrame; // the loading scene's frame when each step ran
    std::vector<float> progressSeen;
    // Minus one means that no step has run, which the later check for zero would catch.
    int awakesWhileBuilding = -1;
    Counter* built = nullptr;
    SceneRecipe recipe;
    // The steps hold references to this test's locals, so the load has to finish before the test
    // returns.
    auto step = [&](const char* name, float weight) {
        return SceneLoadStep{name, weight, [&](Scene& s) {
                                 ranAtFrame.push_back(SceneManager::GetActiveScene()->clock().frameCount);
                                 EXPECT_EQ(Scene::Current(), &s); // builders work in the new scene
                                 // Only the first step creates the object. The later ones find it
                                 // set and just read its count again.
                                 if (!built) built = &s.CreateGameObject("built").AddComponent<Counter>();
                                 awakesWhileBuilding = built->awakes;
                             }};
    };
    recipe.steps = {step("a", 1.f), step("b", 2.f), step("c", 1.f)};
    // The awakening counts as one more piece of work, here half of the total weight of 8.
    recipe.awakeWeight = 4.f;
    SceneManager::Register("Stepped", recipe);

    Scene& first = SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    AsyncOperation* op = SceneManager::LoadSceneAsync("Stepped");
    // Three frames run the steps and the fourth awakens the scene, but the swap is left for a
    // fifth.
    for (int i = 0; i < 4; ++i) {
        runner.Frame(1.f / 60.f);
        EXPECT_EQ(Scene::Current(), &first); // the running scene keeps the facades between steps
        progressSeen.push_back(op->progress);
    }
    EXPECT_EQ(ranAtFrame, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(awakesWhileBuilding, 0); // nothing wakes before the whole scene is built
    // The awakening took place in the fourth frame, while the old scene was still the active one.
    EXPECT_EQ(built->awakes, 1);
    ASSERT_EQ(progressSeen.size(), 4u);
    // Weights 1, 2, 1 and 4 for the awakening: 1/8, 3/8, 4/8, 8/8 of the 90% before the swap.
    const float expected[] = {0.9f / 8.f, 0.9f * 3.f / 8.f, 0.9f * 4.f / 8.f, 0.9f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(progressSeen[static_cast<std::size_t>(i)], expected[i], 1e-5f) << i;
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
    runner.Frame(1.f / 60.f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Stepped");
    EXPECT_EQ(SceneManager::LoadedSceneNames(), (std::vector<std::string>{"First", "Stepped"}));
    // One timing for each of the three steps, and a last one for the awakening.
    ASSERT_EQ(SceneManager::LastLoadTimings().size(), 4u);
    EXPECT_EQ(SceneManager::LastLoadTimings().back().step, "awake");
}

TEST_F(SceneLoading, APersistentObjectSurvivesEveryLoadExactlyOnce) {
    Scene& first = SceneManager::LoadNow("First", 1);
    GameObject& keeper = first.CreateGameObject("keeper");
    keeper.SetTag("Keeper");
    auto& counter = keeper.AddComponent<Counter>();
    first.DontDestroyOnLoad(keeper);
    Runner runner(platform);
    runner.Frame(1.f / 60.f);
    // Going back to First builds that scene anew. Its builder does not make the keeper, so a
    // second keeper could come only from the carrying over.
    for (const char* next : {"Second", "First", "Second"}) {
        AsyncOperation* op = SceneManager::LoadSceneAsync(next);
        // The count of frames is bounded, so a load that never finishes fails the test and does
        // not hang it.
        for (int i = 0; i < 5 && !op->isDone; ++i)
            runner.Frame(1.f / 60.f);
        ASSERT_TRUE(op->isDone) << next;
        Scene* now = SceneManager::GetActiveScene();
        std::vector<GameObject*> kept;
        // A search by tag returns all matches, so it would show a duplicate that a search by name
        // could hide.
        now->FindGameObjectsWithTag("Keeper", kept);
        EXPECT_EQ(kept.size(), 1u) << next;
        EXPECT_EQ(now->Find("keeper"), &keeper) << next;
    }
    runner.Frame(1.f / 60.f);
    // Moving between scenes neither awakens nor starts the component again, even after three
    // loads.
    EXPECT_EQ(counter.awakes, 1);
    EXPECT_EQ(counter.starts, 1);
    const int before = counter.updates;
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(counter.updates, before + 1);
}

TEST_F(SceneLoading, AnUnknownBackgroundLoadIsDoneAtOnceAndKeepsTheScene) {
    SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    AsyncOperation* op = SceneManager::LoadSceneAsync("Nowhere");
    ASSERT_NE(op, nullptr);
    // An operation is returned even for an unknown name, and it is already done, so code that
    // waits for isDone does not wait forever.
    EXPECT_TRUE(op->isDone);
    runner.Frame(1.f / 60.f);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
}

TEST_F(SceneLoading, APausedApplicationStandsTheSceneStillAndFlushesTheSaves) {
    FakeAudio audio;
    SetAudioDevice(&audio);
    ScriptedPlatform scripted;
    Scene& scene = SceneManager::LoadNow("First", 1);
    auto* c = scene.Find("first")->GetComponent<Counter>();
    Runner runner(scripted);
    // One ordinary frame first, so Start and the first update are out of the way before the counts
    // are compared.
    runner.Frame(1.f / 60.f);

    // One way of losing the application and getting it back. All three must pause and resume
    // alike.
    struct Case {
        const char* what;
        void (*lose)(AppEvents&);
        void (*regain)(AppEvents&);
    };
    const Case cases[] = {
        {"focus",
         [](AppEvents& e) {
             e.focusChanged = true;
             e.focused = false;
         },
         [](AppEvents& e) {
             e.focusChanged = true;
             e.focused = true;
         }},
        {"minimise",
         [](AppEvents& e) {
             e.minimizedChanged = true;
             e.minimized = true;
         },
         [](AppEvents& e) {
             e.minimizedChanged = true;
             e.minimized = false;
         }},
        {"background",
         [](AppEvents& e) {
             e.pauseChanged = true;
             e.paused = true;
         },
         [](AppEvents& e) {
             e.pauseChanged = true;
             e.paused = false;
         }},
    };
    // Taken as a baseline, so each round checks for exactly one more flush whatever came before.
    int flushes = store->flushCount();
    int pauses = 0;
    for (const Case& k : cases) {
        const double timeBefore = scene.clock().time;
        const int updatesBefore = c->updates;
        PlayerPrefs::SetInt("k", pauses);
        k.lose(scripted.next);
        // The frame that brings the loss is already a paused one: it adds nothing to the scene's
        // time or updates.
        runner.Frame(1.f / 60.f);
        ++pauses;
        EXPECT_TRUE(runner.paused()) << k.what;
        EXPECT_EQ(store->flushCount(), flushes + 1) << k.what;
        flushes = store->flushCount();
        for (int i = 0; i < 30; ++i)
            runner.Frame(0.25f); // long frames: none of it reaches the scene
        // The 30 frames add up to 7.5 seconds, and the clock must match exactly, not nearly, since
        // nothing may be added to it.
        EXPECT_EQ(scene.clock().time, timeBefore) << k.what;
        EXPECT_EQ(c->updates, updatesBefore) << k.what;
        EXPECT_EQ(c->pauses, pauses) << k.what;
        k.regain(scripted.next);
        runner.Frame(1.f / 60.f);
        EXPECT_FALSE(runner.paused()) << k.what;
        EXPECT_EQ(c->resumes, pauses) << k.what;
        EXPECT_EQ(c->updates, updatesBefore + 1) << k.what;
        // The frame that brings the return runs in full, and the scene advances by its 1/60 s
        // alone, with no catching up on the time spent paused.
        EXPECT_NEAR(scene.clock().time, timeBefore + 1.0 / 60.0, 1e-9) << k.what;
    }
    // Each round counts the losing frame and the 30 long ones but not the returning one: 3 * (1/60
    // + 7.5) is about 22.55 seconds.
    EXPECT_NEAR(runner.pausedSeconds(), 3 * (1.f / 60.f + 30 * 0.25f), 1e-4);
    // The device is told once for each change, not once for each paused frame.
    EXPECT_EQ(audio.pausedCalls, (std::vector<bool>{true, false, true, false, true, false}));
    // The fake device is a local of this test, so it must be taken out before it goes out of
    // scope.
    SetAudioDevice(nullptr);
}

TEST_F(SceneLoading, AScheduledFocusLossPausesForItsSpanOnly) {
    Scene& scene = SceneManager::LoadNow("First", 1);
    Runner runner(platform);
    runner.SetPauseOnFocusLoss(false); // scripted losses pause even so
    // The loss begins after 0.5 s and lasts 1 s.
    runner.ScheduleFocusLoss(0.5, 1.0);
    for (int i = 0; i < 180; ++i)
        runner.Frame(1.f / 60.f);
    EXPECT_NEAR(runner.pausedSeconds(), 1.0, 1e-6);
    // The 180 frames make 3 seconds. One of them is spent paused, which leaves 2 for the scene.
    EXPECT_NEAR(scene.clock().time, 2.0, 1e-6);
    // The whole span is a single pause, not one for each frame in it.
    EXPECT_EQ(scene.Find("first")->GetComponent<Counter>()->pauses, 1);
}

} // namespace
