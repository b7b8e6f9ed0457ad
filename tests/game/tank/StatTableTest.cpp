// The stat table: each row reaches its own stat's fields, and the panel order is one key a stat.
#include "game/tank/StatTable.h"
#include "game/tank/UpgradeStats.h"
#include "tests/game/support/MatchFixture.h"

#include <set>

using namespace polytank;
using testsupport::MatchFixture;

namespace {

// The effective getters, written out independently of the table so a row wired to the wrong
// field shows up as the wrong stat moving.
using Getter = float (StatsManager::*)() const;
// Indexed by the value of UpgradeType, so the order here must follow the enum. A type added
// without a getter would leave a null entry, which Effective would then try to call.
const std::array<Getter, kUpgradeTypeCount> kGetters{
    &StatsManager::maxHealth,     &StatsManager::healthRegen,  &StatsManager::bodyDamange,
    &StatsManager::bulletSpeed,   &StatsManager::bulletDamage, &StatsManager::reload,
    &StatsManager::movementSpeed, &StatsManager::penetration,
};

struct StatTableTest : MatchFixture {
    StatTableTest() { Build(); }
    // Reads all the stats at once, so a test can compare the whole set before and after a change.
    static std::array<float, kUpgradeTypeCount> Effective(const StatsManager& s) {
        std::array<float, kUpgradeTypeCount> v{};
        for (int i = 0; i < kUpgradeTypeCount; ++i)
            v[static_cast<std::size_t>(i)] = (s.*kGetters[static_cast<std::size_t>(i)])();
        return v;
    }
};

TEST_F(StatTableTest, SpendingAPointMovesOnlyThatStatAndItsCounter) {
    AllReferencesManager& player = MakeTank(Role::Player);
    StartLife(player);
    UpgradeManager& um = *player.upgradeManager;
    StatsManager& stats = *player.statsManager;
    // One point for each row, so the loop ends with none left.
    um.upgradesLeft = kUpgradeTypeCount;
    for (const StatRow& row : StatTable()) {
        SCOPED_TRACE(std::string(row.label));
        // Taken afresh for each row, because points spent on earlier rows stay spent.
        const auto before = Effective(stats);
        um.Upgrade(row.type);
        const auto after = Effective(stats);
        for (int i = 0; i < kUpgradeTypeCount; ++i) {
            const bool self = i == static_cast<int>(row.type);
            if (self)
                EXPECT_GT(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
            else
                EXPECT_EQ(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])
                    << "stat " << i;
        }
        EXPECT_EQ(um.SpentPoints(row.type), 1);
    }
    EXPECT_EQ(um.upgradesLeft, 0);
}

TEST_F(StatTableTest, PermanentLevelAddsItsOwnTablesBonus) {
    AllReferencesManager& bot = MakeTank(Role::None);
    StatsManager& stats = *bot.statsManager;
    for (const StatRow& row : StatTable()) {
        SCOPED_TRACE(std::string(row.label));
        // The rows hold pointers to members, so this reads the field that the row names on this
        // particular tank.
        const float base = stats.*row.baseValue;
        stats.*row.permanentLevel = 3;
        // No points have been spent on this tank, so the effective value is just the base plus
        // entry 3 of the row's bonus table.
        EXPECT_FLOAT_EQ((stats.*kGetters[static_cast<std::size_t>(row.type)])(),
                        base + (*row.permanentBonus)[3]);
        EXPECT_FLOAT_EQ(UpgradeStats::ReturnValue(row.type, 3), (*row.permanentBonus)[3]);
        // Back to 0, so that the next row is measured with no other permanent bonus in play.
        stats.*row.permanentLevel = 0;
    }
    // A stray level reads the nearest one rather than memory outside the table.
    EXPECT_FLOAT_EQ(UpgradeStats::ReturnHealthValue(9), UpgradeStats::HealthValues.back());
    EXPECT_FLOAT_EQ(UpgradeStats::ReturnHealthValue(-1), UpgradeStats::HealthValues.front());
}

TEST(StatTable, RowsFollowTheTypeAndThePanelGivesEachStatOneKey) {
    std::set<UpgradeType> onPanel;
    for (int i = 0; i < kUpgradeTypeCount; ++i) {
        // The table is ordered by type, so a row can be found by indexing rather than searching.
        EXPECT_EQ(StatTable()[static_cast<std::size_t>(i)].type, static_cast<UpgradeType>(i));
        const StatRow& row = StatAtPanelRow(i);
        EXPECT_EQ(row.panelRow, i);
        // If two panel rows gave the same stat, the set would end up smaller than the number of
        // types.
        onPanel.insert(row.type);
    }
    EXPECT_EQ(onPanel.size(), static_cast<std::size_t>(kUpgradeTypeCount));
}

} // namespace
