// The tutorial: the stored tab, the class tree browser's slots and moves, and the controls
// page's choice of device.

#include "game/meta/TutorialScreen.h"
#include "game/core/BaseUpgrade.h"
#include "game/match/GameController.h"
#include "game/meta/ControlsPage.h"
#include "game/persistence/Prefs_Settings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include "tests/support/PressUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tutorialtest {
namespace {

using namespace polytank;
using engine::GameObject;
using testsupport::Click;
using testsupport::Press;

// A small class tree and a tutorial screen are built in a scene, then driven by presses on tabs,
// slots and the back buttons. The tests read the result from the shown tab, the slot texts and the
// class held by the GameController. Load can be called again in the middle of a test: it replaces
// the scene but keeps the store, which is how a restart is played out. The controls page test
// stands apart and uses only the global input state. A slot is 200 wide, so with the gap of 100
// neighbouring slots are 300 apart.
constexpr float kSlotWidth = 200.f;

// The tutorial and rules pointers belong to the current scene and are replaced by Load. References
// taken from the screen before a Load must be fetched again afterwards.
struct Tutorial : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    TutorialScreen* tutorial = nullptr;
    GameController* rules = nullptr;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        // The store has to be installed before Load, because the screen picks its first tab from
        // the stored setting.
        engine::PlayerPrefs::Use(store.get());
        Load();
    }
    void TearDown() override {
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }

    GameObject& ClassSlot(const char* name) {
        GameObject& o = scene->CreateUIObject(name);
        // The offset of -40 is deliberately not 0, so a test can tell that spreading the slots
        // sideways leaves their height alone.
        engine::AsRect(&o.transform())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {kSlotWidth, 120.f}, {0.f, -40.f});
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>();
        scene->CreateUIObject("Title", &o.transform()).AddComponent<engine::Text>();
        scene->CreateUIObject("Role", &o.transform()).AddComponent<engine::Text>();
        return o;
    }
    // The canvas group comes back through the reference parameter, so one call fills both the
    // toggle and the group field of the screen.
    engine::Toggle& Tab(const char* name, engine::CanvasGroup*& group) {
        GameObject& o = scene->CreateUIObject(name);
        group = &o.AddComponent<engine::CanvasGroup>();
        auto& t = o.AddComponent<engine::Toggle>();
        // The toggle is switched off without notifying, so no change handler runs while the scene
        // is still being put together.
        t.SetIsOnWithoutNotify(false);
        return t;
    }

    /// A scene with a small tree: Root -> A, B, C; A -> A1; B and C have no children.
    void Load() {
        // The old scene is destroyed before the new one is constructed. Assigning alone would
        // build the second while the first was still alive.
        scene.reset();
        scene = std::make_unique<engine::Scene>("MainScene", 1);
        scene->BeginBuild();
        GameObject& rulesObject = scene->CreateGameObject("GameController");
        rulesObject.SetTag("GameController");
        rules = &rulesObject.AddComponent<GameController>();
        auto add = [&](const char* name, const char* parent) {
            BaseUpgrade c;
            c.name = name;
            c.parent = parent;
            c.title = std::string("The ") + name;
            c.role = std::string("role of ") + name;
            rules->baseUpgrades.push_back(c);
        };
        // Children take the slots in the order they are added here, so A, B and C land in slots 0,
        // 1 and 2. The tests press slots by these indices.
        add("Root", "");
        add("A", "Root");
        add("B", "Root");
        add("C", "Root");
        add("A1", "A");
        tutorial = &scene->CreateGameObject("Tutorial").AddComponent<TutorialScreen>();
        tutorial->gameController = rules;
        Tutorial_Gui& g = tutorial->tutorial_Gui;
        g.thisPanel = &scene->CreateUIObject("Tutorial_Gui");
        g.controlPanel = &scene->CreateUIObject("Controls");
        g.upgradesPanel = &scene->CreateUIObject("Upgrades");
        g.buffsPanel = &scene->CreateUIObject("Buffs");
        g.controls_Toggle = &Tab("ControlsTab", g.controlToggleCanvasGroup);
        g.upgrades_Toggle = &Tab("UpgradesTab", g.upgradesToggleCanvasGroup);
        g.buffs_Toggle = &Tab("BuffsTab", g.buffsToggleCanvasGroup);
        g.previousUpgrade_Btn = &scene->CreateUIObject("Previous").AddComponent<engine::Button>();
        g.skip_Btn = &scene->CreateUIObject("Skip").AddComponent<engine::Button>();
        g.UpgradeButtonParentGO = &ClassSlot("Current");
        // Three slots match the largest number of children in the tree, those of Root.
        for (int i = 0; i < 3; ++i)
            g.UpgradeButtonsGOs.push_back(&ClassSlot("Slot"));
        scene->EndBuild();
        // One tick lets the screen finish starting, so tests can read its first display straight
        // away.
        scene->Tick(1.f / 60.f);
    }
    const Tutorial_Gui::UpgradeButton& Slot(int i) const {
        // This list is not filled by the fixture, which supplies only the slot objects. The screen
        // derives the entries from them, so Slot is valid only once Load has finished.
        return tutorial->tutorial_Gui.UpgradeButtons[static_cast<std::size_t>(i)];
    }
    int SlotsShown() const {
        int n = 0;
        for (const GameObject* o : tutorial->tutorial_Gui.UpgradeButtonsGOs)
            n += o->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Tutorial, SlotsStandInACentredRowWithAGapOfAHundred) {
    struct Case {
        int n;
        std::vector<float> xs;
    };
    // The row is centred on 0 with steps of 300, so x = (b - (n - 1) / 2) * 300. For two slots
    // that is -0.5 * 300 = -150 and +150; for three it is -300, 0 and 300.
    for (const Case& c : {Case{1, {0.f}}, Case{2, {-150.f, 150.f}}, Case{3, {-300.f, 0.f, 300.f}}})
        for (int b = 0; b < c.n; ++b)
            EXPECT_FLOAT_EQ(TutorialScreen::SlotX(b, c.n, kSlotWidth), c.xs[static_cast<std::size_t>(b)])
                << c.n;

    // The root's three children fill the three slots, keeping the slots' height.
    EXPECT_EQ(SlotsShown(), 3);
    for (int b = 0; b < 3; ++b) {
        EXPECT_FLOAT_EQ(Slot(b).btnRect->localPosition().x, -300.f + 300.f * static_cast<float>(b));
        EXPECT_FLOAT_EQ(Slot(b).btnRect->localPosition().y, -40.f);
    }
    EXPECT_EQ(Slot(1).btnText->text, "The B");
    EXPECT_EQ(Slot(1).roleText->text, "role of B");
    EXPECT_EQ(tutorial->tutorial_Gui.UpgradeButtonParent.btnText->text, "The Root");
}

