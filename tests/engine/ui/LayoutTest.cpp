// Canvas scaling and rectangle placement: anchors, pivots, stretching, and how the local
// position and the anchored position follow each other through layout passes.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using uitest::UiTestScene;

namespace {

// Checks how a canvas scales and where rectangles land, mostly by comparing pixel rectangles with
// figures worked out by hand. Screen coordinates start at the bottom left with y upwards, and
// units become pixels through the canvas scale. Tables of cases cover the scale and the basic
// placement rule, then single tests follow rectangles through tweens, resizes, new parents and
// copies. The last two tests set the layout pass against laying rectangles out afresh, one on a
// fixed tree and one on random changes. Setters alone do not settle the screen rectangle, so tests
// run a layout pass, directly or through a resize, before they read it.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

struct ScaleCase {
    int width, height;
    // Weighs the width ratio against the height ratio on a logarithmic scale. For 1280 x 1440
    // against the 1280 x 720 reference the ratios are 1 and 2, and 0.5 gives the square root of 2,
    // about 1.41, where a plain average would give 1.5.
    float match;
    float scale;
};

class CanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScale, RootCoversTheScreenInCanvasUnits) {
    const ScaleCase c = GetParam();
    UiTestScene ui(c.width, c.height);
    // Set after the scene was built, so the layout pass has to pick up the new value and work the
    // scale out again.
    ui.canvas->matchWidthOrHeight = c.match;
    ui.Layout();
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(ui.root().localScale().x, c.scale, 1e-4f); // what the joystick reads
    // The root is measured in units: 2400 pixels at scale 1.5 make it 1600 units wide.
    EXPECT_NEAR(ui.root().size().x, c.width / c.scale, 1e-2f);
    EXPECT_NEAR(ui.root().size().y, c.height / c.scale, 1e-2f);
    // Size times scale must give the whole screen back, whatever the match value.
    ExpectRect(ui.root().ScreenRect(), 0, 0, static_cast<float>(c.width), static_cast<float>(c.height));
}

// In the 640 x 720 case the ratios are 0.5 and 1, so the even blend is 1 / sqrt(2), about 0.71.
// The phone case looks at the height only: 1080 / 720 = 1.5.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScale,
                         ::testing::Values(ScaleCase{1280, 720, 0.5f, 1.f},  // the reference itself
                                           ScaleCase{2560, 1440, 0.3f, 2.f}, // same aspect: any match
                                           ScaleCase{1280, 1440, 0.f, 1.f},  // width only
                                           ScaleCase{1280, 1440, 1.f, 2.f},  // height only
                                           ScaleCase{1280, 1440, 0.5f, std::sqrt(2.f)}, // log blend
                                           ScaleCase{640, 720, 0.5f, 1.f / std::sqrt(2.f)},
                                           ScaleCase{2400, 1080, 1.f, 1.5f})); // a wide phone

TEST(CanvasScale, EmptyWindowGivesAFiniteScale) {
    // Both ratios are zero here, and the logarithm of zero is not finite, so the scale must be
    // kept finite and positive by other means.
    UiTestScene ui(0, 0);
    EXPECT_TRUE(std::isfinite(ui.canvas->scaleFactor()));
    EXPECT_GT(ui.canvas->scaleFactor(), 0.f);
    ui.canvas->referenceResolution = {0.f, 0.f}; // broken data: scale 1, no NaN
    ui.Resize(800, 600);
    EXPECT_FLOAT_EQ(ui.canvas->scaleFactor(), 1.f);
}

