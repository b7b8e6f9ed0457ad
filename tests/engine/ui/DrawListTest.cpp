// What the UI asks the renderer to draw: order, colours with group alphas, sizes in pixels,
// and which graphics are live.
#include "engine/ui/UiDrawList.h"

#include "tests/engine/ui/UiTestScene.h"

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using uitest::UiTestScene;

namespace {

// Builds small UI scenes, turns them into a draw list and compares the commands' order, colour,
// rectangle and sizes with expected figures. Widgets made through Tagged() carry a chosen red
// value, so Reds() can read the paint order back as a plain list of numbers. At canvas scale 2 a
// widget's units cover two pixels each, which is why the expected pixel figures are double the
// ones handed to the widgets. The one list is refilled by each build, and a test that changes the
// scene has to build again before it looks at the commands.
struct DrawList : ::testing::Test {
    UiTestScene ui{2560, 1440}; // canvas scale 2
    UiDrawList list;

    std::vector<float> Reds() {
        // Rebuilds on every call, so the result reflects the scene as it is now and not as it was
        // at the last layout.
        BuildUiDrawList(ui.scene, list);
        std::vector<float> out;
        for (const UiDrawCommand& c : list.commands)
            if (c.kind == UiDrawCommand::Kind::Rect) out.push_back(c.color.r);
        return out;
    }
    Image& Tagged(const std::string& name, float red, Transform* parent = nullptr) {
        Image& img = *ui.Panel(name, {100, 100}, {0, 0}, parent).GetComponent<Image>();
        img.color = {red, 0, 0, 1};
        return img;
    }
};

TEST_F(DrawList, CanvasesBySortingOrderThenHierarchyDepthFirst) {
    Image& a = Tagged("a", 0.1f);
    Tagged("a.child", 0.2f, &a.transform());
    Tagged("b", 0.3f);
    GameObject& topObject = ui.scene.CreateUIObject("top");
    // "top" is created before "mid" but has the higher sortingOrder, so creation order alone would
    // put 0.9 ahead of 0.5 and fail.
    topObject.AddComponent<Canvas>().sortingOrder = 3;
    Tagged("top.item", 0.9f, &topObject.transform());
    GameObject& midObject = ui.scene.CreateUIObject("mid");
    midObject.AddComponent<Canvas>().sortingOrder = 1;
    Tagged("mid.item", 0.5f, &midObject.transform());
    ui.Layout();
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.5f, 0.9f}));
    // Moving "a" behind "b" has to take its child along: 0.1, 0.2, 0.3 becomes 0.3, 0.1, 0.2. No
    // layout pass follows, so the order must come from the hierarchy at build time.
    AsRect(&a.transform())->SetAsLastSibling();
    EXPECT_EQ(Reds(), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.5f, 0.9f}));
}

TEST_F(DrawList, GroupAlphasMultiplyAndTransparentGraphicsAreSkipped) {
    GameObject& outer = ui.Object("outer", {400, 400});
    auto& og = outer.AddComponent<CanvasGroup>();
    og.alpha = 0.5f;
    GameObject& inner = ui.Object("inner", {400, 400}, {0, 0}, &outer.transform());
    auto& ig = inner.AddComponent<CanvasGroup>();
    ig.alpha = 0.5f;
    Image& img = Tagged("img", 1.f, &inner.transform());
    img.color.a = 0.8f;
    ui.Layout();
    BuildUiDrawList(ui.scene, list);
    // Only the image draws anything, the two group objects have no graphic. The assert guards the
    // indexing of commands[0] below.
    ASSERT_EQ(list.commands.size(), 1u);
    // 0.8 of the image times 0.5 of each group: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.2f);
    // The chain now stops at the inner group, leaving 0.8 * 0.5 = 0.4.
    ig.ignoreParentGroups = true;
    BuildUiDrawList(ui.scene, list);
    EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.4f);
    og.alpha = 0.f;
    BuildUiDrawList(ui.scene, list); // the inner group no longer listens to the outer one
    EXPECT_EQ(list.commands.size(), 1u);
    // With the outer group back in the chain the product is 0, and the graphic must give no
    // command at all instead of an invisible one.
    ig.ignoreParentGroups = false;
    BuildUiDrawList(ui.scene, list);
    EXPECT_TRUE(list.commands.empty());
}

