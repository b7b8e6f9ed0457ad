// The HUD as the match builds it: choice rows, the level-up panel's slide, the pre-match
// reset, choice presses, the score texts and the rate link.

#include "app/scenes/BuildHud.h"

#include "game/core/BaseUpgrade.h"
#include "game/core/BuffInfo.h"
#include "game/core/ClassCatalogue.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/TankWiring.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/PackagesManager.h"
#include "game/ui/PrettyScore.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hudtest {
namespace {

using namespace polytank;

// Each test gets a fresh fixture: a scene with the match rules, one player tank and a complete
// HUD, plus ten classes to offer. The tests call the HUD's methods or press its buttons directly,
// then let time pass with Frame or Seconds and read the result back from game_Gui. The raw
// pointers refer to components the scene owns, so they are valid only while the scene lives.
struct Hud : ::testing::Test {
    engine::Scene scene{"MainScene", 3};
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    GameUi_Manager* hud = nullptr;
    GameController* rules = nullptr;
    UpgradeManager* upgrades = nullptr;
    std::vector<BaseUpgrade> classes;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        // The store is set before any component is added, so preferences touched while the HUD is
        // built already go to this memory store. A new one is made for each test, which keeps
        // saved flags from leaking between tests.
        engine::PlayerPrefs::Use(store.get());
        scene.BeginBuild();
        engine::GameObject& rulesObject = scene.CreateGameObject("GameController");
        rulesObject.SetTag("GameController");
        rules = &rulesObject.AddComponent<GameController>();
        // The player's experience component, which takes the chosen class.
        engine::GameObject& tank = scene.CreateGameObject("player");
        auto& hub = tank.AddComponent<AllReferencesManager>();
        tank.AddComponent<StatsManager>();
        upgrades = &tank.AddComponent<UpgradeManager>();
        WireTankHub(hub);
        rules->playerReferencesManager = &hub;

        engine::GameObject& o = scene.CreateGameObject("GameUi_Manager");
        o.SetTag("GameUi_Manager");
        hud = &o.AddComponent<GameUi_Manager>();
        // The rules are assigned inside the build bracket, before BuildGameHud fills in the
        // widgets and before EndBuild completes the objects.
        hud->gameController = rules;
        app::BuildGameHud(scene, *hud);
        scene.EndBuild();
        // One frame is run so that the HUD has been laid out at 1280x720 before a test reads
        // positions or sizes.
        Frame();
        // Name, title and role differ for each class, so a button showing the wrong entry or the
        // wrong field is noticed. Ten is more than the HUD has buttons, which the oversized offer
        // test relies on and asserts.
        for (int i = 0; i < 10; ++i) {
            BaseUpgrade c;
            c.name = "Class" + std::to_string(i);
            c.title = "Title " + std::to_string(i);
            c.role = "Role " + std::to_string(i);
            c.cannonType = CannonType::NO_CANNONS;
            classes.push_back(c);
        }
    }
    // PlayerPrefs was handed a bare pointer to the fixture's store, so it is detached here, before
    // the members are destroyed.
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
    void Frame(float dt = 1.f / 60.f) {
        // Layout comes before the tick, so code running in the tick sees rectangles that match the
        // 1280x720 screen.
        scene.ui().Layout(1280, 720);
        scene.Tick(dt);
        scene.EndFrame();
    }
    void Seconds(float s) {
        // Time advances in whole frames until the sum reaches s, so 0.6 s is about 36 frames;
        // float rounding can add one more.
        for (float t = 0.f; t < s; t += 1.f / 60.f)
            Frame();
    }
    // The pointers lead into the fixture's own vector, which must not grow after SetUp or they
    // would dangle. n may be at most the ten classes made there.
    std::vector<BaseUpgrade*> Offer(int n) {
        std::vector<BaseUpgrade*> offer;
        for (int i = 0; i < n; ++i)
            offer.push_back(&classes[static_cast<std::size_t>(i)]);
        return offer;
    }
    // The click handler is called directly, without a pointer position or hit test. A press that
    // has no effect was therefore refused by the button or the HUD, not missed by the pointer.
    static void Press(engine::Button& b) {
        engine::PointerEventData e;
        b.OnPointerClick(e);
    }
    engine::Vector3 PanelPosition() const { return hud->game_Gui.levelUpPanelRect->localPosition(); }
};

