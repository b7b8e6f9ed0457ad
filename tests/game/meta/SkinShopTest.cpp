// The skin shop on a small hand-built layout: the grid's geometry for a few section sizes,
// the chooser's percentages, and the paths of the skin, section, percentage and back buttons.

#include "game/meta/SkinShop.h"
#include "game/persistence/PlayersSetUp.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWorld.h"

#include "tests/support/PressUi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace skinshoptest {
namespace {

using namespace polytank;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using testsupport::Click;
using testsupport::Press;

// A small skin shop is built in a memory-backed scene, its buttons are pressed, and the tests read
// back the grid, the labels, the stored choice and the callbacks. Each test calls Build with its
// own section sizes. Build wires the chooser panel, the shop panel and four placeholder buttons
// together, then runs one frame so the tests start from a finished grid. The preference store
// belongs to the fixture rather than to the scene, so it outlasts a rebuild within a test. These
// two distances place the placeholders and also give the expected button positions, so both sides
// move together when they change.
constexpr float kBtnY = -100.f, kRowGap = 200.f;

// The store is declared before the scene, so it is destroyed after it. The raw pointers refer to
// components owned by the scene and are set afresh by Build, so nothing fetched before a second
// Build may be used after it. The dressed counter is not reset by Build.
struct Shop : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    std::unique_ptr<engine::Scene> scene;
    SkinShop* shop = nullptr;
    Prefs_Players* prefs = nullptr;
    int dressed = 0;

    void SetUp() override {
        engine::Log::SetMinimumLevel(engine::Log::Level::Error);
        // PlayerPrefs gets only a raw pointer, and the fixture keeps ownership. It is set before
        // any Build, so what the shop loads or saves goes to this test's own store.
        engine::PlayerPrefs::Use(store.get());
    }
    void TearDown() override {
        // The scene goes first, while the store is still installed, so component clean-up can
        // still reach the preferences. The global pointer is then cleared before the fixture frees
        // the store.
        scene.reset();
        engine::PlayerPrefs::Use(nullptr);
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }

    GameObject& Ui(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 pos) {
        // The pivot is fixed at the centre, so pos is the offset of the element's middle from the
        // anchor point in the parent.
        GameObject& o = scene->CreateUIObject(name, &parent);
        engine::AsRect(&o.transform())->Place(anchor, Vector2(0.5f), size, pos);
        return o;
    }
    /// A skin button laid out as the shop reads it: picture 1, lock 2, price 4, name 6.
    GameObject& Placeholder(const char* name, engine::Transform& content, Vector2 pos) {
        // Anchored to the top centre of the content, so a negative y counts downwards and x = 0 is
        // the middle column.
        GameObject& b = Ui(name, content, {0.5f, 1.f}, {150.f, 150.f}, pos);
        b.AddComponent<engine::Image>();
        b.AddComponent<engine::Button>();
        // The numbers count depth first with the button itself as 0: Picture 1, Lock 2, LockIcon 3
        // inside Lock, Price 4, Gem 5, Name 6. Adding, removing or reordering a child here shifts
        // the ones behind it.
        Ui("Picture", b.transform(), {0.5f, 0.5f}, {100.f, 100.f}, {0.f, 0.f}).AddComponent<engine::Image>();
        GameObject& lock = Ui("Lock", b.transform(), {0.5f, 0.5f}, {150.f, 150.f}, {0.f, 0.f});
        lock.AddComponent<engine::Image>();
        Ui("LockIcon", lock.transform(), {0.5f, 0.5f}, {40.f, 40.f}, {0.f, 0.f})
            .AddComponent<engine::Image>();
        Ui("Price", b.transform(), {0.5f, 0.f}, {100.f, 20.f}, {0.f, 0.f}).AddComponent<engine::Text>();
        Ui("Gem", b.transform(), {0.f, 0.f}, {20.f, 20.f}, {0.f, 0.f}).AddComponent<engine::Image>();
        Ui("Name", b.transform(), {0.5f, 1.f}, {100.f, 20.f}, {0.f, 0.f}).AddComponent<engine::Text>();
        return b;
    }
    RectTransform& Content(const char* name, engine::Transform& view) {
        GameObject& c = scene->CreateUIObject(name, &view);
        RectTransform& r = *engine::AsRect(&c.transform());
        // Both anchors sit on the view's top edge and span its width. A size delta of 0 in x
        // therefore means as wide as the view, while the y delta is the height itself. With the
        // pivot at the top, a taller content grows downwards only.
        r.SetAnchors({0.f, 1.f}, {1.f, 1.f});
        r.SetPivot({0.5f, 1.f});
        r.SetSizeDelta({0.f, 100.f}); // shorter than any section, so the sections set the height
        r.SetAnchoredPosition({0.f, 0.f});
        return r;
    }
    engine::Button& AddButton(const char* name, engine::Transform& parent) {
        return Ui(name, parent, {0.5f, 0.5f}, {50.f, 50.f}, {0.f, 0.f}).AddComponent<engine::Button>();
    }
    engine::Text& AddText(const char* name, engine::Transform& parent) {
        return Ui(name, parent, {0.5f, 0.5f}, {50.f, 50.f}, {0.f, 0.f}).AddComponent<engine::Text>();
    }

