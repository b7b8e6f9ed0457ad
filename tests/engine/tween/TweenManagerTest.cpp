// The tween pool: timing, delays, loops, completion, kills, replacement and reuse of slots.
#include "engine/tween/TweenManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/AssertThrows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// A headless scene with one plain object; tests drive the tween manager directly.
struct Tweens : ::testing::Test {
    Scene scene{"tweens", 1};
    // Members are initialised in the order declared, and these references are bound from the ones
    // above them: box needs scene, and tr needs box. Moving a line up would bind from something
    // not yet set.
    GameObject& box = scene.CreateGameObject("box");
    Transform& tr = box.transform();
    TweenManager& tweens = scene.tweens();

    // Calls Advance directly instead of ticking the scene, so only tween time passes. The step
    // count is rounded: 0.3 s at 0.01 s gives 30 steps.
    void Run(float seconds, float dt = 0.01f) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i)
            tweens.Advance(dt);
    }
};

TEST_F(Tweens, MovesAlongItsCurveAndEndsExactlyAtTheEndValue) {
    Tween& t = tweens.LocalMove(tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear);
    // The handle is kept because it can still be asked about after the tween has ended, when Get
    // returns null.
    TweenHandle h = t.handle();
    tweens.Advance(0.25f);
    EXPECT_NEAR(tr.localPosition().x, 2.5f, 1e-5f);
    tweens.Advance(0.5f);
    EXPECT_NEAR(tr.localPosition().x, 7.5f, 1e-5f);
    EXPECT_TRUE(tweens.IsActive(h));
    // The total is now 1.05 s, past the 1 s duration. The excess must not carry the target beyond
    // 10, and the end value is written exactly, hence EXPECT_EQ.
    tweens.Advance(0.3f);
    EXPECT_EQ(tr.localPosition().x, 10.f);
    EXPECT_FALSE(tweens.IsActive(h));
    EXPECT_EQ(tweens.Get(h), nullptr);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, EaseShapesTheProgress) {
    tweens.LocalMove(tr, {0, 0, 8}, 0.5f).SetEase(Ease::OutCirc);
    tweens.Advance(0.25f);
    // 0.25 s of 0.5 s is progress 0.5, which OutCirc bends to about 0.866, so z is near 6.93
    // rather than 4.
    EXPECT_NEAR(tr.localPosition().z, 8.f * Evaluate(Ease::OutCirc, 0.5f), 1e-4f);
}

TEST_F(Tweens, StartValueIsReadAtTheFirstUpdateAfterTheDelay) {
    tweens.LocalMove(tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f);
    tweens.Advance(0.4f);
    EXPECT_EQ(tr.localPosition().x, 0.f);
    // Moved while the tween waits: the tween must start from here, not from where it was made.
    tr.SetLocalPosition({6, 0, 0});
    tweens.Advance(0.2f); // 0.1 s into the move
    EXPECT_NEAR(tr.localPosition().x, 6.f + 4.f * 0.1f, 1e-4f);
    Run(1.f);
    EXPECT_EQ(tr.localPosition().x, 10.f);
}

TEST_F(Tweens, RelativeEndIsAnOffsetFromTheStart) {
    tr.SetLocalScale({2, 2, 2});
    // From (2, 2, 2) the offset (1, 0, -1) leads to (3, 2, 1); taken as an absolute end it would
    // flatten y to 0.
    tweens.Scale(tr, {1, 0, -1}, 0.2f).SetRelative();
    Run(0.3f);
    EXPECT_EQ(tr.localScale(), Vector3(3, 2, 1));
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at;       // seconds since start
    float expected; // x of the local position, tweened linearly 0 -> 4 over 1 s per loop
    bool active;
};