// xs holds the expected x of each button, measured from the middle of the row. The step is the
// width plus a gap of 10 and the first button stands at -(n - 1) / 2 steps: width 100 with n = 3
// gives a step of 110 and starts at -110, width 120 with n = 6 gives a step of 130 and starts at
// -325.
struct RowCase {
    float width;
    int n;
    std::vector<float> xs;
};

TEST_F(Hud, ChoiceButtonsStandInOneCentredRow) {
    const RowCase cases[] = {
        {120.f, 1, {0.f}},
        {80.f, 2, {-45.f, 45.f}},
        {100.f, 3, {-110.f, 0.f, 110.f}},
        {120.f, 6, {-325.f, -195.f, -65.f, 65.f, 195.f, 325.f}},
    };
    for (const RowCase& c : cases) {
        // The widths are set before the offer is opened, because the row is spaced from the button
        // widths found at that moment.
        for (UpgradeButton& b : hud->game_Gui.UpgradeButtons)
            b.btnRect->SetSize({c.width, 140.f});
        hud->OpenUpgradesButtons(Offer(c.n));
        auto& buttons = hud->game_Gui.UpgradeButtons;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            bool shown = static_cast<int>(i) < c.n;
            EXPECT_EQ(buttons[i].btnRect->gameObject().activeSelf(), shown) << c.n << " " << i;
            if (!shown) continue;
            EXPECT_FLOAT_EQ(buttons[i].btnRect->localPosition().x, c.xs[i]) << c.n << " " << i;
            EXPECT_FLOAT_EQ(buttons[i].btnRect->localPosition().y, 0.f);
            // The button keeps the address of the offered class, not a copy, so whoever makes an
            // offer has to keep the classes alive while it is up.
            EXPECT_EQ(buttons[i].baseUpgrade, &classes[i]);
            EXPECT_EQ(buttons[i].btnText->text, classes[i].title);
            ASSERT_NE(buttons[i].btnRole, nullptr);
            EXPECT_EQ(buttons[i].btnRole->text, classes[i].role);
        }
    }
    // The panel accepts input as soon as it is opened, before any frame has run; only its alpha
    // takes time to reach 1.
    EXPECT_TRUE(hud->game_Gui.upgradeCanvasGroup->interactable);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(hud->game_Gui.upgradeCanvasGroup->alpha, 1.f);
}

TEST_F(Hud, AnOfferLargerThanTheButtonsShowsWhatFits) {
    std::size_t buttons = hud->game_Gui.UpgradeButtons.size();
    // Guards the premise of the test: with as many buttons as classes nothing would be cut off.
    ASSERT_LT(buttons, classes.size());
    hud->OpenUpgradesButtons(Offer(static_cast<int>(classes.size())));
    int shown = 0;
    for (UpgradeButton& b : hud->game_Gui.UpgradeButtons)
        shown += b.btnRect->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, static_cast<int>(buttons));
    // Still a centred row: the first and last button mirror each other.
    EXPECT_FLOAT_EQ(hud->game_Gui.UpgradeButtons.front().btnRect->localPosition().x,
                    -hud->game_Gui.UpgradeButtons.back().btnRect->localPosition().x);
}

TEST_F(Hud, ABuffOfferHidesTheClassButtons) {
    // A class offer is opened first so that there are visible class buttons for the buff offer to
    // hide.
    hud->OpenUpgradesButtons(Offer(3));
    std::vector<BuffInfo> buffs(4);
    for (int i = 0; i < 4; ++i)
        buffs[static_cast<std::size_t>(i)].title = "Buff " + std::to_string(i);
    hud->OpenBuffsButtons(buffs);
    for (UpgradeButton& b : hud->game_Gui.UpgradeButtons)
        EXPECT_FALSE(b.btnRect->gameObject().activeSelf());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(hud->game_Gui.BuffsButtons[i].btnRect->gameObject().activeSelf());
        // The buff buttons also point into the caller's vector, so it must outlive the offer.
        EXPECT_EQ(hud->game_Gui.BuffsButtons[i].baseBuff, &buffs[i]);
    }
}

TEST_F(Hud, LevelUpPanelHangsFromTheTopAndHidesAboveIt) {
    // Heights count from the screen's centre, so the top edge is at 360. The open position is 355,
    // just under that edge; the hidden one is 365 plus the panel's height, which lifts the whole
    // panel past the edge with 5 to spare.
    float H = 720.f, h = hud->game_Gui.levelUpPanelRect->rect().height;
    EXPECT_FLOAT_EQ(hud->game_Gui.StartPosition.y, H * 0.5f - 5.f);
    EXPECT_FLOAT_EQ(hud->game_Gui.TopOutPosition.y, H * 0.5f + h + 5.f);
    EXPECT_FLOAT_EQ(hud->game_Gui.StartPosition.x, hud->game_Gui.TopOutPosition.x);
}

