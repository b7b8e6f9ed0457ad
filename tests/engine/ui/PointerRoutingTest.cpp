// Pointer routing without a GPU: which widget a pointer reaches, how canvas groups gate it,
// how each finger keeps its own targets, and what happens when handlers change the UI.
#include "tests/engine/ui/UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using uitest::UiTestScene;

namespace {

/// Writes every pointer event it receives to a shared journal as "name:event:pointer".
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler {
    POLY_COMPONENT(PointerRecorder)
public:
    // Not owned; Recorder() points it at the fixture's journal. While it is null no lines are
    // written, but drags are still summed.
    std::vector<std::string>* journal = nullptr;
    Vector2 dragged{0.f}; // sum of drag deltas

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnDrag(PointerEventData& e) override {
        dragged += e.delta;
        Note("drag", e);
    }

private:
    void Note(const char* what, const PointerEventData& e) {
        if (journal) journal->push_back(gameObject().name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
};

// All recorders of a test write to one journal, so the lines of different widgets stand in the
// order in which the events were delivered.
struct Routing : ::testing::Test {
    UiTestScene ui;
    std::vector<std::string> journal;

    PointerRecorder& Recorder(GameObject& o) {
        auto& r = o.AddComponent<PointerRecorder>();
        r.journal = &journal;
        return r;
    }
    // The counter is captured by reference and must outlive every event sent to the button. The
    // object needs its Image beforehand, since that becomes the target graphic.
    Button& MakeButton(GameObject& o, int& clicks) {
        auto& b = o.AddComponent<Button>();
        b.targetGraphic = o.GetComponent<Image>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    // Swapping leaves the journal empty, so each check sees only what happened since the previous
    // Take().
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(Routing, TopmostWidgetWins) {
    GameObject& back = ui.Panel("back", {400, 400});
    GameObject& front = ui.Panel("front", {100, 100}); // later sibling: on top
    Recorder(back);
    Recorder(front);
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(Take(), (Lines{"front:down:-1", "front:up:-1", "front:click:-1"}));
    // x = 790 lies past the front panel's 590 to 690 but within the back panel's 440 to 840.
    ui.Tap({640 + 150, 360}); // outside the front panel, inside the back one
    EXPECT_EQ(Take(), (Lines{"back:down:-1", "back:up:-1", "back:click:-1"}));
    ui.Tap({10, 10}); // nothing there
    EXPECT_TRUE(Take().empty());
}

TEST_F(Routing, HigherCanvasWinsWhateverItsCreationOrder) {
    GameObject& low = ui.Panel("low", {400, 400});
    Recorder(low);
    GameObject& overlayObject = ui.scene.CreateUIObject("Overlay");
    overlayObject.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& high = ui.Panel("high", {400, 400}, {0, 0}, &overlayObject.transform());
    Recorder(high);
    // 10 against the overlay's 5 lifts the older canvas above the newer one, so neither creation
    // order nor a remembered sorting can decide the hit.
    ui.canvas->sortingOrder = 10; // now the first canvas is on top after all
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(Take().front(), "low:down:-1");
    ui.canvas->sortingOrder = 0;
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(Take().front(), "high:down:-1");
}

TEST_F(Routing, EventsBubbleFromTheHitToTheFirstHandler) {
    int clicks = 0;
    GameObject& button = ui.Panel("button", {200, 80});
    MakeButton(button, clicks);
    GameObject& label = ui.Object("label", {200, 80}, {0, 0}, &button.transform());
    label.AddComponent<Text>().text = "Play"; // a raycast target without handlers
    GameObject& decoration = ui.Panel("decoration", {200, 80}, {0, 0}, &button.transform());
    decoration.GetComponent<Image>()->raycastTarget = false;
    ui.Layout();
    // The decoration is the later sibling and covers the label, but with raycastTarget off the hit
    // passes through it to the label.
    EXPECT_EQ(ui.scene.ui().Raycast({640, 360}), &label);
    // The label handles nothing itself, so the press climbs to its parent, the button, which
    // counts the click.
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, EveryHandlerOnTheTakingObjectHearsTheEvent) {
    // A stat button carries its Button and a press handler of the game's own.
    int clicks = 0;
    GameObject& stat = ui.Panel("stat", {80, 80});
    Button& b = MakeButton(stat, clicks);
    Recorder(stat);
    // A locked button must still take the event for its object. If delivery stopped at the first
    // handler, or skipped the whole object, the recorder would hear nothing.
    b.SetInteractable(false); // capped stat: the button ignores it, the press handler still hears it
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take(), (Lines{"stat:down:-1", "stat:up:-1", "stat:click:-1"}));
}

struct GroupCase {
    const char* what;
    float alpha;
    bool interactable, blocksRaycasts;
    // Expected results: whether the button counts a click, and whether the panel behind it
    // receives anything.
    bool clicked, backPressed;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.what;
}

class GroupGating : public Routing, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupGating, AlphaDoesNotGateInputButTheFlagsDo) {
    const GroupCase c = GetParam();
    GameObject& back = ui.Panel("back", {600, 600});
    Recorder(back);
    GameObject& panel = ui.Object("panel", {400, 400});
    auto& group = panel.AddComponent<CanvasGroup>();
    group.alpha = c.alpha;
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    int clicks = 0;
    Button& b = MakeButton(ui.Panel("button", {200, 100}, {0, 0}, &panel.transform()), clicks);
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, c.clicked ? 1 : 0);
    EXPECT_EQ(!Take().empty(), c.backPressed);
    // This follows the interactable flag alone. A button in a click-through group still reports
    // true, although no pointer can reach it.
    EXPECT_EQ(b.IsInteractable(), c.interactable);
}

// In every row a click needs both flags, and the back panel is reached exactly when blocksRaycasts
// is off. A locked group that still blocks swallows the tap: neither the button nor the panel
// behind reacts.
INSTANTIATE_TEST_SUITE_P(Groups, GroupGating,
                         ::testing::Values(GroupCase{"shown", 1.f, true, true, true, false},
                                           GroupCase{"faded out, still live", 0.f, true, true, true, false},
                                           GroupCase{"faded out and locked", 0.f, false, true, false, false},
                                           GroupCase{"locked but visible", 1.f, false, true, false, false},
                                           GroupCase{"click-through", 1.f, true, false, false, true},
                                           GroupCase{"faded click-through", 0.f, true, false, false, true}));

TEST_F(Routing, NestedGroupsChainUntilOneIgnoresItsParents) {
    GameObject& outer = ui.Object("outer", {400, 400});
    outer.AddComponent<CanvasGroup>().interactable = false;
    GameObject& inner = ui.Object("inner", {400, 400}, {0, 0}, &outer.transform());
    auto& innerGroup = inner.AddComponent<CanvasGroup>();
    int clicks = 0;
    Button& b = MakeButton(ui.Panel("button", {100, 100}, {0, 0}, &inner.transform()), clicks);
    ui.Layout();
    EXPECT_FALSE(b.IsInteractable());
    // Takes effect without a new layout pass, so the group chain must be followed at the time of
    // asking.
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(b.IsInteractable());
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, TwoFingersKeepTheirOwnTargets) {
    GameObject& left = ui.Panel("left", {400, 600}, {-400, 0});
    GameObject& right = ui.Panel("right", {400, 600}, {400, 0});
    PointerRecorder& l = Recorder(left);
    PointerRecorder& r = Recorder(right);
    ui.Layout();
    ui.Down(7, {240, 360});
    ui.Down(9, {1040, 360});
    ui.Move(7, {260, 370});
    ui.Move(9, {1000, 300});
    ui.Move(7, {700, 380}); // finger 7 crosses over the right panel: still the left one's
    ui.Up(9, {1000, 300});
    ui.Move(7, {720, 380});
    // At x = 720 the finger is outside the left panel's 40 to 440, so that panel hears the release
    // but gets no click.
    ui.Up(7, {720, 380});
    EXPECT_EQ(Take(), (Lines{"left:down:7", "right:down:9", "left:drag:7", "right:drag:9", "left:drag:7",
                             "right:up:9", "right:click:9", "left:drag:7", "left:up:7"}));
    // The moves of finger 7 add up: (20, 10) + (440, 10) + (20, 0) = (480, 20). Finger 9 moves
    // between them, so a shared last position would spoil both sums.
    EXPECT_EQ(l.dragged, Vector2(480, 20));
    EXPECT_EQ(r.dragged, Vector2(-40, -60));
    // No click for finger 7: it lifted over another widget.
}

TEST_F(Routing, MouseAndFingerAreSeparatePointers) {
    GameObject& a = ui.Panel("a", {200, 200}, {-300, 0});
    GameObject& b = ui.Panel("b", {200, 200}, {300, 0});
    Recorder(a);
    Recorder(b);
    ui.Layout();
    ui.Down(-1, {340, 360});
    ui.Down(0, {940, 360});
    // Lifting the mouse, pointer -1, must leave the press of finger 0 alone.
    ui.Up(-1, {340, 360});
    EXPECT_TRUE(ui.scene.ui().IsPointerDown(0));
    EXPECT_FALSE(ui.scene.ui().IsPointerDown(-1));
    ui.Up(0, {940, 360});
    EXPECT_EQ(Take(), (Lines{"a:down:-1", "b:down:0", "a:up:-1", "a:click:-1", "b:up:0", "b:click:0"}));
}

TEST_F(Routing, ClickNeedsThePointerStillOverTheWidget) {
    int clicks = 0;
    GameObject& button = ui.Panel("button", {200, 100});
    Button& b = MakeButton(button, clicks);
    ui.Layout();
    ui.Down(-1, {640, 360});
    EXPECT_TRUE(b.pressed());
    ui.Move(-1, {100, 100});
    ui.Up(-1, {100, 100}); // slid off: no click
    EXPECT_EQ(clicks, 0);
    // Releasing outside must clear the pressed state even though no click is sent.
    EXPECT_FALSE(b.pressed());
    ui.Down(-1, {640, 360});
    ui.Move(-1, {100, 100});
    ui.Move(-1, {650, 370}); // and back on again
    // (650, 370) is back inside the button's 540 to 740 by 310 to 410. Only the place of release
    // counts, not the detour.
    ui.Up(-1, {650, 370});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, HandlersMaySwitchWidgetsDuringDispatch) {
    GameObject& menu = ui.Object("menu", {1280, 720});
    GameObject& hud = ui.Object("hud", {1280, 720});
    hud.SetActive(false);
    int clicks = 0, hudClicks = 0;
    Button& play = MakeButton(ui.Panel("play", {200, 100}, {0, 0}, &menu.transform()), clicks);
    // Both buttons sit on the same spot. The handler hides the pressed widget and shows another
    // below the pointer while the click is still being delivered.
    play.onClick.AddListener([&] {
        menu.SetActive(false);
        hud.SetActive(true);
    });
    MakeButton(ui.Panel("hudButton", {200, 100}, {0, 0}, &hud.transform()), hudClicks);
    ui.Layout();
    ui.Tap({640, 360});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hudClicks, 0); // the click that switched the screens does not land on the new one
    EXPECT_TRUE(hud.activeInHierarchy());
    // The test asks for no layout pass between the taps, so the hud must have been placed while it
    // was still inactive.
    ui.Tap({640, 360});
    EXPECT_EQ(hudClicks, 1);
}

TEST_F(Routing, APressedWidgetThatGoesAwayIsForgotten) {
    GameObject& panel = ui.Panel("panel", {200, 200});
    Recorder(panel);
    ui.Layout();
    ui.Down(3, {640, 360});
    // The widget goes inactive while finger 3 holds it, so its target must be dropped: neither the
    // drag, the release nor a click may reach it.
    panel.SetActive(false);
    ui.Move(3, {650, 360});
    ui.Up(3, {650, 360});
    EXPECT_EQ(Take(), (Lines{"panel:down:3"}));

    ui.Layout();
    panel.SetActive(true);
    // The panel is back and must accept a new press; the forgotten one leaves nothing behind.
    ui.Down(4, {640, 360});
    ui.scene.Destroy(panel);
    // After this the object no longer exists. A target still remembered for finger 4 would point
    // at a dead widget when the finger moves.
    ui.scene.EndFrame(); // gone for good before the finger lifts
    ui.Move(4, {600, 360});
    ui.Up(4, {600, 360});
    EXPECT_EQ(Take(), (Lines{"panel:down:4"}));
}

TEST_F(Routing, DragOnAScrollViewCancelsTheButtonUnderTheFinger) {
    GameObject& view = ui.Panel("view", {400, 300});
    // The content is 900 tall in a view of 300, which leaves 600 units to scroll. It hangs from
    // the top, so the item 100 below its upper edge is visible.
    GameObject& content = ui.Object("content", {400, 900}, {0, 0}, &view.transform(), {0.5f, 1});
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = AsRect(&content.transform());
    int clicks = 0;
    Button& item =
        MakeButton(ui.Panel("item", {300, 100}, {0, -100}, &content.transform(), {0.5f, 1}), clicks);
    ui.Frame();
    const Vector2 p = UiTestScene::Centre(item.gameObject());

    ui.Down(-1, p); // a jitter below the threshold still clicks
    ui.Move(-1, p + Vector2(0, 4));
    ui.Up(-1, p + Vector2(0, 4));
    EXPECT_EQ(clicks, 1);

    const float before = AsRect(&content.transform())->anchoredPosition().y;
    // Measured again, because the first gesture may have shifted the content a little.
    const Vector2 q = UiTestScene::Centre(item.gameObject());
    ui.Down(-1, q);
    EXPECT_TRUE(item.pressed());
    // A move of 40 pixels is past the drag threshold, so the gesture passes from the button to the
    // scroll view.
    ui.Move(-1, q + Vector2(0, 40));
    EXPECT_FALSE(item.pressed()); // let go once it became a scroll
    ui.Up(-1, q + Vector2(0, 40));
    EXPECT_EQ(clicks, 1);
    // At scale 1 the content follows the finger by the full 40 units, so the distance used up by
    // the threshold is not lost.
    EXPECT_NEAR(AsRect(&content.transform())->anchoredPosition().y, before + 40.f, 1e-3f);
}

TEST_F(Routing, ALostPointerUpIsMadeGoodOnTheNextDown) {
    GameObject& panel = ui.Panel("panel", {200, 200});
    Recorder(panel);
    ui.Layout();
    ui.Down(1, {640, 360});
    // The finger is still recorded as down. The old press must be finished first, with an up and,
    // as the pointer is still over the panel, a click; only then does the new press begin.
    ui.Down(1, {640, 360});
    ui.Up(1, {640, 360});
    ui.Up(1, {640, 360}); // a second up for the same finger is ignored
    EXPECT_EQ(Take(), (Lines{"panel:down:1", "panel:up:1", "panel:click:1", "panel:down:1", "panel:up:1",
                             "panel:click:1"}));
}

} // namespace
