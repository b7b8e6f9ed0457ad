// The skin catalogue: its stored keys on first and later launches, the selected-skin fallback,
// rotate types, and the authored catalogue file with its validation.
#include "game/persistence/SkinCatalogue.h"
#include "game/persistence/Prefs_Players.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace polytank;

// Two groups of tests share the file. The fixture tests give Prefs_Players three generated
// sections over an in-memory store; PlayersSave_Creation has to run first, as it creates a key
// under each skin's name and builds the combined list, and PlayersLoad_Status then copies the
// stored states back into the rows. The catalogue tests need no store: one loads the authored file
// and checks its content, and the others hand JSON text to ParseSkinCatalogue and look at the
// error it reports. Skin names tie the two groups together, since a name is both the row's
// identity and its storage key.
struct SkinStoreTest : ::testing::Test {
    std::unique_ptr<engine::KeyValueStore> store = engine::MakeMemoryStore();
    Prefs_Players prefs;

    SkinStoreTest() {
        engine::PlayerPrefs::Use(store.get());
        prefs.DefaultColumn = "C0";
        // Row i is named prefix + i, costs 100 * i and has rotate type i % 3, so C2 has type 2 and
        // L3 has type 0; the rotate type test relies on this.
        auto rows = [](const char* prefix, int n, const char* status) {
            std::vector<PlayersSetUp> out;
            for (int i = 0; i < n; ++i)
                out.push_back(
                    {prefix + std::to_string(i), status, 100 * i, i % 3, nullptr, nullptr, nullptr});
            return out;
        };
        prefs.Players_SetUp = rows("C", 20, "unlocked");
        prefs.PlayersLegendary_SetUp = rows("L", 10, "locked");
        prefs.PlayersHats_SetUp = rows("H", 8, "locked");
    }
    // The store is released by PlayerPrefs before the member that owns it is destroyed.
    ~SkinStoreTest() override { engine::PlayerPrefs::Use(nullptr); }
};

TEST_F(SkinStoreTest, AFirstLaunchCreatesEveryKeyLogsOnceAndFlushesOnce) {
    const int notices = engine::Log::Count(engine::Log::Level::Info);
    prefs.PlayersSave_Creation();
    EXPECT_EQ(store->flushCount(), 1);
    // The notice goes to the engine log like the other saved-progress notices.
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), notices + 1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedPlayer_Name"), "C0");
    EXPECT_EQ(engine::PlayerPrefs::GetString("C5"), "unlocked");
    EXPECT_EQ(engine::PlayerPrefs::GetString("L9"), "locked");
    EXPECT_EQ(engine::PlayerPrefs::GetString("H7"), "locked");
    // Classic first, then legendary, then hats, each in its own order.
    const std::vector<std::string> all = prefs.ReturnAllPlayers();
    // 20 classic + 10 legendary + 8 hats = 38, which puts the first legendary row at index 20 and
    // the first hat at 30.
    ASSERT_EQ(all.size(), 38u);
    EXPECT_EQ(all[0], "C0");
    EXPECT_EQ(all[19], "C19");
    EXPECT_EQ(all[20], "L0");
    EXPECT_EQ(all[30], "H0");
}

TEST_F(SkinStoreTest, ALaterLaunchCreatesOnlyTheNewRowsKey) {
    prefs.PlayersSave_Creation();
    // The row in prefs still says "locked" because its states are not loaded again, so the
    // "unlocked" found further down can only come from the store.
    engine::PlayerPrefs::SetString("L3", "unlocked"); // bought since
    engine::PlayerPrefs::Save();
    // Read after the explicit Save, so that flush is not held against the later launch.
    const int flushes = store->flushCount();

    // A second object over the same store stands for the next launch: the rows start from their
    // authored states and only the store remembers the purchase.
    Prefs_Players later;
    later.DefaultColumn = "C0";
    later.Players_SetUp = prefs.Players_SetUp;
    later.PlayersLegendary_SetUp = prefs.PlayersLegendary_SetUp;
    later.PlayersHats_SetUp = prefs.PlayersHats_SetUp;
    // The new row goes in before creation runs, because the combined list points into the section
    // rows and a vector that grows afterwards may move them.
    later.PlayersHats_SetUp.push_back({"H8", "unlocked", 900, 2, nullptr, nullptr, nullptr});
    const int notices = engine::Log::Count(engine::Log::Level::Info);
    later.PlayersSave_Creation();
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), notices);
    later.PlayersLoad_Status();
    EXPECT_EQ(store->flushCount(), flushes); // no notice, no flush
    EXPECT_EQ(engine::PlayerPrefs::GetString("H8"), "unlocked");
    EXPECT_EQ(later.PlayersLegendary_SetUp[3].status, "unlocked");
    // The neighbouring row was not bought, so loading must leave it as it was.
    EXPECT_EQ(later.PlayersLegendary_SetUp[4].status, "locked");
    EXPECT_EQ(later.ReturnAllPlayers().size(), 39u);
    // Running the creation again does not list the skins twice.
    later.PlayersSave_Creation();
    EXPECT_EQ(later.ReturnAllPlayers().size(), 39u);
}