TEST_F(Hud, ASecondPressMidSlideTurnsThePanelBack) {
    // The reset places the panel at its hidden position without a slide, which gives the test a
    // known start. Each LevelUpPanelAnimation call after it flips stateClose and slides the other
    // way.
    hud->ResetLevelUpPanel();
    EXPECT_EQ(PanelPosition(), hud->game_Gui.TopOutPosition);
    hud->LevelUpPanelAnimation();
    EXPECT_FALSE(hud->stateClose);
    // 0.15 s is short enough to catch the panel between its two ends; the checks below confirm
    // that it is strictly between them.
    Seconds(0.15f);
    float midway = PanelPosition().y;
    EXPECT_LT(midway, hud->game_Gui.TopOutPosition.y);
    EXPECT_GT(midway, hud->game_Gui.StartPosition.y);
    Press(*hud->game_Gui.levelUpPanel_Btn);
    EXPECT_TRUE(hud->stateClose);
    Frame();
    Frame();
    EXPECT_GT(PanelPosition().y, midway); // on its way back up from where it was
    Seconds(0.6f);
    EXPECT_EQ(PanelPosition(), hud->game_Gui.TopOutPosition);
    hud->LevelUpPanelAnimation();
    Seconds(0.6f);
    EXPECT_EQ(PanelPosition(), hud->game_Gui.StartPosition);
}

TEST_F(Hud, ResetBeforeAMatchClearsBarsButtonsAndPanels) {
    // Every bar and button is first moved off its reset value, otherwise the checks after the
    // reset would pass without the reset doing anything.
    for (int t = 0; t < kUpgradeTypeCount; ++t) {
        hud->game_Gui.StatBar(t)->SetValue(6.f);
        hud->game_Gui.StatButton(t)->SetInteractable(false);
    }
    hud->OpenUpgradesButtons(Offer(2));
    // The reset arrives 0.2 s after the choice panel was opened, so an opening fade that outlived
    // it would show up in the wait at the end.
    Seconds(0.2f);
    hud->ResetUpgradePanel();
    hud->ResetEnergyBars();
    hud->ResetLevelUpPanel();
    for (int t = 0; t < kUpgradeTypeCount; ++t) {
        EXPECT_EQ(hud->game_Gui.StatBar(t)->value(), 0.f) << t;
        EXPECT_TRUE(hud->game_Gui.StatButton(t)->interactable()) << t;
    }
    EXPECT_TRUE(hud->stateClose);
    EXPECT_EQ(PanelPosition(), hud->game_Gui.TopOutPosition);
    Seconds(0.6f); // no fade left running brings the choice panel back
    EXPECT_EQ(hud->game_Gui.upgradeCanvasGroup->alpha, 0.f);
    EXPECT_FALSE(hud->game_Gui.upgradeCanvasGroup->interactable);
}

TEST_F(Hud, AClassPressedWhileThePanelFadesOutDoesNothing) {
    hud->OpenUpgradesButtons(Offer(2));
    Seconds(0.6f);
    // No frame runs between the close and the press, so the panel has had no time to fade. The
    // press must be refused because closing ends interaction at once, not because the panel has
    // become invisible.
    hud->CloseUpgradePanel();
    BaseUpgrade* before = upgrades->currentBaseUpgrade;
    Press(*hud->game_Gui.UpgradeButtons[1].btn);
    EXPECT_EQ(upgrades->currentBaseUpgrade, before);

    hud->OpenUpgradesButtons(Offer(2));
    // Reopening makes the buttons work again at once, without waiting for the fade in.
    Press(*hud->game_Gui.UpgradeButtons[1].btn);
    EXPECT_EQ(upgrades->currentBaseUpgrade, &classes[1]);
    EXPECT_FALSE(hud->game_Gui.upgradeCanvasGroup->interactable); // the press closes the panel
}

