// The screens around the match as the match scene builds them from the real catalogues: the
// grid holds every skin with its picture, a press dresses the display tank, the display tank
// shows and fires only with the shop, and the tutorial shows the real tree.
#include "app/scenes/MatchScene.h"

#include "game/match/GameController.h"
#include "game/match/MatchSession.h"
#include "game/meta/SettingsScreen.h"
#include "game/meta/ShootManager_Shop.h"
#include "game/meta/SkinShop.h"
#include "game/meta/TutorialScreen.h"
#include "game/persistence/PlayersSetUp.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWorld.h"

#include "tests/support/PressUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using testsupport::Press;

struct MetaScreens : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    polytank::SkinShop* shop = nullptr;
    polytank::Ui_Manager* menus = nullptr;
    MetaScreens() {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        std::string error;
        EXPECT_TRUE(app::LoadMatchData(error)) << error;
        Build();
    }
    /// A fresh match scene on fresh saves.
    void Build() {
        scene.reset();
        store = engine::MakeMemoryStore();
        engine::PlayerPrefs::Use(store.get());
        scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 3);
        scene->BeginBuild();
        app::BuildMatchScene(*scene);
        if (auto* session = scene->FindObjectOfType<polytank::MatchSession>(true))
            session->spawnOnStart = false;
        scene->EndBuild();
        Frame();
        shop = scene->FindObjectOfType<polytank::SkinShop>(true);
        menus = scene->FindWithTag("Ui_Manager")->GetComponent<polytank::Ui_Manager>();
    }
    ~MetaScreens() override {
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }
    void Frame(float dt = 1.f / 60.f) {
        scene->ui().Layout(1280, 720);
        scene->Tick(dt);
        scene->EndFrame();
    }
};

TEST_F(MetaScreens, TheGridHoldsEverySkinWithItsPicture) {
    ASSERT_NE(shop, nullptr);
    const polytank::Prefs_Players& prefs = *shop->prefs_Players;
    EXPECT_EQ(shop->UnLockedImagesClassic.size(), prefs.Players_SetUp.size());
    EXPECT_EQ(shop->UnLockedImagesLegendary.size(), prefs.PlayersLegendary_SetUp.size());
    EXPECT_EQ(shop->UnLockedImagesHats.size(), prefs.PlayersHats_SetUp.size());
    for (const auto* rows : {&prefs.Players_SetUp, &prefs.PlayersLegendary_SetUp, &prefs.PlayersHats_SetUp})
        for (const polytank::PlayersSetUp& row : *rows) {
            EXPECT_EQ(row.status, "unlocked") << row.columnName;
            EXPECT_NE(row.shopSprite, nullptr) << row.columnName;
        }
    EXPECT_EQ(shop->shopSelect_Gui.hatsPercent_Txt->text, "100%");
}

TEST_F(MetaScreens, TheDisplayTankShowsWithTheShopAndWearsThePickedSkin) {
    auto* turret = scene->FindObjectOfType<polytank::ShootManager_Shop>(true);
    ASSERT_NE(turret, nullptr);
    engine::GameObject& tank = turret->transform().root().gameObject();
    for (int i = 0; i < 20; ++i) // past the menus' warm-up, which shows every screen once
        Frame();
    EXPECT_FALSE(tank.activeSelf());
    shop->shopSelect_Gui.thisPanel->SetActive(true);
    Press(*shop->shopSelect_Gui.shopHats_Btn);
    for (int i = 0; i < 70; ++i)
        Frame();
    EXPECT_TRUE(tank.activeSelf());
    EXPECT_GE(turret->shots, 2); // a shot every half second
    const polytank::PlayersSetUp& hat = shop->prefs_Players->PlayersHats_SetUp.back();
    engine::Transform* content = shop->shop_Gui.scrollViewHats;
    engine::Transform* button = content->Find("Button " + hat.columnName);
    ASSERT_NE(button, nullptr);
    Press(*button->gameObject().GetComponent<engine::Button>());
    EXPECT_EQ(polytank::Prefs_Players::LoadSelectedPlayer_Name(), hat.columnName);
    engine::Transform* body = tank.transform().Find("Mesh/Bodies/" + hat.columnName);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->gameObject().activeSelf());
    for (int i = 0; i < 45; ++i) // the cover fade back to the main menu
        Frame();
    EXPECT_FALSE(tank.activeSelf()); // the shop is gone, and so is the display
}

// The pop-up starts a match either way, and its don't-show-again is the player's choice either
// way: OK and the back key both keep it.
TEST_F(MetaScreens, TheDifficultyPopUpKeepsItsToggleOnOkAndOnTheBackKey) {
    struct Case {
        bool back; // closed by the back key, else by OK
        bool ticked;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << (c.back ? "back key" : "OK") << (c.ticked ? ", ticked" : ""));
        Build();
        for (int i = 0; i < 20; ++i) // past the menus' warm-up
            Frame();
        Press(*menus->main_Gui.difficulty_Btn);
        for (int i = 0; i < 40; ++i) // the cover fade to the pop-up
            Frame();
        ASSERT_STREQ(menus->ScreenName(), "difficulty");
        const polytank::AIDifficulty_Gui& g =
            scene->FindObjectOfType<polytank::SettingsScreen>(true)->aiDifficulty_Gui;
        g.notShowAgain_Toggle->SetIsOn(c.ticked);
        if (c.back)
            menus->Android_BackButton();
        else
            Press(*g.ok_Btn);
        EXPECT_EQ(polytank::Prefs_Settings::LoadShowAIPopUp(), !c.ticked);
        EXPECT_EQ(menus->flow.matches, 1);
        EXPECT_EQ(menus->flow.visits.difficulty, 1);
    }
}

TEST_F(MetaScreens, TheTutorialBrowsesTheRealTree) {
    auto* tutorial = scene->FindObjectOfType<polytank::TutorialScreen>(true);
    auto* rules = scene->FindWithTag("GameController")->GetComponent<polytank::GameController>();
    const polytank::Tutorial_Gui& g = tutorial->tutorial_Gui;
    const polytank::BaseUpgrade& root = rules->baseUpgrades.front();
    EXPECT_EQ(g.UpgradeButtonParent.btnText->text, root.title);
    EXPECT_EQ(g.UpgradeButtonParent.roleText->text, root.role);
    EXPECT_NE(g.UpgradeButtonParent.btnImg->sprite, nullptr);
    // Enough slots for every class's children.
    for (const polytank::BaseUpgrade& c : rules->baseUpgrades)
        EXPECT_LE(rules->GetAvailableUpgrades(&c).size(), g.UpgradeButtons.size()) << c.name;
}

} // namespace