// Yoyo at 1.25 s is a quarter of the way back, 4 - 1 = 3. Incremental at 2.5 s has two whole loops
// behind it and half of the third, 2 * 4 + 2 = 10. Cases past their last loop check the resting
// value, which for yoyo depends on whether the loop count is odd or even.
const LoopCase kLoopCases[] = {
    {"restart mid second loop", LoopType::Restart, 3, 1.25f, 1.f, true},
    {"restart ends at the end value", LoopType::Restart, 3, 3.5f, 4.f, false},
    {"yoyo plays back in the second loop", LoopType::Yoyo, 2, 1.25f, 3.f, true},
    {"yoyo with two loops ends at the start", LoopType::Yoyo, 2, 2.5f, 0.f, false},
    {"yoyo with three loops ends at the end", LoopType::Yoyo, 3, 3.5f, 4.f, false},
    {"incremental adds the change each loop", LoopType::Incremental, 3, 2.5f, 10.f, true},
    {"incremental ends after all loops", LoopType::Incremental, 3, 3.5f, 12.f, false},
    {"endless incremental keeps scrolling", LoopType::Incremental, -1, 10.5f, 42.f, true},
    {"endless restart keeps looping", LoopType::Restart, -1, 7.75f, 3.f, true},
};

TEST_F(Tweens, LoopsOfEachType) {
    for (const LoopCase& c : kLoopCases) {
        // Each case must begin at 0, because a tween takes its start from wherever the target is.
        tr.SetLocalPosition({0, 0, 0});
        TweenHandle h =
            tweens.LocalMove(tr, {4, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).handle();
        Run(c.at, 0.05f);
        EXPECT_NEAR(tr.localPosition().x, c.expected, 1e-3f) << c.name;
        EXPECT_EQ(tweens.IsActive(h), c.active) << c.name;
        // The endless and mid-loop cases are still running here and would otherwise go on into the
        // next case; for finished ones the handle is stale and the call does nothing.
        tweens.Kill(h);
    }
}

TEST_F(Tweens, OneLongFrameCrossingManyLoopsLandsInTheRightLoop) {
    TweenHandle h = tweens.LocalMove(tr, {1, 0, 0}, 0.1f)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental)
                        .handle();
    // 1.05 s at 0.1 s per loop is ten whole loops and a half, all within one step, so x is 10 +
    // 0.5.
    tweens.Advance(1.05f);
    EXPECT_NEAR(tr.localPosition().x, 10.5f, 1e-3f);
    EXPECT_TRUE(tweens.IsActive(h));
}

TEST_F(Tweens, TextureScrollLoopsForeverInIncrementalMode) {
    auto& r = box.AddComponent<MeshRenderer>();
    tweens.TextureOffset(r, {1, 1}, 2.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    Run(5.f, 0.02f);
    // 5 s at 2 s per loop is 2.5 loops. The offset keeps growing and is not wrapped back to 0.5.
    EXPECT_NEAR(r.material.textureOffset.x, 2.5f, 1e-3f);
    EXPECT_NEAR(r.material.textureOffset.y, 2.5f, 1e-3f);
}

TEST_F(Tweens, CompletionRunsOnceAfterTheLastUpdate) {
    int calls = 0;
    float seen = -1.f;
    tweens.LocalMove(tr, {5, 0, 0}, 0.3f).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++calls;
        // Recorded inside the callback to show that the last value is already written when it
        // runs: two yoyo loops end back at 0.
        seen = tr.localPosition().x;
    });
    Run(1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 0.f);
}