TEST_F(SkinStoreTest, AStoredHatStateIsReadLikeTheOthers) {
    engine::PlayerPrefs::SetString("H2", "unlocked");
    // Here the stored state is the opposite of the authored one in both directions, so creation
    // must keep existing keys and loading must let the store win over the row.
    engine::PlayerPrefs::SetString("C1", "locked");
    prefs.PlayersSave_Creation();
    prefs.PlayersLoad_Status();
    EXPECT_EQ(prefs.PlayersHats_SetUp[2].status, "unlocked");
    EXPECT_EQ(prefs.Players_SetUp[1].status, "locked");
    // The rows listed together are the section rows themselves.
    EXPECT_EQ(prefs.AllShopPlayers[32], &prefs.PlayersHats_SetUp[2]);
}

TEST_F(SkinStoreTest, ASelectionOfARemovedSkinFallsBackToTheFirstRow) {
    prefs.PlayersSave_Creation();
    Prefs_Players::SaveSelectedPlayer_Name("L4");
    EXPECT_EQ(prefs.ResolveSelectedPlayer(), &prefs.PlayersLegendary_SetUp[4]);
    Prefs_Players::SaveSelectedPlayer_Name("Gone");
    // Resolving does more than return the first row: it also stores that row's name, as the next
    // check shows, so the unknown name does not come back later.
    EXPECT_EQ(prefs.ResolveSelectedPlayer(), &prefs.Players_SetUp[0]);
    EXPECT_EQ(Prefs_Players::LoadSelectedPlayer_Name(), "C0");
    // Names compare exactly.
    Prefs_Players::SaveSelectedPlayer_Name("c3");
    // A match that ignored case would have returned row 3 here.
    EXPECT_EQ(prefs.ResolveSelectedPlayer(), &prefs.Players_SetUp[0]);
}

TEST_F(SkinStoreTest, RotateTypesComeFromTheFirstMatchingRow) {
    prefs.PlayersSave_Creation();
    EXPECT_EQ(prefs.ReturnRotateType("C2"), 2);
    EXPECT_EQ(prefs.ReturnRotateType("L3"), 0);
    // Names that match no row, the empty one included, get CANNON instead of an error.
    EXPECT_EQ(prefs.ReturnRotateType("Default"), static_cast<int>(RotateType::CANNON));
    EXPECT_EQ(prefs.ReturnRotateType(""), static_cast<int>(RotateType::CANNON));
}

// ---- The authored catalogue ------------------------------------------------------------------------

TEST(SkinCatalogueFile, HoldsDistinctSkinsInEverySection) {
    SkinCatalogue cat;
    std::string error;
    ASSERT_TRUE(LoadSkinCatalogue(cat, error)) << error;
    // Lower bounds leave room for new skins without a change here.
    EXPECT_GE(cat.classic.size(), 12u);
    EXPECT_GE(cat.legendary.size(), 6u);
    EXPECT_GE(cat.hats.size(), 6u);
    EXPECT_GE(cat.botPalette.size(), 6u);
    std::set<int> rotateTypes;
    std::set<std::string> looks;
    for (const SkinDefinition* s : cat.All()) {
        rotateTypes.insert(s->row.rotateType);
        // A look is written as text, each part's mesh number followed by its colour, as in
        // "1[17,34,51]" for mesh 1 in #112233. Skins that differ in anything but mesh, colour or
        // part order therefore count as the same look.
        std::string look;
        for (const SkinPart& p : s->look.parts)
            look += std::to_string(static_cast<int>(p.mesh)) +
                    nlohmann::json({p.color.r, p.color.g, p.color.b}).dump();
        looks.insert(look);
    }
    EXPECT_EQ(rotateTypes.size(), 3u);
    // The set drops duplicates, so its size equals the row count only when no two looks match.
    EXPECT_EQ(looks.size(), cat.rowCount()) << "every skin should look different";
    for (const SkinDefinition& hat : cat.hats)
        EXPECT_GE(hat.look.parts.size(), 2u) << hat.row.columnName << " wears nothing";
    // Bot colours must stand out on the light floor: none close to white or to its grey.
    for (engine::Color32 c : cat.botPalette)
        EXPECT_LT(0.299f * c.r + 0.587f * c.g + 0.114f * c.b, 190.f);
}