TEST_F(Tutorial, BrowsingDownAndUpTheTree) {
    Press(*Slot(0).btn); // A: one child, centred
    // The current class is kept on the GameController rather than on the screen, so this shows the
    // move itself and not just the new texts.
    EXPECT_EQ(rules->tutorialUpgrade->name, "A");
    EXPECT_EQ(SlotsShown(), 1);
    EXPECT_FLOAT_EQ(Slot(0).btnRect->localPosition().x, 0.f);
    EXPECT_EQ(Slot(0).btnText->text, "The A1");
    Press(*Slot(0).btn); // A1 has no children: every slot is off
    EXPECT_EQ(SlotsShown(), 0);
    EXPECT_EQ(tutorial->tutorial_Gui.UpgradeButtonParent.btnText->text, "The A1");
    Press(*tutorial->tutorial_Gui.UpgradeButtonParent.btn); // the current class goes up too
    EXPECT_EQ(rules->tutorialUpgrade->name, "A");
    // The display stands at A, whose parent is Root, so all three slots must come back on after
    // having been switched off one level down.
    Press(*tutorial->tutorial_Gui.previousUpgrade_Btn);
    EXPECT_EQ(rules->tutorialUpgrade->name, "Root");
    EXPECT_EQ(SlotsShown(), 3);
}

TEST_F(Tutorial, PreviousAtTheRootLeavesTheDisplayAsItIs) {
    // Root has no parent to go to. The second press shows that the first left the screen in a
    // state it can still handle.
    Press(*tutorial->tutorial_Gui.previousUpgrade_Btn);
    Press(*tutorial->tutorial_Gui.previousUpgrade_Btn);
    EXPECT_EQ(tutorial->tutorial_Gui.UpgradeButtonParent.btnText->text, "The Root");
    EXPECT_EQ(SlotsShown(), 3);
    Press(*Slot(2).btn); // a child still moves down
    EXPECT_EQ(rules->tutorialUpgrade->name, "C");
}

