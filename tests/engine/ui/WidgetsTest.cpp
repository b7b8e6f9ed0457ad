// Buttons, toggles and sliders: their values, notifications, tints and template copies.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

using namespace engine;
using uitest::UiTestScene;

namespace {

// GoogleTest builds a new fixture for each test, so no widget or pointer state carries over. At
// the default 1280 x 720 one canvas unit is one pixel, and a widget placed without an offset is
// centred on (640, 360), which is where the tests press.
struct Widgets : ::testing::Test {
    UiTestScene ui;
};

TEST_F(Widgets, ButtonTintFollowsItsState) {
    GameObject& o = ui.Panel("button", {200, 100});
    auto& b = o.AddComponent<Button>();
    Image& img = *o.GetComponent<Image>();
    b.targetGraphic = &img;
    img.color = {0.2f, 0.4f, 0.6f, 1.f};
    // The tint is read only after a frame has run following each change of state.
    ui.Frame();
    EXPECT_EQ(img.tint(), b.normalColor);
    ui.Down(-1, {640, 360});
    ui.Frame();
    EXPECT_EQ(img.tint(), b.pressedColor);
    ui.Up(-1, {640, 360});
    ui.Frame();
    EXPECT_EQ(img.tint(), b.normalColor);
    o.AddComponent<CanvasGroup>().interactable = false; // a group above (or on) the button
    ui.Frame();
    EXPECT_EQ(img.tint(), b.disabledColor);
    EXPECT_EQ(img.color, Color(0.2f, 0.4f, 0.6f, 1.f)); // the authored colour is left alone
    const Color drawn = img.drawColor();
    // The authored alpha is 1, so the drawn alpha must equal that of the disabled tint.
    EXPECT_FLOAT_EQ(drawn.a, b.disabledColor.a);
}

TEST_F(Widgets, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject& o = ui.Panel("toggle", {60, 60});
    auto& t = o.AddComponent<Toggle>();
    GameObject& check = ui.Panel("check", {40, 40}, {0, 0}, &o.transform());
    // The mark lies on top of the toggle's centre, exactly where the taps land, so it must not
    // take the pointer itself.
    check.GetComponent<Image>()->raycastTarget = false;
    t.graphic = check.GetComponent<Image>();
    std::vector<bool> heard;
    t.onValueChanged.AddListener([&](bool v) { heard.push_back(v); });
    ui.Frame();
    ASSERT_TRUE(t.isOn());
    EXPECT_FLOAT_EQ(t.graphic->stateAlpha(), 1.f);
    ui.Tap({640, 360});
    EXPECT_FALSE(t.isOn());
    // The mark is hidden through its state alpha, which changes at once: no frame runs between the
    // tap and this check.
    EXPECT_FLOAT_EQ(t.graphic->stateAlpha(), 0.f);
    t.SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(t.graphic->stateAlpha(), 1.f);
    t.SetIsOn(true); // unchanged: no notification
    t.SetIsOn(false);
    // The two entries come from the first tap and from SetIsOn(false). The silent setter and the
    // unchanged SetIsOn(true) add nothing.
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    t.SetInteractable(false);
    // The toggle is off at this point, so a tap that got through would turn it on.
    ui.Tap({640, 360});
    EXPECT_FALSE(t.isOn());
}

TEST_F(Widgets, ToggleGroupKeepsExactlyOneTabOn) {
    GameObject& strip = ui.Object("tabs", {600, 100});
    auto& group = strip.AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x = 440, 640 and 840; with a width of 180 the tabs do not overlap, so
        // each tap hits a single tab.
        GameObject& o =
            ui.Panel("tab" + std::to_string(i), {180, 80}, {-200.f + 200.f * i, 0}, &strip.transform());
        auto& t = o.AddComponent<Toggle>();
        // A new toggle starts on, so the state is set before joining the group, which then sees
        // only the first tab on. Doing it silently and before the listener is added keeps `heard`
        // empty.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        // `i` is captured by value because the listener runs after the loop has ended.
        t.onValueChanged.AddListener(
            [&heard, i](bool v) { heard.push_back(std::to_string(i) + (v ? "on" : "off")); });
        tabs.push_back(&t);
    }
    ui.Frame();
    ui.Tap({640 + 200, 360}); // the third tab
    // The order matters: the old tab reports off before the new one reports on.
    EXPECT_EQ(heard, (std::vector<std::string>{"0off", "2on"}));
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[2]->isOn());
    heard.clear();
    ui.Tap({640 + 200, 360}); // the chosen tab cannot be switched off by clicking it again
    EXPECT_TRUE(tabs[2]->isOn());
    EXPECT_TRUE(heard.empty());
    group.allowSwitchOff = true;
    ui.Tap({640 + 200, 360});
    EXPECT_FALSE(group.AnyTogglesOn());
}

