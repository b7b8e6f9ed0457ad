// What a frame draws, built headless from a scene: instanced runs per mesh kind whatever the
// object count, see-through objects back to front, world bars over everything, blob shadows
// under what casts them, particles and labels where the camera sees them, screen-sized labels
// that keep one height wherever they stand, and labels fading under the HUD's panels.
#include "engine/render/RenderBatches.h"
#include "engine/render/LabelFade.h"

#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Fills a small scene, turns it into draw lists and checks their contents and order. Most tests
// add renderers, adjust them through the returned references and then call Build, which ticks the
// scene by one frame before the lists are made from its render world, so changes must come before
// that call. The camera hangs 40 units up and looks straight down, so an object's depth is 40
// minus its y. The draw call test makes its own scenes to compare two sizes, and the label fade
// test needs no scene at all.
struct Batches : ::testing::Test {
    Scene scene{"batches", 1};
    Camera* camera = nullptr;
    RenderBatches batches;

    void SetUp() override {
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 60.f;
        cam.transform().SetPosition({0, 40, 0});
        cam.transform().SetRotation(Quat::Euler(90.f, 0.f, 0.f)); // straight down, +z up the screen
        scene.render().SetViewport(1280, 720);
    }
    // The returned reference is used after later calls to Add, so tests can create several
    // renderers first and set their flags afterwards.
    MeshRenderer& Add(MeshKind kind, Vector3 at, Color color = Color::white()) {
        GameObject& o = scene.CreateGameObject(std::string(MeshKindName(kind)));
        o.transform().SetPosition(at);
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = kind;
        r.material.color = color;
        return r;
    }
    void Build() {
        scene.Tick(1.f / 60.f);
        batches.Build(scene.render(), *camera);
    }
};

TEST_F(Batches, DrawCallsDependOnKindsNotOnCounts) {
    const MeshKind kinds[] = {MeshKind::Cube, MeshKind::Pyramid, MeshKind::IcoSphere};
    const int perKind[] = {3, 400};
    std::size_t calls[2] = {};
    for (int c = 0; c < 2; ++c) {
        Scene fresh("batches", 1);
        GameObject& cam = fresh.CreateGameObject("cam");
        auto& cm = cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 60, 0});
        cam.transform().SetRotation(Quat::Euler(90.f, 0.f, 0.f));
        // Makes 9 objects in the first round and 1200 in the second, in rows of 40. The larger
        // round spans x from -20 to 19 and z from -15 to 14, which must stay in view because the
        // instance count below expects every object.
        for (int i = 0; i < perKind[c] * 3; ++i) {
            GameObject& o = fresh.CreateGameObject("o");
            o.transform().SetPosition(
                {static_cast<float>(i % 40) - 20.f, 0.5f, static_cast<float>(i / 40) - 15.f});
            // Neighbouring objects differ in kind, so three runs can come only from grouping by
            // mesh, not from the order of creation.
            o.AddComponent<MeshRenderer>().mesh = kinds[i % 3];
        }
        fresh.Tick(1.f / 60.f);
        RenderBatches b;
        b.Build(fresh.render(), cm);
        ASSERT_EQ(b.opaque.instances.size(), static_cast<std::size_t>(perKind[c] * 3));
        ASSERT_EQ(b.opaque.runs.size(), 3u);
        for (const DrawRun& run : b.opaque.runs)
            EXPECT_EQ(run.count, static_cast<std::uint32_t>(perKind[c]));
        calls[c] = b.DrawCalls();
    }
    EXPECT_EQ(calls[0], calls[1]);
}

