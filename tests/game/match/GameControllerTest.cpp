// The match rules: difficulty, the experience curve, the class and buff catalogues and the
// bullet and drone registry.
#include "tests/game/support/MatchFixture.h"

#include "game/core/Difficutly.h"
#include "game/devtools/DebugCanvas.h"
#include "game/persistence/Prefs_Saves.h"

#include "engine/core/GameObject.h"

#include <cmath>
#include <set>

using namespace polytank;
using testsupport::MatchFixture;

namespace {

// Tests the rules a match controller answers for: the experience curve, difficulty, class and buff
// lookups, and the registry of bullets. The fixture builds one ready world for tests that take the
// usual catalogue. Tests that must change the saved difficulty, the seed or the catalogue make
// their own MatchWorld, because those inputs have to be in place before Build. Random picks are
// drawn many times and collected in a set, which shows both that each expected result turns up and
// that no other does.
struct Rules : MatchFixture {
    Rules() { Build(); }
};

// ---- Experience curve --------------------------------------------------------------------------

TEST_F(Rules, ExperienceCurveGivesTheTellingValues) {
    struct Row {
        int level;
        float perLevel;
        float total;
    };
    // The cost rises by a fixed step inside a segment of levels. Levels 1 to 9 use a step of 250 /
    // 45 = 5.556, so level 9 costs 50. From level 10 the step is 22.727: level 15 is the sixth
    // level of that segment and costs 6 x 22.727 = 136.364, and its total is 250 + (1+2+3+4+5) x
    // 22.727 = 590.909.
    const Row rows[] = {
        {1, 5.556f, 0.f},        {2, 11.111f, 5.556f},       {9, 50.f, 200.f},
        {10, 22.727f, 250.f},    {15, 136.364f, 590.909f},   {20, 63.636f, 1500.f},
        {30, 90.909f, 5000.f},   {45, 1090.909f, 12727.27f}, {50, 272.727f, 20000.f},
        {60, 454.545f, 35000.f}, {69, 4545.455f, 55454.55f}, {70, 388.889f, 60000.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        // The table prints three decimals (two for the large totals).
        EXPECT_NEAR(gc->ExpPerLevel(r.level), r.perLevel, 0.0006f);
        EXPECT_NEAR(gc->GetTotalExpForLevel(r.level), r.total, r.total > 10000.f ? 0.006f : 0.0006f);
    }
    // Level 0 costs nothing, and a negative level gives a total of zero instead of an error. Level
    // 1 also totals zero, since a total covers just the levels below the one asked for.
    EXPECT_EQ(gc->ExpPerLevel(0), 0.f);
    EXPECT_EQ(gc->GetTotalExpForLevel(0), 0.f);
    EXPECT_EQ(gc->GetTotalExpForLevel(-3), 0.f);
    // Levels above the table follow the first segment's slope.
    EXPECT_FLOAT_EQ(gc->ExpPerLevel(70), 250.f / 45.f * 70.f);
    // The step is the segment's experience divided by the sum of its level numbers: 1 + 2 + ... +
    // 9 = 45, so 250 is shared out in 45 parts.
    EXPECT_FLOAT_EQ(gc->GetMagicNumber(9, 250.f), 250.f / 45.f);
}

TEST_F(Rules, TotalExperienceIsSummedInFloatInLevelOrder) {
    for (int level : {10, 31, 50, 70}) {
        // Float addition depends on order, so the sum here starts at level 0 and goes up in the
        // same order as the rule. Summing backwards or in double could differ in the last bits and
        // fail the exact comparison below.
        float sum = 0.f;
        for (int l = 0; l < level; ++l)
            sum += gc->ExpPerLevel(l);
        EXPECT_EQ(gc->GetTotalExpForLevel(level), sum) << level; // bit for bit
    }
}

// ---- Difficulty ------------------------------------------------------------------------------------

TEST(Difficulty, StoredDifficultyIsForcedToRankedWhileTheMenusShowIt) {
    struct Case {
        const char* stored;
        bool rewritten;
    };
    for (Case c : {Case{"BEGINNER", true}, Case{"RANKED", false}, Case{"", true}, Case{"hard", true}}) {
        (void)c.rewritten;
        SCOPED_TRACE(c.stored);
        testsupport::MatchWorld f;
        // The preference is written before Build, since the controller takes its difficulty from
        // the store while the world is built.
        Prefs_Saves::SaveDifficulty(c.stored);
        f.Build();
        EXPECT_EQ(f.gc->ReturnDifficulty(), "RANKED");
        // Three values part ways here: the match plays RANKED, the menus keep the text that was
        // stored, even an empty or unknown one, and the store itself now holds RANKED.
        EXPECT_EQ(f.gc->ReturnDifficultyUI(), c.stored);
        EXPECT_EQ(Prefs_Saves::LoadDifficulty(), "RANKED");
    }
}

TEST_F(Rules, DifficultyTable) {
    struct Case {
        std::string_view difficulty;
        float stats;
        std::set<int> levels; // every value the draw may give
        float maxYaw;         // degrees
        float run[5];         // at distances 0, 6, 12, 20, 30
    };
    // The last row is an unknown name: it falls back to plain stats, level 0, no turn and full
    // speed rather than failing. RANKED also has no turn and full speed, but stronger stats and
    // five possible levels.
    const Case cases[] = {
        {Difficutly::BEGINNER, 0.75f, {0}, 20.f, {0.7f, 0.7f, 0.7f, 0.5f, 0.5f}},
        {Difficutly::INTERMEDIATE, 1.f, {0, 1, 2}, 10.f, {0.8f, 0.8f, 0.7f, 0.6f, 0.5f}},
        {Difficutly::RANKED, 1.25f, {0, 1, 2, 3, 4}, 0.f, {1, 1, 1, 1, 1}},
        {"other", 1.f, {0}, 0.f, {1, 1, 1, 1, 1}},
    };
    // The sample distances fall on both sides of the speed changes: a BEGINNER bot keeps 0.7 up to
    // 12 and has dropped to 0.5 by 20.
    const float distances[5] = {0.f, 6.f, 12.f, 20.f, 30.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        gc->SetDifficulty(c.difficulty);
        EXPECT_EQ(gc->GetDifficulty_StatsMultiplayer(), c.stats);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(gc->GetDifficulty_RunSpeedMultiplier(distances[i]), c.run[i]);
        std::set<int> seen;
        float widest = 0.f;
        // Enough draws to reach each of up to five levels; because the world is seeded, a passing
        // run repeats exactly.
        for (int i = 0; i < 400; ++i) {
            seen.insert(gc->GetDifficulty_StatsUpgradeLevel());
            engine::Vector3 ahead = gc->GetDifficulty_RandomLookDir() * engine::Vector3(0.f, 0.f, 1.f);
            EXPECT_NEAR(ahead.y, 0.f, 1e-5f); // a turn about the vertical axis only
            // Turning the forward vector and taking atan2 of x over z gives the yaw in radians,
            // and 57.29578 makes degrees of it. The absolute value treats left and right turns
            // alike.
            widest = std::max(widest, std::fabs(std::atan2(ahead.x, ahead.z)) * 57.29578f);
        }
        EXPECT_EQ(seen, c.levels); // the seeded draws reach every allowed level and no other
        EXPECT_LE(widest, c.maxYaw + 1e-3f);
        if (c.maxYaw > 0.f) {
            // An upper limit alone would also pass if the aim never moved, so the widest draw must
            // come close to it: between 18 and 20 degrees for BEGINNER.
            EXPECT_GT(widest, c.maxYaw * 0.9f);
        }
    }
}

TEST(Difficulty, SameSeedSameDraws) {
    // Builds a fresh world for each call, so the generator starts from the seed and not from where
    // an earlier run left it.
    auto draws = [](std::uint64_t seed) {
        testsupport::MatchWorld f;
        f.Build(seed);
        std::vector<int> out;
        for (int i = 0; i < 32; ++i)
            out.push_back(f.gc->GetDifficulty_StatsUpgradeLevel());
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}

// ---- Class catalogue --------------------------------------------------------------------------------

TEST_F(Rules, ClassSearches) {
    BaseUpgrade* root = gc->GetFirstUpgrade();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Mote");
    EXPECT_EQ(gc->tutorialUpgrade, root);

    const auto& children = gc->GetAvailableUpgrades(root);
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->name, "Ray"); // catalogue order
    EXPECT_EQ(children[1]->name, "Strobe");
    EXPECT_TRUE(gc->GetAvailableUpgrades(nullptr).empty());

    BaseUpgrade* leaf = gc->GetUpgradeByName("Strobe");
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(gc->GetAvailableUpgrades(leaf).empty());
    // A class without children gives null instead of a draw from an empty list, so callers have to
    // check the result.
    EXPECT_EQ(gc->GetRandomUpgrade(leaf), nullptr);
    // Streak has a single child, so this random pick has one possible answer and needs no repeated
    // draws.
    EXPECT_EQ(gc->GetRandomUpgrade(gc->GetUpgradeByName("Streak"))->name, "Meridian");

    EXPECT_EQ(gc->GetUpgradeParent(leaf), root);
    EXPECT_EQ(gc->GetUpgradeParent(root), nullptr);
    EXPECT_EQ(gc->GetUpgradeParent(nullptr), nullptr);

    std::set<std::string> drawn;
    for (int i = 0; i < 64; ++i)
        drawn.insert(gc->GetRandomUpgrade(root)->name);
    EXPECT_EQ(drawn, (std::set<std::string>{"Ray", "Strobe"}));
}

TEST_F(Rules, AMissingClassNameIsLoggedWhenTheLogIsOn) {
    DebugCanvas::debug = true;
    // The log's count is shared by the whole process, so the test compares it with the value
    // before the call rather than with zero.
    const int before = engine::Log::Count(engine::Log::Level::Info);
    EXPECT_EQ(gc->GetUpgradeByName("Twinn"), nullptr);
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), before + 1);
    DebugCanvas::debug = false;
    // The debug switch and the kept message are static and would carry over into later tests if
    // they were not reset here.
    DebugCanvas::old_msg.clear();
}