TEST_F(DrawList, SizesAreInPixels) {
    GameObject& o = ui.Object("label", {200, 50}, {100, 0});
    auto& t = o.AddComponent<Text>();
    t.text = "Level: 3";
    t.fontSize = 20;
    t.bold = true;
    t.alignment = TextAnchor::UpperLeft;
    GameObject& p = ui.Panel("rounded", {100, 40});
    p.GetComponent<Image>()->cornerRadius = 8;
    ui.Layout();
    BuildUiDrawList(ui.scene, list);
    ASSERT_EQ(list.commands.size(), 2u);
    const UiDrawCommand& text = list.commands[0];
    EXPECT_EQ(text.kind, UiDrawCommand::Kind::Text);
    EXPECT_FLOAT_EQ(text.fontSize, 40.f);
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.alignment, TextAnchor::UpperLeft);
    // Centre of the screen, plus the offset of 100 units as 200 pixels, minus half the 400 pixel
    // width.
    EXPECT_FLOAT_EQ(text.rect.x, 1280.f + 200.f - 200.f);
    EXPECT_FLOAT_EQ(text.rect.width, 400.f);
    EXPECT_FLOAT_EQ(list.commands[1].cornerRadius, 16.f);
}

TEST_F(DrawList, OnlyLiveGraphicsAreDrawn) {
    Image& shown = Tagged("shown", 0.1f);
    Image& disabled = Tagged("disabled", 0.2f);
    Image& hidden = Tagged("hidden", 0.3f);
    GameObject& empty = ui.Object("empty label", {100, 40});
    empty.AddComponent<Text>(); // nothing to write
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    ui.Layout();
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f}));
    // The two live graphics are "shown" and the empty label. The label stays registered although
    // it yields no command, while the disabled and the hidden image both leave the list.
    EXPECT_EQ(ui.scene.ui().graphics().size(), 2u);
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.3f}));
    (void)shown;
}

TEST_F(DrawList, RegistrationSurvivesManyWidgetsSwitchingOnAndOff) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i)
        objects.push_back(&ui.Panel("w" + std::to_string(i), {10, 10}));
    // A fixed seed makes the same widgets flip on every run, so a failure can be repeated.
    RandomGenerator rng(7);
    for (int step = 0; step < 500; ++step) {
        GameObject* o = objects[static_cast<std::size_t>(rng.Range(0, 50))];
        o->SetActive(!o->activeSelf());
    }
    const auto& graphics = ui.scene.ui().graphics();
    const auto live =
        std::count_if(objects.begin(), objects.end(), [](GameObject* o) { return o->activeSelf(); });
    ASSERT_EQ(static_cast<long>(graphics.size()), live);
    // Equal counts could hide one widget wrongly listed in place of another, so each image's own
    // flag is compared too.
    for (GameObject* o : objects)
        EXPECT_EQ(o->GetComponent<Image>()->registered(), o->activeSelf());
    BuildUiDrawList(ui.scene, list);
    EXPECT_EQ(static_cast<long>(list.commands.size()), live);
}

TEST_F(DrawList, StorageIsReused) {
    for (int i = 0; i < 20; ++i)
        Tagged("w" + std::to_string(i), 0.5f);
    ui.Layout();
    BuildUiDrawList(ui.scene, list);
    // The first build has grown the storage for 20 commands. The same address and capacity after
    // five more builds show that refilling does not allocate a new block.
    const auto* data = list.commands.data();
    const auto capacity = list.commands.capacity();
    for (int i = 0; i < 5; ++i)
        BuildUiDrawList(ui.scene, list);
    EXPECT_EQ(list.commands.data(), data);
    EXPECT_EQ(list.commands.capacity(), capacity);
}

TEST_F(DrawList, ChangesMadeDuringTheFrameAreDrawnWhereTheyBelong) {
    GameObject& panel = ui.Object("panel", {200, 200});
    Image& corner = *ui.Panel("corner", {20, 20}, {0, 0}, &panel.transform(), {1, 1}).GetComponent<Image>();
    ui.Layout();
    AsRect(&panel.transform())->SetSizeDelta({400, 200}); // game code resizes after the layout pass
    BuildUiDrawList(ui.scene, list);
    ASSERT_EQ(list.commands.size(), 1u);
    // The corner hangs on the panel's right edge, half of 400 units or 400 pixels from the centre.
    // A rectangle left over from the layout pass would end at 1280 + 200.
    EXPECT_FLOAT_EQ(list.commands[0].rect.xMax(), 1280.f + 400.f);
    (void)corner;
}

} // namespace