TEST_F(Batches, RunsHoldTheirOwnKindsInstances) {
    Add(MeshKind::Cube, {0, 0, 0}, {1, 0, 0, 1});
    Add(MeshKind::Sphere, {2, 0, 0}, {0, 1, 0, 1});
    Add(MeshKind::Cube, {4, 0, 0}, {1, 0, 0, 1});
    Build();
    // Colour stands in for the kind here: red is 1 on the cubes and 0 on the sphere. The sphere
    // was added between the cubes, so a run with a wrong first or count would pick up the other
    // colour.
    for (const DrawRun& run : batches.opaque.runs)
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i)
            EXPECT_EQ(batches.opaque.instances[i].color.r, run.mesh == MeshKind::Cube ? 1.f : 0.f);
}

TEST_F(Batches, SeeThroughObjectsDrawFarthestFirst) {
    // Camera looks down from y = 40: lower objects are farther.
    Add(MeshKind::Sphere, {0, 5, 0}, {1, 0, 0, 0.5f});
    Add(MeshKind::Cube, {1, 0, 0}, {0, 1, 0, 0.5f});
    Add(MeshKind::Sphere, {2, 10, 0}, {0, 0, 1, 0.5f});
    Add(MeshKind::Cube, {3, 0, 0}); // opaque: not in the blended pass
    Build();
    ASSERT_EQ(batches.transparent.instances.size(), 3u);
    // The depths are 40 for the green cube, 35 for the red sphere and 30 for the blue one, an
    // order that differs from the one they were added in.
    EXPECT_EQ(batches.transparent.instances[0].color.g, 1.f);
    EXPECT_EQ(batches.transparent.instances[1].color.r, 1.f);
    EXPECT_EQ(batches.transparent.instances[2].color.b, 1.f);
    EXPECT_EQ(batches.transparent.runs.size(), 2u); // cube, then the two spheres as one stretch
    EXPECT_EQ(batches.opaque.instances.size(), 1u);
}

TEST_F(Batches, OverlaysGoBySortingOrderAndCastNoShadow) {
    // Both bars share one position and the fill is added first, so neither depth nor creation
    // order can give the expected result; only sortingOrder can. Shadow casting is switched on
    // below to show that being an overlay overrules it.
    MeshRenderer& fill = Add(MeshKind::QuadLeft, {0, 3, 0}, {0, 1, 0, 1});
    MeshRenderer& back = Add(MeshKind::QuadLeft, {0, 3, 0}, {0.2f, 0.2f, 0.2f, 1});
    for (MeshRenderer* r : {&fill, &back}) {
        r->overlay = true;
        r->castShadow = true;
    }
    fill.sortingOrder = 1;
    Build();
    ASSERT_EQ(batches.overlay.instances.size(), 2u);
    EXPECT_EQ(batches.overlay.instances[0].color.r, 0.2f); // the back first, the fill over it
    EXPECT_EQ(batches.overlay.instances[1].color.g, 1.f);
    EXPECT_TRUE(batches.shadows.empty());
    EXPECT_TRUE(batches.opaque.instances.empty());
}

TEST_F(Batches, ObjectsOutOfViewAreNotDrawn) {
    Add(MeshKind::Cube, {0, 0, 0});
    // With a 60 degree view from 40 units up, the ground in sight reaches about 41 units to each
    // side, so x = 500 is far outside.
    Add(MeshKind::Cube, {500, 0, 0});
    Build();
    EXPECT_EQ(batches.opaque.instances.size(), 1u);
}

TEST_F(Batches, MaterialChangesReachOnlyTheirRenderer) {
    MeshRenderer& a = Add(MeshKind::Cube, {0, 0, 0}, {1, 1, 1, 1});
    Add(MeshKind::Cube, {2, 0, 0}, {1, 1, 1, 1});
    Build();
    a.material.color = {1, 0, 0, 1}; // a hit flash
    Build();
    ASSERT_EQ(batches.opaque.instances.size(), 2u);
    // White has green at 1, so a green of 0 marks just the renderer whose material was changed
    // between the two builds.
    int red = 0;
    for (const MeshInstance& m : batches.opaque.instances)
        red += m.color.g == 0.f ? 1 : 0;
    EXPECT_EQ(red, 1);
}