    /// A shop whose sections hold `classic`, `legendary` and `hats` skins; every second one is
    /// stored locked.
    void Build(int classic, int legendary = 2, int hats = 3, bool unlockAll = true) {
        // Replacing the scene destroys the previous one, which lets a test call Build several
        // times in a loop.
        scene = std::make_unique<engine::Scene>("MainScene", 1);
        scene->BeginBuild();
        GameObject& canvas = scene->CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& logic = scene->CreateGameObject("Shop");
        prefs = &logic.AddComponent<Prefs_Players>();
        // Odd indices are locked and the price rises by 100: three rows with prefix C give C0
        // unlocked at 0, C1 locked at 100 and C2 unlocked at 200.
        auto rows = [](const char* prefix, int n) {
            std::vector<PlayersSetUp> out;
            for (int i = 0; i < n; ++i) {
                PlayersSetUp r;
                r.columnName = prefix + std::to_string(i);
                r.status = i % 2 ? "locked" : "unlocked";
                r.price = 100 * i;
                out.push_back(r);
            }
            return out;
        };
        prefs->Players_SetUp = rows("C", classic);
        prefs->PlayersLegendary_SetUp = rows("L", legendary);
        prefs->PlayersHats_SetUp = rows("H", hats);
        shop = &logic.AddComponent<SkinShop>();
        // The catalogue, callback and panels are all attached before EndBuild and the closing
        // Frame, because the tests expect a finished grid as soon as Build returns.
        shop->prefs_Players = prefs;
        shop->setSelectedBody = [this] { ++dressed; };
        shop->unlockAllAtStart = unlockAll;

        ShopSelect_Gui& c = shop->shopSelect_Gui;
        c.thisPanel = &Ui("ShopSelect", canvas.transform(), {0.5f, 0.5f}, {600.f, 500.f}, {0.f, 0.f});
        Transform& ct = c.thisPanel->transform();
        c.back_Btn = &AddButton("Back", ct);
        c.shopClassic_Btn = &AddButton("Classic", ct);
        c.shopLegendary_Btn = &AddButton("Legendary", ct);
        c.shopHats_Btn = &AddButton("Hats", ct);
        c.percentClassic_Btn = &AddButton("PercentClassic", ct);
        c.percentLegendary_Btn = &AddButton("PercentLegendary", ct);
        c.percentHats_Btn = &AddButton("PercentHats", ct);
        c.classicPercent_Txt = &AddText("ClassicText", ct);
        c.legendaryPercent_Txt = &AddText("LegendaryText", ct);
        c.hatsPercent_Txt = &AddText("HatsText", ct);

        Shop_Gui& g = shop->shop_Gui;
        g.thisPanel = &Ui("Shop", canvas.transform(), {0.5f, 0.5f}, {600.f, 500.f}, {0.f, 0.f});
        g.back_Btn = &AddButton("Back", g.thisPanel->transform());
        g.title_Txt = &AddText("Title", g.thisPanel->transform());
        g.consumables_Txt = &AddText("Gems", g.thisPanel->transform());
        GameObject& view = Ui("View", g.thisPanel->transform(), {0.5f, 0.5f}, {600.f, 400.f}, {0.f, 0.f});
        g.maskScroll = &view.AddComponent<engine::ScrollRect>();
        g.scrollViewClassic = &Content("Classic", view.transform());
        g.scrollViewLegendary = &Content("Legendary", view.transform());
        g.scrollViewHats = &Content("Hats", view.transform());
        Transform& cl = g.scrollViewClassic->transform();
        // The first three placeholders stand at the x values the grid test expects for its
        // columns. The fourth stands one row gap lower, at -100 - 200 = -300, which is where the
        // second row is expected.
        g.btn1_Row1 = engine::AsRect(&Placeholder("b1", cl, {-200.f, kBtnY}).transform());
        g.btn2_Row1 = engine::AsRect(&Placeholder("b2", cl, {0.f, kBtnY}).transform());
        g.btn3_Row1 = engine::AsRect(&Placeholder("b3", cl, {200.f, kBtnY}).transform());
        g.btn1_Row2 = engine::AsRect(&Placeholder("b4", cl, {-200.f, kBtnY - kRowGap}).transform());
        g.defaultItems = {&g.btn1_Row1->gameObject(), &g.btn2_Row1->gameObject(), &g.btn3_Row1->gameObject(),
                          &g.btn1_Row2->gameObject()};
        // The shop panel starts hidden, so the chooser is the panel on show when a test begins.
        shop->shop_Gui.thisPanel->SetActive(false);
        scene->EndBuild();
        Frame();
    }
    void Frame() {
        // Layout comes before the tick, so sizes that depend on anchors are already worked out for
        // the 1280 by 720 screen when components update.
        scene->ui().Layout(1280, 720);
        scene->Tick(1.f / 60.f);
        scene->EndFrame();
    }
    /// The buttons built into a section, in catalogue order.
    static std::vector<RectTransform*> Buttons(RectTransform& content) {
        std::vector<RectTransform*> out;
        for (int i = 0; i < content.childCount(); ++i) {
            auto* r = engine::AsRect(content.GetChild(i));
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test. It leaves out the placeholders, named b1 to b4, which share the same
            // content.
            if (r && r->gameObject().name().rfind("Button ", 0) == 0) out.push_back(r);
        }
        return out;
    }
    using Transform = engine::Transform;
};

