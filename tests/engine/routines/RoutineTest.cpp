// Timed routines: naming, restarts, activation rules and game-time waits.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

/// Records the steps of its routine: step 0 at start, then one per wait.
class Stepper : public Component {
    POLY_COMPONENT(Stepper)
public:
    std::vector<int> steps;
    // Filled together with steps, so times[i] is the game time at which steps[i] ran.
    std::vector<float> times;
    // Three frames of the fixture's default 0.1 s make up one wait.
    float wait = 0.3f;

    // The loop has no exit, so this routine ends only when something stops it.
    Routine Steps_CR() {
        for (int i = 0;; ++i) {
            steps.push_back(i);
            times.push_back(Time::time());
            co_await WaitSeconds{wait};
        }
    }
    Routine Once_CR() {
        steps.push_back(100);
        co_return;
    }
    Routine StopSelf_CR() {
        steps.push_back(1);
        StopRoutine("StopSelf_CR");
        steps.push_back(2); // runs on until the next suspension
        co_await NextFrame{};
        steps.push_back(3); // never reached
    }
};

struct Routines : ::testing::Test {
    Scene scene{"routines", 7};
    // Members are initialised in declaration order: the scene must exist before the object, and
    // the object before its stepper.
    GameObject& object = scene.CreateGameObject("o");
    Stepper& stepper = object.AddComponent<Stepper>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            scene.Tick(dt);
    }
};

TEST_F(Routines, WaitSecondsCountsGameTimeFromTheFrameItSuspended) {
    stepper.StartRoutine("Steps_CR", stepper.Steps_CR());
    ASSERT_EQ(stepper.steps.size(), 1u); // ran up to its first wait at once
    Frames(2);                           // t = 0.2: not yet
    EXPECT_EQ(stepper.steps.size(), 1u);
    Frames(1); // t = 0.3
    ASSERT_EQ(stepper.steps.size(), 2u);
    EXPECT_NEAR(stepper.times[1], 0.3f, 1e-4f);
    // Long frames do not replay missed steps: one step per frame at most.
    Frames(1, 1.f);
    // The one-second frame takes the clock from 0.3 to 1.3, long enough for three waits of 0.3,
    // yet it adds only step 2.
    EXPECT_EQ(stepper.steps.size(), 3u);
}

TEST_F(Routines, RestartByNameStartsFromTheFirstStep) {
    stepper.StartRoutine("Steps_CR", stepper.Steps_CR());
    // Seven frames reach t = 0.7: step 0 ran at the start, step 1 at 0.3 and step 2 at 0.6.
    Frames(7); // steps 0, 1, 2
    stepper.StopRoutine("Steps_CR");
    stepper.StartRoutine("Steps_CR", stepper.Steps_CR());
    std::vector<int> expected{0, 1, 2, 0};
    EXPECT_EQ(stepper.steps, expected);
    // The stopped run must no longer be counted beside the new one of the same name.
    EXPECT_EQ(stepper.RunningRoutinesNamed("Steps_CR"), 1);
}

TEST_F(Routines, DeactivatingTheObjectStopsItsRoutines) {
    stepper.StartRoutine("Steps_CR", stepper.Steps_CR());
    object.SetActive(false);
    EXPECT_EQ(stepper.runningRoutines(), 0);
    object.SetActive(true);
    // Ten frames are one second, enough for three more steps had the routine resumed along with
    // its object.
    Frames(10);
    EXPECT_EQ(stepper.steps.size(), 1u); // not resumed: it was stopped, not paused
}

TEST_F(Routines, DisablingTheComponentKeepsThemRunning) {
    stepper.StartRoutine("Steps_CR", stepper.Steps_CR());
    stepper.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(stepper.steps.size(), 2u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    object.SetActive(false);
    stepper.StartRoutine("Once_CR", stepper.Once_CR());
    // Once_CR records 100 before anything else, so an empty list shows that its body never began.
    EXPECT_TRUE(stepper.steps.empty());
    EXPECT_EQ(stepper.runningRoutines(), 0);
}

TEST_F(Routines, ParentDeactivationStopsChildRoutines) {
    GameObject& child = scene.CreateGameObject("child", &object.transform());
    auto& s = child.AddComponent<Stepper>();
    s.StartRoutine("Steps_CR", s.Steps_CR());
    object.SetActive(false);
    // The child itself was never switched off; losing its active parent is enough to stop its
    // routine.
    EXPECT_EQ(s.runningRoutines(), 0);
}

TEST_F(Routines, ARoutineThatStopsItselfEndsAtItsNextSuspension) {
    stepper.StartRoutine("StopSelf_CR", stepper.StopSelf_CR());
    Frames(3);
    std::vector<int> expected{1, 2};
    EXPECT_EQ(stepper.steps, expected);
    EXPECT_EQ(stepper.runningRoutines(), 0);
}

TEST_F(Routines, FinishedRoutinesLeaveNothingBehind) {
    stepper.StartRoutine("Once_CR", stepper.Once_CR());
    // No frame is ticked here: Once_CR has no wait, so it runs to its end inside StartRoutine and
    // must already be gone.
    EXPECT_EQ(stepper.runningRoutines(), 0);
    EXPECT_EQ(scene.routines().activeCount(), 0u);
}

} // namespace
