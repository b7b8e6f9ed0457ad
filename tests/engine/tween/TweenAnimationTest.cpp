// Tweens authored on objects: a cannon's recoil and a body's hit flash, replayed from code.
#include "engine/tween/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Drives TweenAnimation components through whole scene ticks, so component start-up and the tween
// manager run together as in a game frame. Each test fills in the public fields first, then calls
// DORestart, DOPlay or DOKill and looks at the target after some simulated time. The recoil set up
// by the fixture is shared by most tests: 0.2 s long, with its deepest squash at 0.1 s.
struct Animations : ::testing::Test {
    Scene scene{"animations", 1};

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest tick count; plain truncation could lose a tick when the
        // division lands just under a whole number.
        for (int i = 0, n = static_cast<int>(seconds / 0.01f + 0.5f); i < n; ++i)
            scene.Tick(0.01f);
    }

    // A recoil: squash along z and back, as a cannon does at each volley.
    TweenAnimation& Recoil(GameObject& cannon) {
        auto& a = cannon.AddComponent<TweenAnimation>();
        a.property = TweenProperty::LocalScale;
        a.endValue = Vector4(1.f, 1.f, 0.6f, 0.f);
        a.duration = 0.1f;
        a.ease = Ease::Linear;
        // Two yoyo loops of 0.1 s each take z from 1 to 0.6 and back to 1.
        a.loops = 2;
        a.loopType = LoopType::Yoyo;
        return a;
    }
};

TEST_F(Animations, RestartAfterAnInterruptedRecoilPlaysFromTheRestScale) {
    GameObject& cannon = scene.CreateGameObject("cannon");
    TweenAnimation& recoil = Recoil(cannon);
    const Vector3 rest = cannon.transform().localScale();
    scene.Tick(0.01f);
    EXPECT_FALSE(recoil.isPlaying()); // not autoPlay

    recoil.DORestart();
    Run(0.05f);
    ASSERT_LT(cannon.transform().localScale().z, 1.f);
    // The next volley: rest scale restored by the caller, then the recoil from its beginning.
    cannon.transform().SetLocalScale(rest);
    recoil.DORestart();
    EXPECT_EQ(scene.tweens().CountFor(&cannon.transform()), 1);
    // Halfway through the first loop z is 1 - 0.4 * 0.5 = 0.8. A start value taken from the
    // squashed scale of 0.8 would give 0.7 instead.
    scene.Tick(0.05f);
    EXPECT_NEAR(cannon.transform().localScale().z, 0.8f, 1e-3f);
    Run(0.2f);
    // Exact equality matters: a small error left by each volley would add up over many shots.
    EXPECT_EQ(cannon.transform().localScale(), rest);
    EXPECT_FALSE(recoil.isPlaying());
}

TEST_F(Animations, RestartPutsTheTargetBackAtTheStartValue) {
    GameObject& cannon = scene.CreateGameObject("cannon");
    TweenAnimation& recoil = Recoil(cannon);
    // With a single loop nothing plays back to the rest scale, so only the restart itself can
    // restore it.
    recoil.loops = 1;
    recoil.DORestart();
    Run(0.05f);
    recoil.DORestart(); // no restore by the caller this time
    // No tick runs between the restart and this check, so DORestart must write the start value at
    // once.
    EXPECT_EQ(cannon.transform().localScale(), Vector3(1.f));
}