TEST_F(Shop, TheGridLaysSkinsOutThreeARowAndGrowsTheContent) {
    struct Case {
        int skins;
        int rows;
        float height; // 2|btnY| plus a row gap per row below the first
    };
    // The height is 2 * 100 + 200 * (rows - 1). Six skins fill two rows exactly and need 400; the
    // seventh opens a third row and needs 600. The pair catches a row count rounded the wrong way.
    const Case cases[] = {{1, 1, 200.f}, {6, 2, 400.f}, {7, 3, 600.f}};
    for (const Case& c : cases) {
        Build(c.skins);
        RectTransform& content = *shop->shop_Gui.scrollViewClassic;
        const std::vector<RectTransform*> buttons = Buttons(content);
        ASSERT_EQ(static_cast<int>(buttons.size()), c.skins);
        const float columns[3] = {-200.f, 0.f, 200.f};
        for (int j = 0; j < c.skins; ++j) {
            const RectTransform& b = *buttons[static_cast<std::size_t>(j)];
            EXPECT_FLOAT_EQ(b.localPosition().x, columns[j % 3]) << c.skins << " skins, button " << j;
            // Integer division gives the row: button 6 has j / 3 = 2, so y = -100 - 200 * 2 =
            // -500, and j % 3 = 0 puts it in the left column.
            EXPECT_FLOAT_EQ(b.localPosition().y, kBtnY - kRowGap * static_cast<float>(j / 3))
                << c.skins << " " << j;
            EXPECT_EQ(b.size(), Vector2(150.f, 150.f));
            EXPECT_TRUE(b.gameObject().activeSelf());
        }
        EXPECT_FLOAT_EQ(content.size().y, c.height) << c.skins << " skins";
        // This checks the row count written in the table against the last button, independently of
        // the j / 3 used above.
        EXPECT_FLOAT_EQ(buttons.back()->localPosition().y, kBtnY - kRowGap * static_cast<float>(c.rows - 1));
        // The placeholders are off; the clones carry the row's price and name.
        for (GameObject* placeholder : shop->shop_Gui.defaultItems)
            EXPECT_FALSE(placeholder->activeSelf());
        EXPECT_EQ(buttons.back()->gameObject().name(), "Button C" + std::to_string(c.skins - 1));
    }
}

TEST_F(Shop, EverySkinIsUnlockedInMemoryOnlyAndTheLabelsSayAll) {
    Build(4, 2, 3, false);
    // As stored, every second skin is locked: its overlay shows.
    EXPECT_TRUE(shop->UnLockedImagesClassic[1]->activeSelf());
    // C1 and C3 of the four classic skins are locked, leaving 2 of 4. An active overlay in these
    // lists means locked, despite the list's name.
    EXPECT_FLOAT_EQ(shop->PercentUnlockedClassic(), 50.f);
    EXPECT_EQ(SkinShop::PercentText(shop->UnLockedImagesHats), "67%"); // 2 of 3, rounded
    shop->UnlockEverything();
    // The labels are written again after the unlock, so they are compared with the new state
    // rather than the stored one.
    shop->SetPercentTexts();
    for (engine::Text* t : {shop->shopSelect_Gui.classicPercent_Txt,
                            shop->shopSelect_Gui.legendaryPercent_Txt, shop->shopSelect_Gui.hatsPercent_Txt})
        EXPECT_EQ(t->text, "100%");
    for (const PlayersSetUp& row : prefs->Players_SetUp)
        EXPECT_EQ(row.status, "unlocked");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("C1")); // nothing stored
}