// `input` goes through SetValue, and `expected` is what value() must then return for the given
// range and rounding.
struct SliderCase {
    const char* what;
    float min, max;
    bool whole;
    float input, expected;
};
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.what;
}

// Widgets already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SliderValue : public Widgets, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, IsClampedAndRounded) {
    const SliderCase c = GetParam();
    GameObject& o = ui.Panel("slider", {400, 40});
    auto& s = o.AddComponent<Slider>();
    s.wholeNumbers = c.whole;
    // With the maximum set first, raising the minimum to 5 cannot put it above the maximum,
    // whatever range the slider started with. Rounding and range are both in place before the
    // value arrives.
    s.SetMaxValue(c.max);
    s.SetMinValue(c.min);
    s.SetValue(c.input);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// 2.5 becomes 3, so halves go up and not to the nearest even number. A range of 3 to 3 pins 9 to
// 3. NaN falls back to the minimum, a case ordinary comparisons would miss because they are all
// false for NaN.
INSTANTIATE_TEST_SUITE_P(
    Values, SliderValue,
    ::testing::Values(SliderCase{"inside", 0, 10, false, 2.5f, 2.5f},
                      SliderCase{"above", 0, 10, false, 12, 10}, SliderCase{"below", 5, 10, false, -3, 5},
                      SliderCase{"rounded", 0, 7, true, 2.5f, 3},
                      SliderCase{"rounded down", 0, 7, true, 4.4f, 4},
                      SliderCase{"empty range", 3, 3, false, 9, 3},
                      SliderCase{"not a number", 0, 10, false, std::numeric_limits<float>::quiet_NaN(), 0}));

// Only two calls are heard: the first SetValue(85), and SetMaxValue(30), which pulls the silently
// set 40 down to 30. Repeating 85 changes nothing. The value then sits at the maximum, hence a
// normalized value of 1.
TEST_F(Widgets, SliderNotifiesOnlyWhenAsked) {
    GameObject& o = ui.Panel("slider", {400, 40});
    auto& s = o.AddComponent<Slider>();
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s.SetMaxValue(120);
    s.SetValue(85);
    s.SetValue(85);
    s.SetValueWithoutNotify(40);
    s.SetMaxValue(30); // the value follows the shrinking range, and says so
    EXPECT_EQ(heard, (std::vector<float>{85, 30}));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.f);
}