struct PlacementCase {
    const char* what;
    // The size is the span between the anchors times the parent's size, plus sizeDelta.
    // anchoredPosition then moves the pivot away from its reference point on the anchors.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect screen; // on a 2560 x 1440 screen (canvas scale 2, root 1280 x 720 units)
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// case type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.what;
}
void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " match " << c.match;
}

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ScreenRectFollowsAnchorsAndPivot) {
    const PlacementCase c = GetParam();
    UiTestScene ui(2560, 1440);
    GameObject& o = ui.scene.CreateUIObject(c.what, &ui.root());
    auto* rt = AsRect(&o.transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ui.Layout();
    ExpectRect(rt->ScreenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
}

// Take "top bar": the anchors span 1280 x 0 units, sizeDelta makes that 1240 x 80, and the pivot
// at the top centre sits 10 below the upper edge. That leaves x 20 to 1260 and y 630 to 710 in
// units, doubled to {40, 1260, 2480, 160}.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        PlacementCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {1180, 670, 200, 100}},
        PlacementCase{
            "top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {2140, 1220, 400, 200}},
        PlacementCase{"bottom-left, pivot centre",
                      {0, 0},
                      {0, 0},
                      {0.5f, 0.5f},
                      {100, 100},
                      {60, 60},
                      {20, 20, 200, 200}},
        PlacementCase{"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 2560, 1440}},
        PlacementCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {-40, 80}, {0, -10}, {40, 1260, 2480, 160}},
        PlacementCase{"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 1280, 1440}}));

TEST(Layout, StretchLeavesTheMarginsAtAnyPivot) {
    UiTestScene ui(2560, 1440);
    for (Vector2 pivot : {Vector2(0.5f), Vector2(0.f), Vector2(1.f, 0.25f)}) {
        GameObject& o = ui.scene.CreateUIObject("stretched", &ui.root());
        auto* rt = AsRect(&o.transform());
        // The pivot is set first, so Stretch() has to make up for it in the anchored position; the
        // same margins must come out for all three pivots.
        rt->SetPivot(pivot);
        // The margins run left, bottom, right, top. In pixels that is 20 from the left and 40 from
        // the bottom, with 2 * (10 + 30) = 80 off the width and 2 * (20 + 40) = 120 off the
        // height.
        rt->Stretch(10, 20, 30, 40);
        ui.Layout();
        ExpectRect(rt->ScreenRect(), 20, 40, 2560 - 80, 1440 - 120);
    }
}

TEST(Layout, NestedRectanglesUseTheirParentsSize) {
    UiTestScene ui(2560, 1440);
    GameObject& panel = ui.Object("panel", {400, 300}, {0, 0});
    GameObject& child = ui.scene.CreateUIObject("child", &panel.transform());
    auto* rt = AsRect(&child.transform());
    rt->SetAnchors({0.5f, 0.f}, {1.f, 1.f}); // the right half of the panel
    // With the pivot in the middle, 20 units less in each direction leave a margin of 10 units, or
    // 20 pixels, on every side.
    rt->SetSizeDelta({-20, -20});
    ui.Layout();
    // Panel: 800 x 600 pixels centred at (1280, 720).
    ExpectRect(rt->ScreenRect(), 1280 + 20, 420 + 20, 400 - 40, 600 - 40);
}

TEST(Layout, LocalPositionAndAnchoredPositionFollowEachOther) {
    UiTestScene ui;
    GameObject& o = ui.Object("corner", {100, 40}, {0, 0}, nullptr, {0, 1}); // top-left, pivot top-left
    auto* rt = AsRect(&o.transform());
    // Root is 1280 x 720 with its pivot in the middle: the top-left corner is at (-640, 360).
    EXPECT_FLOAT_EQ(rt->localPosition().x, -640.f);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 360.f);

    // The local position is the corner plus the offset: -640 + 15 = -625 and 360 - 25 = 335.
    rt->SetAnchoredPosition({15, -25});
    EXPECT_FLOAT_EQ(rt->localPosition().x, -625.f);
    EXPECT_FLOAT_EQ(rt->localPosition().y, 335.f);

    // The other direction: -600 - (-640) = 40 and 300 - 360 = -60. Without this write-back the
    // next layout pass would return the rectangle to its old offset.
    rt->SetLocalPosition({-600, 300, 7});
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 40.f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -60.f);
    ui.Layout(); // the layout pass keeps what was set, z included
    EXPECT_EQ(rt->localPosition(), Vector3(-600, 300, 7));

    // On the screen the anchor is the top-left corner (0, 720), so the offset becomes (100, -620).
    rt->SetPosition({100, 100, 0}); // screen pixels, canvas scale 1
    EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 100.f - 0.f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 100.f - 720.f);
}

TEST(Layout, TweenedLocalPositionSticksAcrossLayouts) {
    UiTestScene ui;
    GameObject& o = ui.Object("panel", {300, 200}, {0, 0}, nullptr, {0.5f, 1});
    auto* rt = AsRect(&o.transform());
    const Vector3 target{0, 500, 0};
    // The tween writes only the local position, while every layout pass places the rectangle from
    // its anchored position. The two must stay in step, or each frame's layout would undo the
    // tween's progress.
    ui.scene.tweens().LocalMove(*rt, target, 0.5f);
    for (int i = 0; i < 60; ++i)
        ui.Frame(); // each frame lays out before the tween advances
    EXPECT_NEAR(rt->localPosition().y, 500.f, 1e-3f);
    ui.Layout();
    EXPECT_NEAR(rt->localPosition().y, 500.f, 1e-3f);
}

TEST(Layout, ParentResizeKeepsAnchoredPositions) {
    UiTestScene ui;
    ui.canvas->matchWidthOrHeight = 1.f; // the height sets the scale: a wider screen is wider in units
    GameObject& o = ui.Object("top-right", {100, 100}, {-20, -30}, nullptr, {1, 1});
    auto* rt = AsRect(&o.transform());
    ui.Layout();
    // The right edge is 20 units and the top edge 30 units inside the corner, so the lower-left
    // point is another 100 further in: 120 and 130.
    ExpectRect(rt->ScreenRect(), 1280 - 120, 720 - 130, 100, 100);
    // The height is unchanged, so the scale stays 1 and the root grows to 1920 units. The
    // rectangle follows the corner while its offset stays the same.
    ui.Resize(1920, 720);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-20, -30));
    ExpectRect(rt->ScreenRect(), 1920 - 120, 720 - 130, 100, 100);
    ui.Resize(1920, 1440); // scale 2
    // At scale 2 margin and size both double: 2 * 120 = 240 and 2 * 130 = 260.
    ExpectRect(rt->ScreenRect(), 1920 - 240, 1440 - 260, 200, 200);
}