TEST(PrettyScore, ShortTexts) {
    // The unit is chosen before rounding, so 999950 becomes 999.95 and then 1000.0k rather than
    // 1.0m. Halves round away from zero: 1250 is exactly 1.25 thousand and gives 1.3k, where plain
    // printf rounding to even would give 1.2k. Values below 1000, negative ones included, get no
    // unit.
    const std::pair<float, const char*> cases[] = {
        {0.f, "0"},          {999.f, "999"},      {1000.f, "1.0k"},
        {1250.f, "1.3k"},    {15400.f, "15.4k"},  {999950.f, "1000.0k"},
        {1000000.f, "1.0m"}, {2500000.f, "2.5m"}, {123456789.f, "123.5m"},
        {-5.f, "-5"},
    };
    std::string reused;
    for (const auto& [score, text] : cases) {
        EXPECT_EQ(PrettyScore::BeautifyScore(score), text) << score;
        // The same string is passed for each case, so this overload must replace the old text. The
        // step from 123.5m to -5 would expose leftovers of a longer text.
        PrettyScore::BeautifyScore(score, reused);
        EXPECT_EQ(reused, text);
    }
    EXPECT_EQ(PrettyScore::BeautifyScore(std::nanf("")), "0");
    EXPECT_FALSE(PrettyScore::BeautifyScore(3.0e38f).empty());
}

struct RateLink : Hud {
    /// A store-link component as the editor would set it up: identifiers first, then created.
    PackagesManager& Configure(App_Stores store, const std::string& bundle) {
        // The identifiers are assigned between BeginBuild and EndBuild, so they are in place when
        // the component is created and completes its links. Each call adds another component and
        // points the HUD at the newest one.
        scene.BeginBuild();
        auto& p = scene.CreateGameObject("PackagesManager").AddComponent<PackagesManager>();
        p.whichStore = store;
        p.GoogleBundle = p.AmazonBundle = p.AppleShareSuffix = bundle;
        scene.EndBuild();
        hud->packagesManager = &p;
        return p;
    }
};

TEST_F(RateLink, LinksAreCompletedOnceWithTheIdentifiers) {
    PackagesManager& p = Configure(App_Stores::Google, "com.example.tanks");
    p.SetRateUrls(); // a second run must not append again
    EXPECT_EQ(p.GoogleUrlRate, "market://details?id=com.example.tanks");
    EXPECT_EQ(p.AmazonUrlRate, "amzn://apps/android?p=com.example.tanks");
    EXPECT_EQ(p.IOSUrlRate, "itms-apps://itunes.apple.com/app/idcom.example.tanks");
}

TEST_F(RateLink, EachStoreGetsItsOwnLinkAndAnUnknownStoreNone) {
    const std::pair<App_Stores, const char*> cases[] = {
        {App_Stores::Google, "market://details?id=P1"},
        {App_Stores::Amazon, "amzn://apps/android?p=P1"},
        {App_Stores::IOS, "itms-apps://itunes.apple.com/app/idP1"},
    };
    for (const auto& [store, url] : cases) {
        Configure(store, "P1");
        hud->Rate();
        EXPECT_EQ(engine::Application::lastOpenedURL(), url);
    }
    // The last opened link is remembered between calls, so no link opened means that the value
    // from the iOS case is still there. The different identifier P2 would give away a link opened
    // by mistake.
    Configure(static_cast<App_Stores>(7), "P2");
    hud->Rate();
    EXPECT_EQ(engine::Application::lastOpenedURL(), "itms-apps://itunes.apple.com/app/idP1");
    Configure(App_Stores::Google, "");
    hud->Rate(); // no identifier: no link to the store's front page
    EXPECT_EQ(engine::Application::lastOpenedURL(), "itms-apps://itunes.apple.com/app/idP1");
}

TEST_F(RateLink, PromptAnswersClearTheOfferAndOnlyRateOpensTheLink) {
    Configure(App_Stores::Google, "P3");
    struct Answer {
        const char* text;
        bool clears;
        bool opens;
    };
    // Answers are matched by their exact text: lower-case "later" and an empty answer leave the
    // offer standing. The answer that opens the link comes last, so the link's absence can be
    // checked for the others first.
    const Answer answers[] = {{"Later", true, false},
                              {"No,Thanks", true, false},
                              {"later", false, false},
                              {"", false, false},
                              {"Rate App", true, true}};
    for (const Answer& ans : answers) {
        // An earlier answer may have cleared the flag, so it is set again for each one.
        Prefs_Settings::SaveCanShowRatePopUp(true);
        std::string before = engine::Application::lastOpenedURL();
        if (ans.opens) {
            // The remembered link must differ beforehand, or a stale value would pass for a newly
            // opened one.
            ASSERT_NE(before, "market://details?id=P3");
        }
        hud->RatePopUpClosed(ans.text);
        EXPECT_EQ(Prefs_Settings::LoadShowRatePopUp(), !ans.clears) << ans.text;
        EXPECT_EQ(engine::Application::lastOpenedURL(), ans.opens ? "market://details?id=P3" : before)
            << ans.text;
    }
}