TEST_F(Batches, ShadowsFallUnderCastersAndFadeWithHeight) {
    MeshRenderer& low = Add(MeshKind::Sphere, {0, 0.5f, 0});
    MeshRenderer& high = Add(MeshKind::Sphere, {6, 8.f, 0});
    // Its castShadow flag is left alone, so the count of two below also relies on casting being
    // off by default.
    Add(MeshKind::Cube, {-6, 0.5f, 0}); // casts none
    low.castShadow = high.castShadow = true;
    Build();
    ASSERT_EQ(batches.shadows.size(), 2u);
    const MeshInstance& l = batches.shadows[0];
    const MeshInstance& h = batches.shadows[1];
    // Column 3 of the model matrix holds the translation, so this reads the shadow's position.
    EXPECT_NEAR(l.model[3].y, scene.render().light.shadowPlaneY, 0.05f);
    EXPECT_NEAR(l.model[3].x, 0.f, 0.05f); // resting on the floor: right under it
    const Vector3 light = scene.render().light.direction;
    // Multiplying the offset by light.x makes the check hold for a light leaning either way along
    // x. It needs some lean, though: with light.x at zero the product is zero and the check fails.
    EXPECT_GT((h.model[3].x - 6.f) * light.x, 0.f); // raised: slid away from the light
    EXPECT_LT(h.color.a, l.color.a);
}

TEST_F(Batches, ACasterStandingInTheFloorStillCastsButOneBeneathItDoesNot) {
    const float floor = scene.render().light.shadowPlaneY;
    MeshRenderer& standing = Add(MeshKind::Sphere, {0, floor + 0.1f, 0}); // bottom 0.4 under the floor
    // The top of this sphere still shows 0.2 above the floor, but its centre lies under it. Poking
    // through the floor is therefore not enough to cast a shadow.
    MeshRenderer& buried = Add(MeshKind::Sphere, {3, floor - 0.3f, 0});
    standing.castShadow = buried.castShadow = true;
    Build();
    ASSERT_EQ(batches.shadows.size(), 1u);
    EXPECT_NEAR(batches.shadows[0].model[3].x, 0.f, 0.05f);
}

TEST_F(Batches, ParticlesShowAsFadingBillboards) {
    GameObject& fx = scene.CreateGameObject("fx");
    auto& ps = fx.AddComponent<ParticleSystem>();
    ps.burstCount = 10;
    ps.main.startColor = {1, 0.5f, 0, 1};
    ps.Play();
    Build();
    ASSERT_EQ(batches.particles.size(), 10u);
    const float firstAlpha = batches.particles[0].color.a;
    EXPECT_GT(batches.particles[0].positionSize.w, 0.f);
    // Twenty more frames add a third of a second. The particles' default lifetime must outlast
    // that, since some have to be left for the alpha comparison.
    for (int i = 0; i < 20; ++i)
        Build();
    ASSERT_FALSE(batches.particles.empty());
    EXPECT_LT(batches.particles[0].color.a, firstAlpha);
}

TEST_F(Batches, LabelsProjectToTheScreenFarOnesFirst) {
    auto label = [&](const char* text, Vector3 at) -> TextMesh& {
        GameObject& o = scene.CreateGameObject(text);
        o.transform().SetPosition(at);
        auto& t = o.AddComponent<TextMesh>();
        t.text = text;
        return t;
    };
    // The near label is added first, so the far one can lead the list only through sorting by
    // depth: 20 against 40. The one at y = 60 is above a camera that looks down, hence behind it.
    label("near", {0, 20, 0});
    label("far", {0, 0, 0});
    label("behind", {0, 60, 0});
    label("", {1, 0, 0}); // nothing to draw
    Build();
    ASSERT_EQ(batches.labels.size(), 2u);
    EXPECT_EQ(batches.labels[0].label->text, "far");
    EXPECT_NEAR(batches.labels[0].screen.x, 640.f, 1.f);
    EXPECT_NEAR(batches.labels[0].screen.y, 360.f, 1.f);
    EXPECT_GT(batches.labels[1].pixelHeight, batches.labels[0].pixelHeight);
}

