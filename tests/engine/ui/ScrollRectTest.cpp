// The shop's scroll view: dragging and the wheel move the content within bounds, the viewport
// clips drawing and hits, and a released drag coasts to a stop.
#include "engine/ui/ScrollRect.h"

#include "tests/engine/ui/UiTestScene.h"

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawList.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;
using uitest::UiTestScene;

namespace {

struct ScrollView : ::testing::Test {
    // Scale 2: every canvas unit is two pixels, so unit mistakes show.
    UiTestScene ui{2560, 1440};
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<GameObject*> rows;

    void SetUp() override {
        Input::State() = InputState{};
        view = &ui.Panel("view", {300, 200}); // 600 x 400 pixels at (980, 520)
        GameObject& c = ui.Object("content", {300, 800}, {0, 0}, &view->transform(), {0.5f, 1});
        content = AsRect(&c.transform());
        for (int i = 0; i < 8; ++i)
            rows.push_back(&ui.Panel("row" + std::to_string(i), {280, 90}, {0, -5.f - 100.f * i},
                                     &c.transform(), {0.5f, 1}));
        scroll = &view->AddComponent<ScrollRect>();
        scroll->content = content;
        ui.Frame();
    }
    void TearDown() override { Input::State() = InputState{}; }

    float top() const { return content->ScreenRect().yMax(); }
    void Drag(Vector2 from, Vector2 by, int steps = 4) {
        ui.Down(0, from);
        for (int i = 1; i <= steps; ++i) {
            ui.Move(0, from + by * (static_cast<float>(i) / steps));
            ui.Frame();
        }
        ui.Up(0, from + by);
    }
};

TEST_F(ScrollView, StartsAtTheTopAndDragsWithinBounds) {
    EXPECT_FLOAT_EQ(top(), 920.f); // view top: 520 + 400
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1.f);
    scroll->inertia = false;
    Drag({1280, 600}, {0, 300}); // 300 pixels = 150 units up
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 150.f);
    EXPECT_FLOAT_EQ(top(), 1220.f);
    Drag({1280, 600}, {0, 2000}); // far past the end: the bottom meets the view's bottom
    EXPECT_FLOAT_EQ(content->ScreenRect().y, 520.f);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.f);
    Drag({1280, 600}, {0, -5000});
    EXPECT_FLOAT_EQ(top(), 920.f);
    Drag({1280, 600}, {300, 0}); // vertical only
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);
}

TEST_F(ScrollView, NormalizedPositionRoundTrips) {
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.25f, 1e-4f);
    // 600 units hidden below a 200-unit view; a quarter from the bottom is 450 units scrolled.
    EXPECT_NEAR(content->anchoredPosition().y, 450.f, 1e-3f);
}

TEST_F(ScrollView, WheelScrollsOnlyWhileThePointerIsOverIt) {
    InputState& in = Input::State();
    in.mousePresent = true;
    in.mousePosition = {100, 100}; // elsewhere
    in.mouseScroll = -1.f;         // one notch towards the user: content moves up
    ui.Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);
    in.mousePosition = {1280, 720};
    in.mouseScroll = -1.f;
    ui.Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, scroll->scrollSensitivity);
    in.mouseScroll = 3.f;
    ui.Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f); // clamped at the top
}

TEST_F(ScrollView, AReleasedDragCoastsAndStops) {
    ui.Down(0, {1280, 600});
    for (int i = 1; i <= 3; ++i) {
        ui.Move(0, {1280, 600.f + 20.f * i});
        ui.Frame();
    }
    ui.Up(0, {1280, 660});
    const float released = content->anchoredPosition().y;
    ui.Frame();
    EXPECT_GT(content->anchoredPosition().y, released);
    for (int i = 0; i < 600; ++i)
        ui.Frame();
    const float rest = content->anchoredPosition().y;
    EXPECT_EQ(scroll->velocity(), Vector2(0.f));
    ui.Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, rest);
}

TEST_F(ScrollView, ShortContentRestsAtTheTop) {
    content->SetSizeDelta({300, 120});
    content->SetAnchoredPosition({0, -40});
    ui.Frame();
    EXPECT_FLOAT_EQ(top(), 920.f);
    Drag({1280, 600}, {0, 200});
    EXPECT_FLOAT_EQ(top(), 920.f);
}

TEST_F(ScrollView, ViewportClipsHitsAndDrawing) {
    // Row 2 spans units -205 .. -295 from the content's top: below the 200-unit view.
    const Vector2 hidden = UiTestScene::Centre(*rows[2]);
    EXPECT_LT(hidden.y, 520.f);
    EXPECT_EQ(ui.scene.ui().Raycast(hidden), nullptr);
    EXPECT_EQ(ui.scene.ui().Raycast(UiTestScene::Centre(*rows[0])), rows[0]);

    UiDrawList list;
    BuildUiDrawList(ui.scene, list);
    const auto& cmds = list.commands;
    ASSERT_GE(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, UiDrawCommand::Kind::Rect); // the view's own image
    EXPECT_EQ(cmds[1].kind, UiDrawCommand::Kind::PushClip);
    EXPECT_FLOAT_EQ(cmds[1].rect.y, 520.f);
    EXPECT_FLOAT_EQ(cmds[1].rect.height, 400.f);
    EXPECT_EQ(cmds.back().kind, UiDrawCommand::Kind::PopClip);
    // Rows wholly outside the view are left out; the two that show (one partly) are drawn.
    EXPECT_EQ(std::count_if(cmds.begin(), cmds.end(),
                            [](const UiDrawCommand& c) { return c.kind == UiDrawCommand::Kind::Rect; }),
              1 + 2);
}

TEST_F(ScrollView, ContentCanBeSwappedForAnotherSection) {
    GameObject& other = ui.Object("other", {300, 400}, {0, -50}, &view->transform(), {0.5f, 1});
    content->gameObject().SetActive(false);
    scroll->content = AsRect(&other.transform());
    ui.Frame();
    EXPECT_FLOAT_EQ(AsRect(&other.transform())->ScreenRect().yMax(), 920.f);
}

} // namespace