TEST(Layout, SizeWithCurrentAnchorsKeepsTheAnchors) {
    UiTestScene ui;
    GameObject& o = ui.scene.CreateUIObject("content", &ui.root());
    auto* rt = AsRect(&o.transform());
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    // Both anchors are at the top, so their vertical span is 0 and the whole 900 must come from
    // sizeDelta.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 900);
    EXPECT_EQ(rt->anchorMin(), Vector2(0, 1));
    EXPECT_FLOAT_EQ(rt->size().y, 900.f);
    // Horizontally the anchors span the full root, so sizeDelta adds to 1280. No layout pass has
    // run, so size() has to be right without one.
    EXPECT_FLOAT_EQ(rt->size().x, 1280.f + rt->sizeDelta().x);
    // SetSize() takes the final size, not the delta. With the anchors still spanning 1280, the
    // width of 640 calls for a delta of -640.
    rt->SetSize({640, 100});
    EXPECT_EQ(rt->size(), Vector2(640, 100));
}

TEST(Layout, ReparentingKeepsTheWorldPlacementOrTheAnchoredPosition) {
    UiTestScene ui(2560, 1440);
    GameObject& a = ui.Object("a", {200, 200}, {-300, 0});
    GameObject& b = ui.Object("b", {400, 400}, {300, 0}, nullptr);
    // Moves b's pivot off its centre, so that a new parent's pivot has to be counted in when the
    // child's place is converted.
    AsRect(&b.transform())->SetPivot({0, 1});
    GameObject& item = ui.Object("item", {50, 50}, {10, 10}, &a.transform());
    ui.Layout();
    auto* rt = AsRect(&item.transform());
    const UiRect before = rt->ScreenRect();

    // With true, the item keeps its place on the screen and its anchored position has to change to
    // match.
    rt->SetParent(&b.transform(), true);
    ui.Layout();
    ExpectRect(rt->ScreenRect(), before.x, before.y, before.width, before.height);

    rt->SetParent(&a.transform(), false);
    // Puts the offset back to a known value, because the first move to b had altered it.
    rt->SetAnchoredPosition({10, 10});
    rt->SetParent(&b.transform(), false); // anchors now measure b: same offset from b's centre
    ui.Layout();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 10));
    const UiRect bRect = AsRect(&b.transform())->ScreenRect();
    // 10 units from b's centre are 20 pixels at scale 2.
    EXPECT_NEAR(rt->ScreenRect().center().x, bRect.center().x + 20, 1e-3f);
}