TEST_F(Batches, AScreenSizedLabelKeepsOneHeightAcrossTheScreenAndScalesWithIt) {
    // A tilted view, as the match's: nearer labels stand lower on the screen.
    camera->transform().SetPosition({0.f, 23.f, -20.f});
    camera->transform().SetRotation(Quat::Euler(48.f, 0.f, 0.f));
    const Vector3 spots[] = {{0.f, 0.f, -8.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 12.f}, {14.f, 0.f, 6.f}};
    std::vector<TextMesh*> sized, perspective;
    for (const Vector3& at : spots)
        for (bool screen : {true, false}) {
            GameObject& o = scene.CreateGameObject("label");
            o.transform().SetPosition(at);
            auto& t = o.AddComponent<TextMesh>();
            t.text = screen ? "sized" : "perspective";
            t.characterSize = 1.2f;
            t.screenSize = screen ? 20.f : 0.f;
            (screen ? sized : perspective).push_back(&t);
        }
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{2400, 1080}}) {
        scene.render().SetViewport(w, h);
        Build();
        ASSERT_EQ(batches.labels.size(), 8u);
        // The lows start huge and the highs at zero, so the first label of each sort replaces
        // both.
        float lo = 1e9f, hi = 0.f, perspLo = 1e9f, perspHi = 0.f;
        for (const LabelItem& l : batches.labels) {
            const bool isSized = l.label->screenSize > 0.f;
            (isSized ? lo : perspLo) = std::min(isSized ? lo : perspLo, l.pixelHeight);
            (isSized ? hi : perspHi) = std::max(isSized ? hi : perspHi, l.pixelHeight);
        }
        EXPECT_FLOAT_EQ(lo, hi) << w << "x" << h;
        // The height follows the shorter side of the viewport, measured against 720: both 1280x720
        // and 720x1280 give 20 pixels, while 2400x1080 gives 30.
        EXPECT_FLOAT_EQ(lo, 20.f * static_cast<float>(std::min(w, h)) / 720.f) << w << "x" << h;
        EXPECT_GT(perspHi, perspLo * 1.3f) << "the perspective labels do vary, so the check means something";
    }
}

TEST(LabelFade, LabelsFadeOutApproachingAPanelThatHidesThemAndOnlySuchAPanel) {
    UiDrawList ui;
    UiDrawCommand panel;
    panel.rect = {100.f, 100.f, 200.f, 100.f}; // x 100..300, y 100..200
    panel.hidesWorldLabels = true;
    UiDrawCommand plain = panel;
    plain.rect = {600.f, 100.f, 200.f, 100.f};
    plain.hidesWorldLabels = false;
    ui.commands = {panel, plain};
    struct Case {
        Vector2 at;
        float expected;
        const char* what;
    };
    // Text 20 pixels tall clears the panel by half its height; the fade spans 28 pixels.
    const Case cases[] = {
        {{200.f, 150.f}, 0.f, "inside"},
        {{200.f, 210.f}, 0.f, "its lower half over the edge"},
        {{200.f, 224.f}, 0.5f, "half way out of the fade"},
        {{200.f, 300.f}, 1.f, "well clear"},
        {{350.f, 150.f}, 1.f, "to the side, past the fade"},
        {{700.f, 150.f}, 1.f, "under a panel that does not hide labels"},
    };
    std::vector<LabelItem> labels;
    for (const Case& c : cases)
        labels.push_back({nullptr, c.at, 20.f, 1.f, 1.f});
    FadeLabelsUnderPanels(labels, ui, 28.f);
    // Results are matched to cases by index, so the fade must leave the labels in their order.
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_NEAR(labels[i].alpha, cases[i].expected, 1e-4f) << cases[i].what;
}

} // namespace