TEST(ClassCatalogue, WithoutAnEmptyParentTheFirstClassIsTheRoot) {
    testsupport::MatchWorld f;
    // Mote gets one of the other classes as its parent, so the search for an empty parent finds
    // nothing and has to fall back to the first entry. This is set before Build, which takes in
    // the catalogue.
    f.catalogue.classes[0].parent = "Meridian"; // every class now has a parent
    f.Build();
    EXPECT_EQ(f.gc->GetFirstUpgrade()->name, "Mote");
    EXPECT_EQ(f.gc->GetUpgradeParent(f.gc->GetFirstUpgrade())->name, "Meridian");
}

TEST(ClassCatalogue, AnEmptyCatalogueHasNoRoot) {
    testsupport::MatchWorld f;
    // With no entries there is no first class to fall back on, so both lookups return null.
    f.catalogue = {};
    f.Build();
    EXPECT_EQ(f.gc->GetFirstUpgrade(), nullptr);
    EXPECT_EQ(f.gc->GetRandomBuff(), nullptr);
}

TEST_F(Rules, BuffSearches) {
    EXPECT_EQ(gc->GetAvailableBuffs().size(), 2u);
    EXPECT_EQ(gc->GetBuffByID(2)->title, "Health");
    EXPECT_EQ(gc->GetBuffByID(9), nullptr);
    std::set<int> drawn;
    for (int i = 0; i < 64; ++i)
        drawn.insert(gc->GetRandomBuff()->ID);
    EXPECT_EQ(drawn, (std::set<int>{1, 2}));
}