TEST_F(Shop, ASectionWithoutSkinsShowsADashNotANumber) {
    Build(3, 0, 3);
    EXPECT_TRUE(shop->UnLockedImagesLegendary.empty());
    // Zero of zero must give a plain 0 instead of a division by zero. The label cannot be built
    // from this number alone, since a section with everything locked would also give 0.
    EXPECT_FLOAT_EQ(shop->PercentUnlockedLegendary(), 0.f);
    shop->SetPercentTexts();
    EXPECT_EQ(shop->shopSelect_Gui.legendaryPercent_Txt->text, "\u2013");
    // Its grid still opens, empty and titled.
    Press(*shop->shopSelect_Gui.shopLegendary_Btn);
    EXPECT_TRUE(shop->shop_Gui.scrollViewLegendary->gameObject().activeSelf());
    EXPECT_EQ(shop->shop_Gui.title_Txt->text, "Awesome");
}

TEST_F(Shop, SectionButtonsRefreshTheLabelsAndPercentageButtonsDoNot) {
    Build(3);
    // A text the shop would not write itself marks the labels, so any refresh shows as a change.
    for (engine::Text* t : {shop->shopSelect_Gui.classicPercent_Txt,
                            shop->shopSelect_Gui.legendaryPercent_Txt, shop->shopSelect_Gui.hatsPercent_Txt})
        t->text = "stale";
    Press(*shop->shopSelect_Gui.percentHats_Btn);
    EXPECT_EQ(shop->shopSelect_Gui.hatsPercent_Txt->text, "stale");
    EXPECT_TRUE(shop->shop_Gui.thisPanel->activeSelf());
    EXPECT_EQ(shop->shop_Gui.maskScroll->content, shop->shop_Gui.scrollViewHats);
    EXPECT_EQ(shop->shop_Gui.title_Txt->text, "Stylish");
    EXPECT_FALSE(shop->shop_Gui.scrollViewClassic->gameObject().activeSelf());

    Press(*shop->shop_Gui.back_Btn); // back leads to the chooser, not the menu
    EXPECT_FALSE(shop->shop_Gui.thisPanel->activeSelf());
    EXPECT_TRUE(shop->shopSelect_Gui.thisPanel->activeSelf());

    Press(*shop->shopSelect_Gui.shopClassic_Btn);
    // The Classic button was pressed, yet the Hats label changed: a section button refreshes the
    // other sections' labels too. All skins were unlocked at start, hence 100%.
    EXPECT_EQ(shop->shopSelect_Gui.hatsPercent_Txt->text, "100%");
    EXPECT_EQ(shop->shop_Gui.title_Txt->text, "Classic");
}

TEST_F(Shop, ASkinPressStoresDressesAndLeavesAlsoForTheSelectedSkin) {
    Build(3);
    // Saved after Build, so the gem text can show 42 only if the shop reads the store again later
    // than its own start.
    Prefs_Saves::SaveConsumables(42);
    int toMenu = 0;
    shop->closeShopAfterSelectTransition = [&] { ++toMenu; };
    Press(*shop->shopSelect_Gui.shopClassic_Btn);
    // Index 1 is C1, stored as locked. It can be chosen here because Build unlocks everything by
    // default.
    engine::Button* second =
        Buttons(*shop->shop_Gui.scrollViewClassic)[1]->gameObject().GetComponent<engine::Button>();
    // The second pass presses the skin already worn. Each counter must equal the pass number, so a
    // shortcut that ignored the selected skin would fail at press 2.
    for (int press = 1; press <= 2; ++press) {
        Press(*second);
        EXPECT_EQ(Prefs_Players::LoadSelectedPlayer_Name(), "C1");
        EXPECT_EQ(toMenu, press);
        EXPECT_EQ(dressed, press);
        EXPECT_EQ(shop->skinsChosen, press);
    }
    EXPECT_EQ(shop->shop_Gui.consumables_Txt->text, "42");
    // The worn skin's face is lit, the others keep the template's.
    const std::vector<RectTransform*> buttons = Buttons(*shop->shop_Gui.scrollViewClassic);
    EXPECT_EQ(buttons[1]->gameObject().GetComponent<engine::Image>()->color, shop->selectedFace);
    EXPECT_NE(buttons[0]->gameObject().GetComponent<engine::Image>()->color, shop->selectedFace);
}

TEST_F(Shop, ALockedOrUnknownSkinDoesNothing) {
    Build(3, 2, 3, false);
    // The second status is one the catalogue rows here never use; it must be refused like a locked
    // skin rather than treated as unlocked.
    for (const char* status : {"locked", "sold"}) {
        PlayersSetUp row;
        row.columnName = "X";
        row.status = status;
        // The handler is called directly because row X has no button in the grid. A refused row
        // must return without needing the two null arguments.
        shop->Unlock_Selected(row, nullptr, nullptr);
        EXPECT_EQ(shop->skinsChosen, 0) << status;
        EXPECT_EQ(dressed, 0) << status;
        EXPECT_NE(Prefs_Players::LoadSelectedPlayer_Name(), "X") << status;
    }
}

} // namespace
} // namespace skinshoptest