TEST_F(Widgets, SliderFillAndDragFollowTheValue) {
    GameObject& o = ui.Panel("slider", {400, 40});
    auto& s = o.AddComponent<Slider>();
    GameObject& area = ui.Object("fill area", {0, 0}, {0, 0}, &o.transform());
    // The area takes the slider's full 400 units, and the fill has no size of its own, so the
    // fill's width has to come from the value.
    AsRect(&area.transform())->Stretch();
    GameObject& fill = ui.Panel("fill", {0, 0}, {0, 0}, &area.transform());
    s.fillRect = AsRect(&fill.transform());
    s.fillRect->SetSizeDelta(Vector2(0.f));
    s.SetMaxValue(8);
    s.wholeNumbers = true;
    s.SetValue(2);
    ui.Frame();
    // A value of 2 out of 8 fills a quarter of 400 pixels, starting at the slider's left edge, 640
    // - 200 = 440.
    EXPECT_NEAR(s.fillRect->ScreenRect().width, 100.f, 1e-3f);
    EXPECT_NEAR(s.fillRect->ScreenRect().x, 440.f, 1e-3f);

    // 300 of 400 pixels along gives 0.75 * 8 = 6, and the press alone sets it, before any move.
    ui.Down(-1, {440 + 300, 360}); // press at three quarters, drag to the far end
    EXPECT_FLOAT_EQ(s.value(), 6.f);
    // x = 900 is 60 pixels past the right edge at 840; the drag still counts and clamps to the
    // maximum.
    ui.Move(-1, {900, 380});
    EXPECT_FLOAT_EQ(s.value(), 8.f);
    ui.Up(-1, {900, 380});
    ui.Frame();
    EXPECT_NEAR(s.fillRect->ScreenRect().width, 400.f, 1e-3f);

    s.SetInteractable(false);
    // Near the left end, where a working slider would round 10 / 400 * 8 = 0.2 to 0, so an
    // unchanged 8 shows the input was ignored.
    ui.Down(-1, {450, 360});
    ui.Move(-1, {460, 360});
    ui.Up(-1, {460, 360});
    EXPECT_FLOAT_EQ(s.value(), 8.f);
}

// The references cover three directions within the template: a component on the same object, a
// child, and from a grandchild back up to the root. In the copy each must lead to the copy's
// matching part, or using the copy would alter the template.
TEST_F(Widgets, TemplateCopiesPointAtTheirOwnParts) {
    GameObject& tmpl = ui.scene.CreateTemplate("Row", true);
    tmpl.AddComponent<Image>();
    auto& button = tmpl.AddComponent<Button>();
    button.targetGraphic = tmpl.GetComponent<Image>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    GameObject& bar = ui.scene.CreateUIObject("Bar", &tmpl.transform());
    GameObject& fill = ui.scene.CreateUIObject("Fill", &bar.transform());
    auto& slider = bar.AddComponent<Slider>();
    slider.fillRect = AsRect(&fill.transform());
    auto& toggle = fill.AddComponent<Toggle>();
    toggle.graphic = tmpl.GetComponent<Image>();

    GameObject& copy = ui.scene.Instantiate(tmpl, &ui.root());
    auto* b = copy.GetComponent<Button>();
    EXPECT_EQ(b->targetGraphic, copy.GetComponent<Image>());
    EXPECT_EQ(b->onClick.listenerCount(), 0u); // listeners added in code stay with the original
    Transform* copyBar = copy.transform().Find("Bar");
    // The pointer is dereferenced next, so a missing child must end the test here.
    ASSERT_NE(copyBar, nullptr);
    EXPECT_EQ(copyBar->gameObject().GetComponent<Slider>()->fillRect,
              AsRect(copy.transform().Find("Bar/Fill")));
    EXPECT_EQ(copy.transform().Find("Bar/Fill")->gameObject().GetComponent<Toggle>()->graphic,
              copy.GetComponent<Image>());
}

TEST(UiEvent, ListenersMayChangeTheListWhileItRuns) {
    Event<int> e;
    std::vector<int> heard;
    e.AddListener([&](int v) {
        heard.push_back(v);
        e.AddListener([&](int w) { heard.push_back(100 + w); }); // joins from the next call
    });
    e.Invoke(1);
    // A listener added during the call must wait for the next one; had it run at once, 101 would
    // follow the 1.
    EXPECT_EQ(heard, (std::vector<int>{1}));
    EXPECT_EQ(e.listenerCount(), 2u);
    // Clears both earlier listeners, so that the second half hears only the one-shot.
    e.RemoveAllListeners();
    e.AddListener([&](int v) {
        heard.push_back(v);
        // The running listener removes itself, and the call must still finish. Invoke(3) then
        // finds an empty list, so 3 is not heard.
        e.RemoveAllListeners(); // a one-shot listener
    });
    e.Invoke(2);
    e.Invoke(3);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

} // namespace