TEST_F(RateLink, PromptBelowTheRateLevelLeavesTheStoreAlone) {
    Prefs_Settings::SaveCanShowRatePopUp(true);
    // Read after the flag is saved, so that a flush made by that save is not counted against the
    // prompt.
    int flushes = store->flushCount();
    hud->OpenRatePopUp(hud->game_Gui.rateLevel - 1);
    // Reaching rateLevel exactly must leave the flag and the store alone as well, not just staying
    // one level below it.
    hud->OpenRatePopUp(hud->game_Gui.rateLevel);
    EXPECT_TRUE(Prefs_Settings::LoadShowRatePopUp());
    EXPECT_EQ(store->flushCount(), flushes);
}

} // namespace
} // namespace hudtest

namespace hudtest {
namespace {

// The HUD on a desktop window, a phone held sideways and a tablet: nothing leaves the screen
// and the panels that can be up together do not cover each other.
struct ScreenCase {
    int width, height;
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
};

// Hud already derives from testing::Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HudOnScreens : public Hud, public ::testing::WithParamInterface<ScreenCase> {
protected:
    /// One frame laid out on `screen`, and laid out again after it as the renderer would.
    void FrameOn(const ScreenCase& screen) {
        scene.ui().Layout(screen.width, screen.height);
        scene.Tick(1.f / 60.f);
        scene.EndFrame();
        // The tick may have moved or opened something, and ScreenRect should reflect that before a
        // test measures it.
        scene.ui().Layout(screen.width, screen.height);
    }
};

TEST_P(HudOnScreens, EverythingFitsAndNothingOverlaps) {
    const ScreenCase& screen = GetParam();
    auto frame = [&] { FrameOn(screen); };
    frame();
    // SetUp laid the HUD out at 1280x720, so the values are initialised again after a frame on the
    // screen under test.
    hud->game_Gui.InitializeValues();
    hud->LevelUpPanelAnimation();
    if (hud->stateClose) hud->LevelUpPanelAnimation(); // make sure it is sliding in
    // Forty frames are about 0.67 s, longer than the 0.6 s in which the slide finishes in the
    // tests above.
    for (int i = 0; i < 40; ++i)
        frame();
    std::vector<BuffInfo> buffs(static_cast<std::size_t>(app::HudLayout::kBuffButtons));
    hud->OpenBuffsButtons(buffs); // the widest row the HUD ever shows
    frame();

    const engine::UiRect full{0.f, 0.f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    // Half a pixel of slack absorbs rounding from canvas scaling: on a 1280 wide screen a right
    // edge at 1280.5 still counts as inside.
    auto inside = [&](const engine::RectTransform& r) {
        engine::UiRect s = r.ScreenRect();
        return s.x >= full.x - 0.5f && s.y >= full.y - 0.5f && s.xMax() <= full.xMax() + 0.5f &&
               s.yMax() <= full.yMax() + 0.5f;
    };
    const engine::RectTransform& panel = *hud->game_Gui.levelUpPanelRect;
    EXPECT_TRUE(inside(panel)) << screen.name;
    const auto& first = *hud->game_Gui.BuffsButtons.front().btnRect;
    const auto& last = *hud->game_Gui.BuffsButtons.back().btnRect;
    EXPECT_TRUE(inside(first)) << screen.name;
    EXPECT_TRUE(inside(last)) << screen.name;
    for (const BuffButton& b : hud->game_Gui.BuffsButtons)
        EXPECT_FALSE(b.btnRect->ScreenRect().Overlaps(panel.ScreenRect())) << screen.name;
    const auto& exp = *engine::AsRect(&hud->game_Gui.expSlider->transform());
    const auto& name = *engine::AsRect(&hud->game_Gui.playerNameText->transform());
    EXPECT_TRUE(inside(exp)) << screen.name;
    EXPECT_TRUE(inside(name)) << screen.name;
    EXPECT_FALSE(first.ScreenRect().Overlaps(name.ScreenRect())) << screen.name;
}

// The widest class offer the shipped tree makes, on every screen shape a player may hold,
// portrait included: each card is whole on screen, its role line sits under its title inside
// the card, and the row keeps clear of the player's name.
TEST_P(HudOnScreens, TheWidestClassOfferShowsEveryCardWithItsRole) {
    ClassCatalogue shipped;
    std::string error;
    ASSERT_TRUE(LoadClassCatalogue(shipped, error)) << error;
    // The widest offer is the largest number of classes naming the same parent. If three entries
    // name one class as their parent, that class offers three cards.
    std::size_t widest = 0;
    for (const BaseUpgrade& bu : shipped.classes) {
        std::size_t children = 0;
        for (const BaseUpgrade& other : shipped.classes)
            children += other.parent == bu.name ? 1u : 0u;
        widest = std::max(widest, children);
    }
    // The loops below index the buttons up to widest, so a wider tree has to stop the test here.
    ASSERT_LE(widest, hud->game_Gui.UpgradeButtons.size());
    std::vector<BaseUpgrade*> offer;
    // The offer takes the first entries of the catalogue, not the children of the widest class, as
    // the number of cards decides the width of the row. The index stays in range because widest
    // counts entries of this same list.
    for (std::size_t i = 0; i < widest; ++i)
        offer.push_back(&shipped.classes[i]);

    for (const ScreenCase& screen : {GetParam(), ScreenCase{720, 1280, "portrait"}}) {
        SCOPED_TRACE(screen.name);
        // The screen size is applied before the offer is opened, and a second frame afterwards
        // lays out the new row before it is measured.
        FrameOn(screen);
        hud->OpenUpgradesButtons(offer);
        FrameOn(screen);
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        const auto& name = *engine::AsRect(&hud->game_Gui.playerNameText->transform());
        for (std::size_t i = 0; i < widest; ++i) {
            const UpgradeButton& b = hud->game_Gui.UpgradeButtons[i];
            const engine::UiRect card = b.btnRect->ScreenRect();
            EXPECT_GE(card.x, -0.5f);
            EXPECT_LE(card.xMax(), w + 0.5f);
            EXPECT_GE(card.y, -0.5f);
            EXPECT_LE(card.yMax(), h + 0.5f);
            EXPECT_FALSE(card.Overlaps(name.ScreenRect()));
            ASSERT_NE(b.btnRole, nullptr);
            EXPECT_EQ(b.btnRole->text, offer[i]->role);
            const engine::UiRect role = engine::AsRect(&b.btnRole->transform())->ScreenRect();
            const engine::UiRect title = engine::AsRect(&b.btnText->transform())->ScreenRect();
            // Screen y grows upwards, so the top of the role line has to be at or below the bottom
            // of the title.
            EXPECT_LE(role.yMax(), title.y + 0.5f) << "the role line sits under the title";
            EXPECT_GE(role.x, card.x - 0.5f);
            EXPECT_LE(role.xMax(), card.xMax() + 0.5f);
            EXPECT_GE(role.y, card.y - 0.5f);
        }
    }
}

TEST_P(HudOnScreens, TheClosedPanelLeavesOnlyItsTabInView) {
    const ScreenCase& screen = GetParam();
    auto frame = [&] { FrameOn(screen); };
    frame();
    hud->ResetLevelUpPanel();
    frame();
    const auto& panel = *hud->game_Gui.levelUpPanelRect;
    const float top = static_cast<float>(screen.height);
    // With y growing upwards, the panel's lower edge must be at or above the top of the screen for
    // none of it to show.
    EXPECT_GE(panel.ScreenRect().y, top - 0.5f) << screen.name << ": the closed panel peeks into view";
    // Opened and closed again, as a point gained and spent does.
    hud->LevelUpPanelAnimation();
    for (int i = 0; i < 40; ++i)
        frame();
    // Opened, the panel must come down far enough for its upper edge to be on screen too.
    EXPECT_LE(panel.ScreenRect().yMax(), top + 0.5f) << screen.name;
    hud->LevelUpPanelAnimation();
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_GE(panel.ScreenRect().y, top - 0.5f) << screen.name << ": the closed panel peeks into view";
}

// The sizes cover wide and tall shapes, from 2340x1080 to 1080x2400, since a row that fits one may
// run off the side of another.
INSTANTIATE_TEST_SUITE_P(Screens, HudOnScreens,
                         ::testing::Values(ScreenCase{1280, 720, "desktop"}, ScreenCase{2340, 1080, "phone"},
                                           ScreenCase{1334, 750, "small_phone"},
                                           ScreenCase{2048, 1536, "tablet"},
                                           ScreenCase{720, 1280, "portrait"},
                                           ScreenCase{1080, 2400, "tall_phone"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace hudtest