TEST_F(Animations, HitFlashReturnsToTheColourGivenAfterCreation) {
    GameObject& body = scene.CreateGameObject("body");
    auto& renderer = body.AddComponent<MeshRenderer>();
    auto& flash = body.AddComponent<TweenAnimation>();
    flash.property = TweenProperty::MaterialColor;
    flash.endValue = Vector4(1.f);
    flash.duration = 0.08f;
    flash.loops = 2;
    flash.loopType = LoopType::Yoyo;
    // This tick comes before the palette is set, so a start colour captured during it would be the
    // material's default, and the flash would end on the wrong colour.
    scene.Tick(0.01f);
    // A bot's palette colour is applied after its components awoke.
    const Color palette(0.2f, 0.6f, 0.9f, 1.f);
    renderer.material.color = palette;

    flash.DORestart();
    Run(0.05f);
    EXPECT_NE(renderer.material.color, palette);
    renderer.material.color = palette; // the next hit restores the colour first
    flash.DORestart();
    // The flash lasts 2 * 0.08 = 0.16 s, well within this run.
    Run(0.3f);
    EXPECT_EQ(renderer.material.color, palette);
}

TEST_F(Animations, PlayKillAndAutoPlay) {
    GameObject& cannon = scene.CreateGameObject("cannon");
    TweenAnimation& recoil = Recoil(cannon);
    recoil.DOPlay();
    EXPECT_TRUE(recoil.isPlaying());
    Run(0.05f);
    recoil.DOPlay(); // already playing: goes on rather than starting over
    Run(0.05f);
    // 0.1 s in total is the turning point of the yoyo; starting over at the second DOPlay would
    // leave z at 0.8.
    EXPECT_NEAR(cannon.transform().localScale().z, 0.6f, 1e-3f);
    recoil.DOKill();
    EXPECT_FALSE(recoil.isPlaying());
    const Vector3 stopped = cannon.transform().localScale();
    Run(0.1f);
    // A kill leaves the target where it stands, neither finishing the recoil nor restoring the
    // rest scale.
    EXPECT_EQ(cannon.transform().localScale(), stopped);

    GameObject& spinner = scene.CreateGameObject("spinner");
    auto& spin = spinner.AddComponent<TweenAnimation>();
    spin.property = TweenProperty::LocalRotation;
    spin.endValue = Vector4(0.f, 90.f, 0.f, 0.f);
    spin.isRelative = true;
    spin.duration = 1.f;
    spin.ease = Ease::Linear;
    // -1 loops without end, and Incremental adds another 90 degrees each time instead of snapping
    // back.
    spin.loops = -1;
    spin.loopType = LoopType::Incremental;
    spin.autoPlay = true;
    Run(0.5f);
    EXPECT_TRUE(spin.isPlaying());
    // 90 degrees per second for 0.5 s gives 45. One 0.01 s tick is 0.9 degrees, so the tolerance
    // admits a one-tick difference in when autoPlay begins.
    EXPECT_NEAR(spinner.transform().localEulerAngles().y, 45.f, 1.5f);
}

TEST_F(Animations, CopiesFromATemplateEachHaveTheirOwnTween) {
    GameObject& tmpl = scene.CreateTemplate("cannon");
    Recoil(tmpl);
    GameObject& a = scene.Instantiate(tmpl);
    GameObject& b = scene.Instantiate(tmpl);
    auto* ra = a.GetComponent<TweenAnimation>();
    auto* rb = b.GetComponent<TweenAnimation>();
    // Must be an ASSERT, since the lines below dereference both pointers.
    ASSERT_TRUE(ra && rb);
    ra->DORestart();
    EXPECT_TRUE(ra->isPlaying());
    EXPECT_FALSE(rb->isPlaying());
    rb->DORestart();
    rb->DOKill();
    EXPECT_TRUE(ra->isPlaying()); // killing the copy leaves the other copy's recoil alone
    Run(0.3f);
    EXPECT_EQ(a.transform().localScale(), Vector3(1.f));
}

TEST_F(Animations, MissingTargetPlaysNothing) {
    GameObject& o = scene.CreateGameObject("bare");
    auto& a = o.AddComponent<TweenAnimation>();
    a.property = TweenProperty::CanvasGroupAlpha;
    // The object has no CanvasGroup, so the alpha has nothing to act on; the restart must leave no
    // tween in the pool.
    a.DORestart();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(scene.tweens().activeCount(), 0u);
}

} // namespace
