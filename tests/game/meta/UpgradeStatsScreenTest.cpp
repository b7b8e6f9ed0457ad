// The permanent-upgrades screen: each row's text, buttons and check marks, and the stars.

#include "game/meta/UpgradeStatsScreen.h"
#include "game/core/BaseUpgrade.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/tank/UpgradeStats.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include <memory>

namespace upgradestatstest {
namespace {

using namespace polytank;
using engine::GameObject;

// Builds the upgrades screen with eight rows and checks what it writes into their widgets. SetUp
// installs an in-memory store, wires the panel, rows and stars between BeginBuild and EndBuild,
// then ticks one frame, so a test body starts with the rows already written. The tests read the
// results back through upgradeStas_Gui, and the opening test spoils some of that state first to
// see it restored. PlayerPrefs is handed a raw pointer to the fixture's store, so TearDown
// detaches it before the store is destroyed.
struct Screen : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    engine::Scene scene{"MainScene", 1};
    UpgradeStatsScreen* screen = nullptr;
    BaseUpgrade simple;

    /// A row as the screen reads it: info 2, button 3, price 4, check 6.
    GameObject& Row(const char* name) {
        GameObject& row = scene.CreateUIObject(name);
        // Icon and Gem matter for the count: the row itself is 0, Icon 1, Info 2, Upgrade 3, Price
        // 4, Gem 5 and Check 6, a child coming before its parent's next sibling. Another order
        // would shift the later widgets to wrong numbers.
        GameObject& icon = scene.CreateUIObject("Icon", &row.transform());
        scene.CreateUIObject("Info", &row.transform()).AddComponent<engine::Text>();
        GameObject& button = scene.CreateUIObject("Upgrade", &row.transform());
        button.AddComponent<engine::Button>();
        scene.CreateUIObject("Price", &button.transform()).AddComponent<engine::Text>();
        scene.CreateUIObject("Gem", &button.transform());
        GameObject& check = scene.CreateUIObject("Check", &row.transform());
        check.AddComponent<engine::Image>();
        // Starts off, so a lit check mark in a test can only come from the screen.
        check.SetActive(false);
        (void)icon;
        return row;
    }

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        engine::PlayerPrefs::Use(store.get());
        simple.maxHealth = 30;
        simple.reload = 1.5f;
        scene.BeginBuild();
        screen = &scene.CreateGameObject("Screen").AddComponent<UpgradeStatsScreen>();
        UpgradeStats_Gui& g = screen->upgradeStas_Gui;
        g.simpleCannon = &simple;
        g.thisPanel = &scene.CreateUIObject("Panel");
        g.consumables_Txt = &g.thisPanel->AddComponent<engine::Text>();
        for (auto row : {&UpgradeStats_Gui::HealthValues, &UpgradeStats_Gui::HealValues,
                         &UpgradeStats_Gui::SpeedValues, &UpgradeStats_Gui::BodyDamageValues,
                         &UpgradeStats_Gui::DamageValues, &UpgradeStats_Gui::AttackSpeedValues,
                         &UpgradeStats_Gui::BulletSpeedValues, &UpgradeStats_Gui::BulletPenetrationValues})
            (g.*row).Panel = &Row("Row");
        // More stars than the HUD ever counts.
        for (int i = 0; i < 7; ++i)
            g.StarsCanvasGroup.push_back(&scene.CreateUIObject("Star").AddComponent<engine::CanvasGroup>());
        scene.EndBuild();
        scene.Tick(1.f / 60.f);
    }
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
};

// Nothing is opened here: start-up alone has to fill the rows. The expected health text casts to
// int and appends .0, which fits only while 30 plus the top value is a whole number.
TEST_F(Screen, EveryRowShowsItsTopValueWithOneDecimalAndTheMaxedMark) {
    const UpgradeStats_Gui& g = screen->upgradeStas_Gui;
    const float topHealth =
        UpgradeStats::ReturnHealthValue(static_cast<int>(UpgradeStats::prices.size()) - 1);
    EXPECT_EQ(g.HealthValues.info_Txt->text, "Health : " + std::to_string(static_cast<int>(30 + topHealth)) +
                                                 ".0  <color=red>Maxed</color>");
    EXPECT_TRUE(g.HealthValues.info_Txt->richText);
    EXPECT_EQ(g.AttackSpeedValues.info_Txt->text,
              "Attack Speed : 1.9  <color=red>Maxed</color>"); // 1.5 + 0.4
    for (const auto* row :
         {&g.HealthValues, &g.HealValues, &g.SpeedValues, &g.BodyDamageValues, &g.DamageValues,
          &g.AttackSpeedValues, &g.BulletSpeedValues, &g.BulletPenetrationValues}) {
        EXPECT_FALSE(row->upgrade_Btn->gameObject().activeSelf());
        EXPECT_TRUE(row->check_Img->gameObject().activeSelf());
        EXPECT_EQ(row->price_Txt->text, ""); // never written
    }
}

TEST_F(Screen, InfoTextFormatsOneDecimal) {
    struct Case {
        float value;
        const char* shown;
    };
    // 90 keeps its trailing zero, 0.75 rounds up to 0.8, 12.04 drops to 12.0 and -1 keeps its
    // sign.
    for (const Case& c : {Case{90.f, "90.0"}, Case{0.75f, "0.8"}, Case{12.04f, "12.0"}, Case{-1.f, "-1.0"}})
        EXPECT_EQ(UpgradeStatsScreen::InfoText("Speed : ", c.value),
                  std::string("Speed : ") + c.shown + "  <color=red>Maxed</color>");
}

TEST_F(Screen, OpeningRefreshesTheRowsAndGemsAndLightsEveryStar) {
    UpgradeStats_Gui& g = screen->upgradeStas_Gui;
    for (engine::CanvasGroup* star : g.StarsCanvasGroup)
        star->alpha = 0.2f;
    // A maxed row hides this button, so finding it hidden again proves that opening rewrites the
    // rows.
    g.HealthValues.upgrade_Btn->gameObject().SetActive(true);
    // Saved after the start-up frame, so 17 can reach the text only through a fresh read on
    // opening.
    Prefs_Saves::SaveConsumables(17);
    screen->OpenUpgradeStats();
    for (engine::CanvasGroup* star : g.StarsCanvasGroup)
        EXPECT_FLOAT_EQ(star->alpha, 1.f);
    EXPECT_FALSE(g.HealthValues.upgrade_Btn->gameObject().activeSelf());
    EXPECT_EQ(g.consumables_Txt->text, "17");
}

// The panel has no children, so the fixed widget numbers lead nowhere. InitValues answers false
// and info_Txt stays null.
TEST_F(Screen, ARowMissingItsWidgetsIsReportedNotRead) {
    UpgradeStats_Gui::UpgradesValues row;
    row.Panel = &scene.CreateUIObject("Bare");
    EXPECT_FALSE(row.InitValues());
    EXPECT_EQ(row.info_Txt, nullptr);
}

} // namespace
} // namespace upgradestatstest