TEST_F(Tutorial, TheChosenTabIsStoredAndShownAgainAfterASceneLoad) {
    // This reference points into the scene that Load destroys further down, so later lines go
    // through the tutorial pointer again.
    Tutorial_Gui& g = tutorial->tutorial_Gui;
    EXPECT_EQ(tutorial->shownTab(), 0); // a first launch shows the controls
    Click(*g.buffs_Toggle);
    EXPECT_EQ(tutorial->shownTab(), 2);
    EXPECT_FLOAT_EQ(g.buffsToggleCanvasGroup->alpha, 1.f);
    EXPECT_FLOAT_EQ(g.controlToggleCanvasGroup->alpha, 0.4f);
    EXPECT_FALSE(g.controls_Toggle->isOn());
    // Only the store survives this call, so the tab shown afterwards must have come from the saved
    // setting.
    Load();
    EXPECT_EQ(tutorial->shownTab(), 2);
    EXPECT_TRUE(tutorial->tutorial_Gui.buffs_Toggle->isOn());
    // A press on another tab always switches to it.
    Click(*tutorial->tutorial_Gui.controls_Toggle);
    EXPECT_EQ(tutorial->shownTab(), 0);
    EXPECT_EQ(Prefs_Settings::LoadTutorialStartMenu(), 0);
}

TEST_F(Tutorial, AStoredTabOutOfRangeShowsNoPageAndDimsEveryTab) {
    // The pages are numbered 0 to 2, so 5 matches none. The value is saved before Load because the
    // screen reads it while starting.
    Prefs_Settings::SaveTutorialStartMenu(5);
    Load();
    const Tutorial_Gui& g = tutorial->tutorial_Gui;
    EXPECT_EQ(tutorial->shownTab(), -1);
    for (const engine::CanvasGroup* group :
         {g.controlToggleCanvasGroup, g.upgradesToggleCanvasGroup, g.buffsToggleCanvasGroup})
        EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    // A bad stored value must not lock the screen: one click on a tab brings back a valid page.
    Click(*g.upgrades_Toggle);
    EXPECT_EQ(tutorial->shownTab(), 1);
}

TEST_F(Tutorial, SkipClosesAndTellsTheMenu) {
    std::vector<bool> told;
    tutorial->opened = [&](bool open) { told.push_back(open); };
    tutorial->OpenTutorial();
    EXPECT_TRUE(tutorial->isOpen());
    Press(*tutorial->tutorial_Gui.skip_Btn);
    EXPECT_FALSE(tutorial->isOpen());
    // The whole list is compared, so an extra or repeated call fails as well as a wrong order.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(ControlsPage, TheLastDeviceUsedWins) {
    engine::InputState& in = engine::Input::State();
    // The input state is global and shared with other tests, so it is copied here and put back at
    // the end. The checks in the loop are EXPECTs, which do not leave the function, so a failure
    // still reaches the restore.
    const engine::InputState saved = in;
    struct Case {
        const char* what;
        void (*use)(engine::InputState&);
        // Where a device is used, before differs from after, so simply returning the old device
        // would fail. Where nothing counts as use, the two are equal.
        ControlDevice before, after;
    };
    const Case cases[] = {
        {"nothing", [](engine::InputState&) {}, ControlDevice::Gamepad, ControlDevice::Gamepad},
        {"a touch", [](engine::InputState& s) { s.touches.push_back(engine::Touch{}); },
         ControlDevice::Gamepad, ControlDevice::Touch},
        {"a key", [](engine::InputState& s) { s.SetKey(engine::KeyCode::W, true); }, ControlDevice::Touch,
         ControlDevice::MouseAndKeys},
        {"a click", [](engine::InputState& s) { s.mouseDown[0] = true; }, ControlDevice::Gamepad,
         ControlDevice::MouseAndKeys},
        {"a pad button", [](engine::InputState& s) { s.gamepadDown[0] = true; }, ControlDevice::Touch,
         ControlDevice::Gamepad},
        {"a pushed stick",
         [](engine::InputState& s) {
             s.gamepadLeftStick = {0.9f, 0.f};
         },
         ControlDevice::MouseAndKeys, ControlDevice::Gamepad},
        {"stick drift",
         [](engine::InputState& s) {
             // The stick is about 0.22 from its centre, the root of 0.04 + 0.01. That must be
             // ignored, while the 0.9 push above counts.
             s.gamepadRightStick = {0.2f, 0.1f};
         },
         ControlDevice::Touch, ControlDevice::Touch},
    };
    for (const Case& c : cases) {
        in = engine::InputState{};
        // Each case starts from an empty state, so a touch or key set by an earlier one cannot
        // decide the result.
        c.use(in);
        EXPECT_EQ(ControlsPage::DeviceUsedThisFrame(c.before), c.after) << c.what;
    }
    in = saved;
}

} // namespace
} // namespace tutorialtest