TEST(Layout, ChildrenCreatedUnderAnyPivotStartAtTheirAnchor) {
    UiTestScene ui;
    GameObject& hanging = ui.Object("hanging", {400, 300}, {0, 0}, nullptr, {0.5f, 1}); // pivot top
    GameObject& child = ui.scene.CreateUIObject("child", &hanging.transform());
    // The parent's local origin is its top edge, 150 units above its centre. A new child must
    // start with a zero offset from its anchor, not at that origin.
    EXPECT_EQ(AsRect(&child.transform())->anchoredPosition(), Vector2(0.f));
    ui.Layout();
    const UiRect parent = AsRect(&hanging.transform())->ScreenRect();
    EXPECT_NEAR(AsRect(&child.transform())->ScreenRect().center().y, parent.center().y, 1e-3f);
}

TEST(Layout, InstantiatedTemplateKeepsItsPlacement) {
    UiTestScene ui;
    GameObject& tmpl = ui.scene.CreateTemplate("Row", true);
    AsRect(&tmpl.transform())->Place({0, 1}, {0, 1}, {300, 60}, {20, -40});
    GameObject& copy = ui.scene.Instantiate(tmpl, &ui.root());
    ui.Layout();
    // The top edge is 40 below the screen's top, at 680, and the height of 60 puts the bottom at
    // 620.
    ExpectRect(AsRect(&copy.transform())->ScreenRect(), 20, 720 - 40 - 60, 300, 60);
}

TEST(Layout, InactivePanelsAreLaidOutToo) {
    UiTestScene ui;
    GameObject& hidden = ui.Object("hidden", {100, 100}, {0, 0}, nullptr, {1, 0});
    hidden.SetActive(false);
    ui.Resize(1600, 720);
    // Changed after the resize, so only the layout pass below can bring the root to 1600 units.
    // The hidden panel must be moved by that same pass, to be in place when it is shown.
    ui.canvas->matchWidthOrHeight = 1.f;
    ui.Layout();
    EXPECT_FLOAT_EQ(AsRect(&hidden.transform())->localPosition().x, 800.f); // right edge of 1600 units
}

TEST(Layout, ThePassPlacesEveryLevelAsLayingOutEachRectangleOnItsOwnWould) {
    // Four levels of stretched and corner-anchored rectangles with their pivots off centre: after
    // the pass, laying any rectangle out again by itself (which finds its parent's rectangle by
    // walking up) must leave it where the pass put it, before and after a resize.
    UiTestScene ui;
    std::vector<RectTransform*> nodes; // parents before their children
    Transform* parent = &ui.root();
    for (int level = 0; level < 4; ++level) {
        GameObject& o = ui.scene.CreateUIObject("level" + std::to_string(level), parent);
        auto* rt = AsRect(&o.transform());
        // The pivots run from 0.2 to 0.65 across, so that a pass which mixes up a parent's pivot
        // and its centre shows a difference.
        rt->SetPivot({0.2f + 0.15f * static_cast<float>(level), 0.7f});
        if (level % 2 == 0) {
            rt->SetAnchors({0.1f, 0.f}, {0.8f, 0.6f});
            rt->SetSizeDelta({-30.f, 12.f});
        } else {
            rt->SetAnchors({1.f, 1.f}, {1.f, 1.f});
            rt->SetSizeDelta({300.f - 50.f * static_cast<float>(level), 180.f});
        }
        rt->SetAnchoredPosition({7.f * static_cast<float>(level), -5.f});
        nodes.push_back(rt);
        parent = &o.transform();
    }
    for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1560, 720}, std::pair{720, 1280}}) {
        // Resizing lays the tree out as well, so the positions read below are the work of the
        // pass.
        ui.Resize(w, h);
        for (RectTransform* rt : nodes) {
            const Vector3 placed = rt->localPosition();
            rt->ApplyLayout();
            // Compared exactly, without a tolerance: both routes must come to the very same
            // floating point result.
            EXPECT_EQ(rt->localPosition(), placed) << rt->gameObject().name() << " at " << w << "x" << h;
        }
    }
}