// ---- Registry -----------------------------------------------------------------------------------------

TEST_F(Rules, RegistryHandsOutSharedIdsFrom100AndMultiplayerIdsFrom1) {
    EXPECT_EQ(gc->GetNextBulletID(), 100);
    EXPECT_EQ(gc->GetNextBulletID(), 101); // a drone's ID comes from the same counter
    EXPECT_EQ(gc->GetNextBulletID(), 102);
    // The multiplayer counter is separate: three shared IDs have been handed out by now and it
    // still starts at 1.
    EXPECT_EQ(gc->GetNextMultiplayerBulletID(), 1);
    EXPECT_EQ(gc->GetNextMultiplayerBulletID(), 2);
}

TEST_F(Rules, RegistryKeepsTheFirstRegistrationAndDisablesByNameOrId) {
    engine::GameObject& a = scene->CreateGameObject("100");
    engine::GameObject& b = scene->CreateGameObject("other");
    BulletInfo first;
    first.ID = 100;
    first.gameObject = &a;
    BulletInfo second;
    second.ID = 555;
    second.gameObject = &b;
    gc->AddBullet("100", first);
    // The same key with another ID and another object. The two checks below show that neither the
    // record nor the object of the first registration was replaced.
    gc->AddBullet("100", second); // ignored
    EXPECT_EQ(gc->registry.bulletsInRoom.at("100").ID, 100);
    EXPECT_EQ(gc->registry.bulletsAndMobsInRoom.at("100"), &a);

    gc->DisableBullet("100");
    EXPECT_FALSE(a.activeSelf());

    // A key that is not registered but spells a bullet's ID finds that bullet.
    a.SetActive(true);
    BulletInfo renamed;
    renamed.ID = 7;
    renamed.gameObject = &b;
    // The key and the ID differ on purpose: looking up \"7\" as a key fails, and the match comes
    // from the record's ID of 7. Object a was switched on again to show that it is left alone.
    gc->AddBullet("seven", renamed);
    gc->DisableBullet("7");
    EXPECT_FALSE(b.activeSelf());
    EXPECT_TRUE(a.activeSelf());

    // Unknown keys are reported, never a crash.
    gc->DisableBullet("nope");
    gc->DisableBullet("");

    // The validation build's check of the maps: they agree, until a record is listed twice.
    EXPECT_TRUE(gc->registry.IsConsistent());
    // The ordered list gets a second entry for a record while the maps stay as they were, which is
    // the kind of mismatch the check has to notice.
    gc->registry.bulletsInOrder.push_back(gc->registry.bulletsInOrder.front());
    EXPECT_FALSE(gc->registry.IsConsistent());
}

} // namespace