TEST_F(Tweens, CallbackMayChainATweenThatStartsNextFrame) {
    Transform* target = &tr;
    TweenManager* manager = &tweens;
    tweens.LocalMove(tr, {1, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([manager, target] {
        manager->LocalMove(*target, {1, 5, 0}, 0.1f).SetEase(Ease::Linear);
        manager->Scale(*target, {3, 3, 3}, 0.1f).SetEase(Ease::Linear);
    });
    // One step ends the first tween exactly, so its callback adds two tweens while the manager is
    // still in the middle of this Advance.
    tweens.Advance(0.1f);
    // The chained tweens have not moved yet, wherever their slots are.
    EXPECT_EQ(tr.localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(tr.localScale(), Vector3(1, 1, 1));
    // Only the chained pair counts; the finished tween has already left the pool.
    EXPECT_EQ(tweens.activeCount(), 2u);
    // Half of 0.1 s: y goes from 0 to 5 and stands at 2.5, the scale from 1 to 3 and stands at 2.
    tweens.Advance(0.05f);
    EXPECT_NEAR(tr.localPosition().y, 2.5f, 1e-4f);
    EXPECT_NEAR(tr.localScale().x, 2.f, 1e-4f);
}

TEST_F(Tweens, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
    int calls = 0;
    // Zero duration with endless loops is the awkward pair: progress cannot be found by dividing
    // by the duration, and there is no last loop to wait for. The tween must still finish, and
    // call back, after one update.
    tweens.LocalMove(tr, {3, 0, 0}, 0.f).SetLoops(-1).OnComplete([&] { ++calls; });
    tweens.Advance(0.016f);
    EXPECT_EQ(tr.localPosition().x, 3.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(Tweens, KillByTargetStopsWhereItIsOrJumpsToTheEndWithoutCallback) {
    for (bool complete : {false, true}) {
        tr.SetLocalPosition({0, 0, 0});
        int calls = 0;
        tweens.LocalMove(tr, {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
        tweens.Advance(0.5f);
        EXPECT_EQ(tweens.CountFor(&tr), 1);
        EXPECT_EQ(tweens.Kill(&tr, complete), 1);
        EXPECT_EQ(tweens.CountFor(&tr), 0);
        EXPECT_NEAR(tr.localPosition().x, complete ? 10.f : 5.f, 1e-4f);
        // Runs past the time the tween would have ended, so a callback that was merely postponed
        // would show up in calls.
        Run(1.f);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(Tweens, KillWithCompleteBeforeTheDelayEndsStillReachesTheEnd) {
    tr.SetLocalPosition({1, 0, 0});
    tweens.LocalMove(tr, {2, 0, 0}, 1.f).SetRelative().SetDelay(1.f);
    // No update has read the start value yet, so the kill itself has to read it before adding the
    // offset: 1 + 2 = 3.
    tweens.Kill(&tr, true);
    EXPECT_EQ(tr.localPosition().x, 3.f);
}

TEST_F(Tweens, KillMatchesOnlyItsTargetAndNeverNull) {
    GameObject& other = scene.CreateGameObject("other");
    float value = 0.f;
    tweens.LocalMove(tr, {1, 0, 0}, 1.f);
    tweens.LocalMove(other.transform(), {1, 0, 0}, 1.f);
    // This tween is given no target, so a null kill that compared pointers blindly could match it.
    tweens.Float([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f);
    EXPECT_EQ(tweens.Kill(nullptr), 0);
    EXPECT_EQ(tweens.Kill(&tr), 1);
    EXPECT_EQ(tweens.activeCount(), 2u);
    EXPECT_EQ(tweens.CountFor(&other.transform()), 1);
}

TEST_F(Tweens, SecondMoveOnTheSameTargetReversesFromTheCurrentPoint) {
    const Vector3 open{0, 0, 0}, closed{0, 300, 0};
    tr.SetLocalPosition(open);
    int firstDone = 0;
    tweens.LocalMove(tr, closed, 0.5f).SetEase(Ease::OutCirc).OnComplete([&] { ++firstDone; });
    // 0.2 s of 0.5 s is progress 0.4, where OutCirc gives 0.8, so the panel is at about 240 of
    // 300.
    Run(0.2f);
    const float reached = tr.localPosition().y;
    ASSERT_GT(reached, 0.f);
    ASSERT_LT(reached, 300.f);

    TweenHandle back = tweens.LocalMove(tr, open, 0.5f).SetEase(Ease::OutCirc).handle();
    EXPECT_EQ(tweens.CountFor(&tr), 1); // the slide out is replaced, not fought
    tweens.Advance(0.01f);
    // The reverse starts where the panel is and heads back down.
    EXPECT_LT(tr.localPosition().y, reached);
    // The margin is thin. One 0.01 s step is progress 0.02, where OutCirc already gives about
    // 0.199, leaving the panel at about 0.801 of where it turned round. A longer step or a steeper
    // curve would break this bound.
    EXPECT_GT(tr.localPosition().y, reached * 0.8f);
    EXPECT_NEAR(tweens.Get(back)->startValue.y, reached, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(tr.localPosition(), open);
    // Being replaced is not completing, so the first move's callback never runs.
    EXPECT_EQ(firstDone, 0);
}

TEST_F(Tweens, NewFadeReplacesTheOneRunningOnTheGroup) {
    auto& group = box.AddComponent<CanvasGroup>();
    int outDone = 0, inDone = 0;
    tweens.Fade(group, 0.f, 0.6f).SetEase(Ease::InCirc).OnComplete([&] { ++outDone; });
    Run(0.3f);
    tweens.Fade(group, 1.f, 0.4f).OnComplete([&] { ++inDone; });
    // Long enough for the first fade's remaining 0.3 s too; had it survived, outDone would count
    // it.
    Run(1.f);
    EXPECT_EQ(group.alpha, 1.f);
    EXPECT_EQ(outDone, 0);
    EXPECT_EQ(inDone, 1);
}

TEST_F(Tweens, DifferentPropertiesOfOneTargetRunSideBySide) {
    tweens.LocalMove(tr, {1, 0, 0}, 0.2f);
    tweens.Scale(tr, {2, 2, 2}, 0.2f);
    // Replacement goes by target and property together, so a scale does not push out a move on the
    // same transform.
    EXPECT_EQ(tweens.CountFor(&tr), 2);
    Run(0.3f);
    EXPECT_EQ(tr.localPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(tr.localScale(), Vector3(2, 2, 2));
}

TEST_F(Tweens, RotationTakesTheShortWayRound) {
    tr.SetLocalEulerAngles({0, 350, 0});
    // From 350 to 10 the short way is +20 degrees, not -340, so the halfway point is 360, the same
    // as 0.
    tweens.LocalRotate(tr, {0, 10, 0}, 1.f).SetEase(Ease::Linear);
    tweens.Advance(0.5f);
    const float y = tr.localEulerAngles().y;
    // Rounding may leave the angle just above 0 or just below 360, so both sides of the wrap are
    // accepted.
    EXPECT_TRUE(y < 0.1f || y > 359.9f) << y; // through 0, not through 180
    Run(0.6f);
    EXPECT_NEAR(tr.localEulerAngles().y, 10.f, 1e-3f);
}

TEST_F(Tweens, ColoursStayInRangeUnderOvershootingCurves) {
    auto& r = box.AddComponent<MeshRenderer>();
    r.material.color = Color(0.5f, 0.5f, 0.5f, 1.f);
    tweens.Color(r, Color(1, 1, 1, 1), 1.f).SetEase(Ease::OutBack);
    tweens.Advance(0.7f);
    // OutBack at 0.7 is about 1.08, which would put red at 0.5 + 0.5 * 1.08 = 1.04 without a
    // limit.
    EXPECT_LE(r.material.color.r, 1.f);
    EXPECT_GT(r.material.color.r, 0.9f);
}

TEST_F(Tweens, KeepsRunningWhileTheObjectIsInactive) {
    box.SetActive(false);
    tweens.LocalMove(tr, {2, 0, 0}, 0.2f);
    Run(0.3f);
    EXPECT_EQ(tr.localPosition().x, 2.f);
}

TEST_F(Tweens, DestroyingTheObjectEndsItsTweens) {
    auto& r = box.AddComponent<MeshRenderer>();
    tweens.LocalMove(tr, {2, 0, 0}, 1.f);
    tweens.Color(r, Color::red(), 1.f);
    scene.Destroy(box);
    // Uses the scene's tick rather than Run, so that the destruction and the tweens are handled
    // within a whole frame.
    scene.Tick(0.1f);
    EXPECT_EQ(tweens.activeCount(), 0u);
    scene.Tick(0.1f); // would touch freed memory if a tween survived (caught by the sanitizers)
}

TEST_F(Tweens, SlotsAreReusedAndOldHandlesGoStale) {
    // 40 tweens at a time over 200 cycles make 8000 in all, so a slot that was not given back
    // would soon use up the 64 and show as a changed capacity.
    tweens.SetCapacity(64);
    ASSERT_EQ(tweens.capacity(), 64u);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 40; ++i)
        objects.push_back(&scene.CreateGameObject("o"));
    TweenHandle first = tweens.LocalMove(objects[0]->transform(), {1, 0, 0}, 0.05f).handle();
    Run(0.1f);
    for (int cycle = 0; cycle < 200; ++cycle) {
        // The callbacks hold a reference to this counter, which dies with each cycle, so every
        // tween must end within it: 2 * 0.03 = 0.06 s of the 0.1 s run.
        int done = 0;
        for (GameObject* o : objects)
            tweens.Scale(o->transform(), {2, 2, 2}, 0.03f).SetLoops(2, LoopType::Yoyo).OnComplete([&done] {
                ++done;
            });
        Run(0.1f);
        ASSERT_EQ(done, 40);
    }
    EXPECT_EQ(tweens.capacity(), 64u);
    EXPECT_EQ(tweens.activeCount(), 0u);
    TweenHandle reused = tweens.LocalMove(tr, {1, 0, 0}, 1.f).handle();
    // The test needs the very same slot to come round again; otherwise the stale handle below
    // would prove nothing. Since the index matches, something else in the handle must tell the two
    // tweens apart.
    EXPECT_EQ(reused.index, first.index);
    EXPECT_FALSE(tweens.IsActive(first));
    EXPECT_TRUE(tweens.IsActive(reused));
    tweens.Kill(first); // a stale handle must not kill the slot's new tween
    EXPECT_TRUE(tweens.IsActive(reused));
}

TEST_F(Tweens, FloatTweensUseTheirGetterAndSetter) {
    float value = 2.f;
    int key = 0;
    // The address of key serves only as the target to kill by. The lambdas refer to the local
    // value, which has to outlive the tween.
    tweens.Float([&] { return value; }, [&](float v) { value = v; }, 6.f, 1.f, &key).SetEase(Ease::Linear);
    tweens.Advance(0.25f);
    EXPECT_NEAR(value, 3.f, 1e-5f);
    // Completing on kill also goes through the setter, taking value from 3 straight to 6.
    EXPECT_EQ(tweens.Kill(&key, true), 1);
    EXPECT_EQ(value, 6.f);
}

} // namespace

namespace {

TEST_F(Tweens, ATargetOfTheWrongKindIsRefusedWhereTheTweenStarts) {
    MeshRenderer& r = box.AddComponent<MeshRenderer>();
    // Reads and writes check the kind: a transform property on a renderer touches nothing.
    EXPECT_EQ(TweenManager::ReadValue(TweenProperty::LocalPosition, TweenTarget(&r)), Vector4(0.f));
    TweenManager::WriteValue(TweenProperty::MaterialColor, TweenTarget(&tr), Vector4(1.f));
    // The refused colour write must leave the transform as it was. A scale fills three components
    // and w reads as 0.
    EXPECT_EQ(TweenManager::ReadValue(TweenProperty::LocalScale, TweenTarget(&tr)),
              Vector4(tr.localScale(), 0.f));
    // Starting one is a programmer error, stopped before anything runs.
    engine::Assert::ScopedHandler throwing{testsupport::ThrowOnAssert};
    EXPECT_THROW(tweens.To(TweenProperty::MaterialColor, TweenTarget(&tr), Vector4(1.f), 1.f),
                 testsupport::AssertionFailed);
    // The refused start must not leave a half-made tween holding a slot.
    EXPECT_EQ(tweens.activeCount(), 0u);
    // The same property with a renderer is accepted while the throwing handler is still in force,
    // so it was the target's kind that was refused.
    tweens.To(TweenProperty::MaterialColor, TweenTarget(&r), Vector4(1.f), 1.f);
    EXPECT_EQ(tweens.activeCount(), 1u);
}

} // namespace
