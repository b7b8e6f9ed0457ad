// The match scene as built for a run: every service behind its tag, the shared tank with one
// cannon set per class, icons for the choice buttons, and the player waiting on the main menu
// until Play spawns it.
#include "app/scenes/MatchScene.h"
#include "game/match/MatchSession.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/persistence/SaveNotice.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/SaveNoticeBanner.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct MatchScene : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    MatchScene() {
        engine::PlayerPrefs::Use(store.get());
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        std::string error;
        EXPECT_TRUE(app::LoadMatchData(error)) << error;
        scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 3);
        scene->BeginBuild();
        app::BuildMatchScene(*scene);
        scene->EndBuild();
    }
    polytank::Ui_Manager& Menus() const {
        return *scene->FindWithTag("Ui_Manager")->GetComponent<polytank::Ui_Manager>();
    }
    ~MatchScene() override {
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }
};

TEST_F(MatchScene, EveryServiceIsFoundByItsTag) {
    for (const char* tag : {"GameController", "GameValues_Manager", "Ui_Manager", "GameUi_Manager",
                            "AIEnemies_Manager", "Shapes_Manager", "Diamonds_Manager", "Particles_Manager",
                            "Audio_Manager", "MainCamera", "BulletPoolManager"})
        EXPECT_NE(scene->FindWithTag(tag), nullptr) << tag;
    EXPECT_TRUE(store->HasKey("RunOnlyOnce")); // the stored keys were created
}

TEST_F(MatchScene, ThePlayerWaitsOnTheMainMenuThenPlaySpawnsItInsideTheArena) {
    auto* gc = scene->FindWithTag("GameController")->GetComponent<polytank::GameController>();
    ASSERT_NE(gc->player, nullptr);
    polytank::AllReferencesManager* hub = gc->playerReferencesManager;
    ASSERT_NE(hub, nullptr);
    EXPECT_TRUE(hub->isPlayer);
    EXPECT_FALSE(gc->player->gameObject().activeSelf());
    EXPECT_NE(hub->smoothCameraFollow, nullptr);
    EXPECT_NE(hub->bulletPoolManager, nullptr);
    EXPECT_NE(hub->protection_Manager, nullptr);
    for (int i = 0; i < 30; ++i)
        scene->Tick(1.f / 60.f);
    EXPECT_FALSE(gc->player->gameObject().activeSelf()) << "the menu waits for Play";
    EXPECT_STREQ(Menus().ScreenName(), "main_menu");
    Menus().main_Gui.play_Btn->onClick.Invoke();
    EXPECT_TRUE(gc->player->gameObject().activeSelf());
    EXPECT_STREQ(Menus().ScreenName(), "transition");
    for (int i = 0; i < 60; ++i)
        scene->Tick(1.f / 60.f);
    EXPECT_STREQ(Menus().ScreenName(), "match");
    engine::Vector3 p = gc->player->position();
    EXPECT_LE(std::fabs(p.x), 49.f);
    EXPECT_LE(std::fabs(p.z), 49.f);
}

TEST_F(MatchScene, TheSharedTankHasOneCannonSetPerClassAndIconsForTheButtons) {
    auto* gc = scene->FindWithTag("GameController")->GetComponent<polytank::GameController>();
    const polytank::ClassCatalogue& catalogue = app::MatchCatalogue();
    engine::Transform& tank = *gc->player;
    // The sets hang under the root's first child's first child, one per class in order.
    engine::Transform* sets = tank.GetChild(0)->GetChild(0);
    ASSERT_EQ(sets->childCount(), static_cast<int>(catalogue.classes.size()));
    for (std::size_t i = 0; i < catalogue.classes.size(); ++i) {
        engine::Transform* set = sets->GetChild(static_cast<int>(i));
        EXPECT_EQ(set->gameObject().name(), catalogue.classes[i].name);
        ASSERT_EQ(set->childCount(), static_cast<int>(catalogue.cannons[i].size()));
        for (int c = 0; c < set->childCount(); ++c)
            EXPECT_GE(set->GetChild(c)->childCount(), 1); // its barrel
        const polytank::BaseUpgrade& bu = gc->baseUpgrades[i];
        ASSERT_NE(bu.sprite, nullptr) << bu.name;
        EXPECT_EQ(engine::SpriteLibrary::Find(bu.icon), bu.sprite);
        EXPECT_EQ(bu.sprite->pixels.size(), static_cast<std::size_t>(bu.sprite->width * bu.sprite->height));
    }
    for (const polytank::BuffInfo& b : gc->buffs)
        EXPECT_NE(b.sprite, nullptr) << b.title;
}