// One way to break the valid text. The edit holds the old text and the new text with a bar between
// them, and expected is a piece of the error message, not the whole of it.
struct BadFile {
    const char* what;
    const char* edit; // replaces the valid field it names
    const char* expected;
};

TEST(SkinCatalogueFile, BrokenFilesAreRefusedWithTheFieldNamed) {
    const std::string good = R"({"DefaultColumn": "A",
        "classic": [{"columnName": "A", "status": "unlocked", "price": 0, "rotateType": "CANNON",
                     "body": [{"mesh": "Sphere", "color": "#112233"}]}],
        "legendary": [], "hats": [],
        "botDefault": {"body": [{"mesh": "Sphere", "color": "#FFFFFF"}], "palette": ["#E0463C"]}})";
    SkinCatalogue cat;
    std::string error;
    // The unedited text has to parse, or the cases below would fail for a reason other than their
    // own edit.
    ASSERT_TRUE(ParseSkinCatalogue(good, "skins.json", cat, error)) << error;

    // "Consumables" is refused because skin names share the store with progress, where that key
    // holds the gem total. Renaming the skin also leaves DefaultColumn "A" without a match, yet
    // the expected error names the column, so the name check has to report first.
    const BadFile cases[] = {
        {"unknown rotate type", R"("rotateType": "CANNON"|"rotateType": "SPIN")", "classic[0].rotateType"},
        {"bad status", R"("status": "unlocked"|"status": "open")", "classic[0].status"},
        {"negative price", R"("price": 0|"price": -5)", "classic[0].price"},
        {"unknown mesh", R"("mesh": "Sphere", "color": "#112233"|"mesh": "Blob", "color": "#112233")",
         "classic[0].body[0].mesh"},
        {"bad colour", R"("#112233"|"#11223")", "classic[0].body[0].color"},
        {"default names no skin", R"("DefaultColumn": "A"|"DefaultColumn": "B")", "DefaultColumn"},
        {"reserved name", R"("columnName": "A"|"columnName": "Consumables")", "classic[0].columnName"},
        {"path separator", R"("columnName": "A"|"columnName": "A/B")", "classic[0].columnName"},
        {"empty palette", R"(["#E0463C"]|[])", "botDefault.palette"},
        {"typo in a field", R"("price": 0|"prise": 0)", "classic[0]"},
    };
    for (const BadFile& c : cases) {
        const std::string edit = c.edit;
        const std::size_t bar = edit.find('|');
        std::string text = good;
        // Finds the first occurrence, so an edit whose old text appears twice changes the earlier
        // one.
        const std::size_t at = text.find(edit.substr(0, bar));
        // An edit that no longer matches the valid text stops here; replace would throw on a
        // position of npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        // The bar's index is also the length of the old text: for the palette edit it is 11, so
        // the 11 characters of ["#E0463C"] become [].
        text.replace(at, bar, edit.substr(bar + 1));
        SkinCatalogue out;
        // A marker value shows that a refused file leaves the caller's catalogue as it was.
        out.DefaultColumn = "untouched";
        error.clear();
        EXPECT_FALSE(ParseSkinCatalogue(text, "skins.json", out, error)) << c.what;
        EXPECT_NE(error.find("skins.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(out.DefaultColumn, "untouched") << c.what;
    }
    // Text that is not JSON at all has to come back as a normal failure naming the file, not as an
    // exception.
    EXPECT_FALSE(ParseSkinCatalogue("{ not json", "skins.json", cat, error));
    EXPECT_NE(error.find("skins.json"), std::string::npos);
}

TEST(SkinCatalogueFile, TwoSkinsCannotShareAName) {
    // The two skins named A sit in different sections, so checking within one section would miss
    // them. Both would share one stored state, and the error points at the later one, the hat.
    const std::string text = R"({"DefaultColumn": "A",
        "classic": [{"columnName": "A", "status": "unlocked", "price": 0, "rotateType": "MESH",
                     "body": [{"mesh": "Cube", "color": "#112233"}]}],
        "legendary": [], "hats": [{"columnName": "A", "status": "locked", "price": 5, "rotateType": "MESH",
                     "body": [{"mesh": "Cube", "color": "#445566"}]}],
        "botDefault": {"body": [{"mesh": "Sphere", "color": "#FFFFFF"}], "palette": ["#E0463C"]}})";
    SkinCatalogue cat;
    std::string error;
    EXPECT_FALSE(ParseSkinCatalogue(text, "skins.json", cat, error));
    EXPECT_NE(error.find("hats[0].columnName"), std::string::npos) << error;
}

} // namespace