TEST(Layout, ThePassLeavesNoRectangleBehindHoweverTheTreeChanged) {
    // The pass skips subtrees where nothing changed; after any mix of changes deep in the tree,
    // hidden or shown, under plain transforms, re-parented or copied in, every rectangle must
    // stand where laying the whole tree out again would put it.
    UiTestScene ui;
    // The template itself never goes into `nodes`; only its copies are changed, along with the
    // inner rectangle each brings.
    GameObject& copied = ui.scene.CreateTemplate("Copied", true);
    ui.scene.CreateUIObject("Inner", &copied.transform());
    AsRect(&copied.transform())->SetAnchors({0.f, 0.2f}, {0.5f, 1.f});

    std::vector<Transform*> nodes{&ui.root()};
    // The fixed seed repeats the sequence with a given standard library, but the distributions may
    // give other numbers with another one.
    std::mt19937 random(11);
    auto pick = [&]() -> Transform& {
        return *nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(random)];
    };
    auto unit = [&] { return std::uniform_real_distribution<float>(0.f, 1.f)(random); };
    // Tries up to 8 times for a rectangle other than the root. Null means only plain transforms or
    // the root came up, and the step then changes nothing.
    auto rect = [&]() -> RectTransform* {
        for (int tries = 0; tries < 8; ++tries)
            if (RectTransform* rt = AsRect(&pick()); rt && rt != &ui.root()) return rt;
        return nullptr;
    };
    for (int step = 0; step < 1500; ++step) {
        const int op = std::uniform_int_distribution<int>(0, 11)(random);
        // Until there are 6 nodes each step adds one, so that later changes have a tree to work
        // on.
        if (op == 0 || nodes.size() < 6) {
            // Plain transforms between rectangles pass an empty rectangle down.
            const bool plain = unit() < 0.15f;
            Transform& parent = pick();
            GameObject& o = plain ? ui.scene.CreateGameObject("plain", &parent)
                                  : ui.scene.CreateUIObject("rect", &parent);
            nodes.push_back(&o.transform());
        } else if (op == 1) {
            GameObject& o = ui.scene.Instantiate(copied, &pick());
            nodes.push_back(&o.transform());
            // The copy's child is listed too, so later steps can change something inside a copied
            // subtree.
            nodes.push_back(o.transform().GetChild(0));
        } else if (RectTransform* rt = rect()) {
            const Vector2 v{unit() * 300.f - 150.f, unit() * 300.f - 150.f};
            switch (op) {
            case 2:
                // The lower anchors stay within 0 to 0.5 and the upper ones within 0.5 to 1, so
                // the pair is never inverted.
                rt->SetAnchors({unit() * 0.5f, unit() * 0.5f}, {0.5f + unit() * 0.5f, 0.5f + unit() * 0.5f});
                break;
            case 3:
                rt->SetPivot({unit(), unit()});
                break;
            case 4:
                rt->SetSizeDelta(v);
                break;
            case 5:
                rt->SetAnchoredPosition(v);
                break;
            case 6:
                rt->SetLocalPosition({v.x, v.y, unit()});
                break;
            case 7:
                rt->Stretch(unit() * 20.f, unit() * 20.f, unit() * 20.f, unit() * 20.f);
                break;
            case 8:
                rt->gameObject().SetActive(!rt->gameObject().activeSelf());
                break;
            case 9: {
                Transform& to = pick();
                // A rectangle may not go under itself or its own descendants, as that would close
                // the tree into a loop.
                if (&to != rt && !to.IsChildOf(*rt)) rt->SetParent(&to, unit() < 0.5f);
                break;
            }
            case 10:
                // v.x lies between -150 and 150, which keeps the height between 50 and 350.
                rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, v.x + 200.f);
                break;
            default:
                ui.Resize(600 + static_cast<int>(unit() * 1200.f), 600 + static_cast<int>(unit() * 800.f));
            }
        }
        // Up to three changes pile up between passes, so changes that overlap in one branch are
        // tested as well as single ones.
        if (step % 3 == 0) {
            ui.Layout();
            // Stops at the first stale rectangle and names the step, since everything after it
            // would build on a wrong tree.
            ASSERT_TRUE(ui.scene.ui().LayoutIsCurrent()) << "after step " << step;
        }
    }
}

} // namespace