// The stored name comes back in the name field; Play takes the field as it stands, or the
// menu's title when the field is blank, and stores only a real name.
TEST_F(MatchScene, PlayTakesTheNameFieldOrTheTitleOnTheBoard) {
    struct NameCase {
        std::string stored;
        const char* typed; // nullptr: the field left as the scene filled it
        std::string shown;
        std::string storedAfter;
    };
    // A stored name may hold anything an older version or an edited file put there; it comes
    // back as the name field takes text: printable, valid UTF-8, 24 characters at most.
    const NameCase cases[] = {
        {"", nullptr, "Rookie", ""},
        {"  \t", nullptr, "Rookie", "  \t"},                  // blanks only: the title, nothing stored
        {"Ace  ", nullptr, "Ace  ", "Ace  "},                 // trailing spaces kept
        {"", "  Nova ", "  Nova ", "  Nova "},                // leading and trailing spaces kept
        {"Old", "<b>Bold</b>", "<b>Bold</b>", "<b>Bold</b>"}, // shown as typed, never as markup
        {"\xff\xfe"
         "Ace\xc3",
         nullptr, "Ace", "Ace"},
        {"Red\x1b[31m\nTank", nullptr, "Red[31mTank", "Red[31mTank"},
        {std::string(1 << 20, 'n'), nullptr, std::string(24, 'n'), std::string(24, 'n')},
        {"", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWX", "ABCDEFGHIJKLMNOPQRSTUVWX"},
        {"Ünïcødé戦車🚀 and then some more", nullptr, "Ünïcødé戦車🚀 and then some",
         "Ünïcødé戦車🚀 and then some"},
    };
    for (const NameCase& c : cases) {
        scene.reset();
        store->SetString("PlayerName", c.stored);
        scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 3);
        scene->BeginBuild();
        app::BuildMatchScene(*scene);
        scene->EndBuild();
        scene->Tick(1.f / 60.f);
        polytank::Ui_Manager& menus = Menus();
        EXPECT_EQ(menus.main_Gui.playerNameInput->text(), polytank::Prefs_Saves::LoadPlayer_Name())
            << "the stored name waits in the field";
        if (c.typed) menus.main_Gui.playerNameInput->SetText(c.typed);
        menus.PressPlay();
        for (int i = 0; i < 70; ++i) // past the board's first refresh
            scene->Tick(1.f / 60.f);
        auto* gc = scene->FindWithTag("GameController")->GetComponent<polytank::GameController>();
        EXPECT_EQ(gc->playerReferencesManager->playerMovement->displayName, c.shown)
            << '"' << c.stored.substr(0, 40) << '"';
        ASSERT_GE(gc->scoreboardPlayerRow, 0);
        const std::string& row = gc->playersTexts[static_cast<std::size_t>(gc->scoreboardPlayerRow)]->text;
        EXPECT_EQ(row.rfind(std::string(c.shown) + " [", 0), 0u) << row;
        EXPECT_EQ(store->GetString("PlayerName"), c.storedAfter);
    }
}

// A notice about the saves is shown over the first screen when the scene starts, goes after a
// while, and is not shown again by the next scene of the run.
TEST_F(MatchScene, ASaveNoticeShowsOnceOnTheScreen) {
    auto rebuild = [this] {
        scene.reset();
        scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 3);
        scene->BeginBuild();
        app::BuildMatchScene(*scene);
        scene->EndBuild();
        scene->Tick(1.f / 60.f);
        return scene->FindObjectOfType<polytank::SaveNoticeBanner>(true);
    };
    const std::string notice = "The old file was kept as /saves/<b>polytank.db</b>.damaged-1.";
    polytank::SaveNotice::Post(notice);
    polytank::SaveNoticeBanner* banner = rebuild();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->panel->activeInHierarchy());
    EXPECT_EQ(banner->message->text, notice);
    EXPECT_FALSE(banner->message->richText) << "a path is shown as it is, never read as tags";
    EXPECT_EQ(banner->shown(), notice);
    for (int i = 0; i < 60 * 21; ++i)
        scene->Tick(1.f / 60.f);
    EXPECT_FALSE(banner->panel->activeInHierarchy());

    banner = rebuild();
    EXPECT_FALSE(banner->panel->activeInHierarchy());
    EXPECT_EQ(banner->shown(), "");

    // Its button closes it at once.
    polytank::SaveNotice::Post(notice);
    banner = rebuild();
    ASSERT_TRUE(banner->panel->activeInHierarchy());
    banner->closeButton->onClick.Invoke();
    EXPECT_FALSE(banner->panel->activeInHierarchy());
}

TEST_F(MatchScene, ASecondMatchOfTheSameRunBuildsTheSame) {
    scene.reset();
    scene = std::make_unique<engine::Scene>(app::kMatchSceneName, 3);
    scene->BeginBuild();
    app::BuildMatchScene(*scene);
    scene->EndBuild();
    EXPECT_NE(scene->FindWithTag("GameController"), nullptr);
    EXPECT_EQ(scene->FindObjectOfType<polytank::MatchSession>(true)->highestLevel, 1);
}

} // namespace
