// The world authority's pool and records: the layout at creation, damage with respawn at a
// new position, exchanges, unknown IDs, shape draws that match no type, and settings that
// cannot work.
#include "game/multiplayer/ServerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace {

using polytank::Positions;
using polytank::ServerWorld;
using polytank::Shapes;

/// A world with the default settings and one shape type only (so a test knows what it hits).
void CreateAllOfType(ServerWorld& world, Shapes type, std::uint64_t seed = 11) {
    // One possibility is 1 and the other two are 0, so each draw gives the wanted type and its
    // known health.
    world.possibilityCube = type == Shapes::Cube ? 1.f : 0.f;
    world.possibilityPyramid = type == Shapes::Pyramid ? 1.f : 0.f;
    world.possibilityIcoSphere = type == Shapes::IcoSphere ? 1.f : 0.f;
    std::string error;
    // ASSERT_TRUE returns from this helper only; after a failed Create the calling test still runs
    // on.
    ASSERT_TRUE(world.Create(seed, error)) << error;
}

// The defaults put 10 shapes and 3 diamonds on 20 positions, which leaves 7 free. Several seeds
// are tried because the layout depends on the seed, while spacing, bounds and counts must not.
TEST(ServerWorld, DefaultPoolIsSpacedInsideTheSquareWithThirteenTakenAndSevenFree) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        ServerWorld world;
        std::string error;
        ASSERT_TRUE(world.Create(seed, error)) << error;
        EXPECT_EQ(world.AvailablePositions.size(), 7u);
        EXPECT_EQ(world.NotAvailablePositions.size(), 13u);
        std::vector<Positions> all = world.AvailablePositions;
        all.insert(all.end(), world.NotAvailablePositions.begin(), world.NotAvailablePositions.end());
        std::set<int> ids;
        for (std::size_t i = 0; i < all.size(); ++i) {
            ids.insert(all[i].ID);
            EXPECT_LE(std::fabs(all[i].xPos), 19.f);
            EXPECT_LE(std::fabs(all[i].zPos), 19.f);
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const float dx = all[i].xPos - all[j].xPos, dz = all[i].zPos - all[j].zPos;
                // Squares are compared, so 9 stands for a spacing of 3.
                EXPECT_GE(dx * dx + dz * dz, 9.f) << "positions " << all[i].ID << " and " << all[j].ID;
            }
        }
        // Twenty entries that give exactly the set 0 to 19 mean that no ID is doubled across the
        // two lists and none is lost.
        EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
        ASSERT_EQ(world.ServerShapes.size(), 10u);
        ASSERT_EQ(world.ServerDiamonds.size(), 3u);
        for (int i = 0; i < 10; ++i) {
            const auto& s = world.ServerShapes[static_cast<std::size_t>(i)];
            // A shape's ID is its index; later tests rely on this when they pass an ID and then
            // read ServerShapes at the same number.
            EXPECT_EQ(s.ID, i);
            EXPECT_EQ(s.maxHealth, polytank::ServerShapeHealth(s.shapeType));
            EXPECT_EQ(s.currentHealth, s.maxHealth);
        }
        EXPECT_TRUE(world.IsConsistent());
    }
}

TEST(ServerWorld, DamageLowersTheFractionAndDestructionRespawnsElsewhereAtFullHealth) {
    ServerWorld world;
    CreateAllOfType(world, Shapes::Cube);
    // A copy, because the respawn overwrites the record's position and the old ID is still needed
    // for comparison.
    const Positions before = world.ServerShapes[0].positionValues;

    // A cube has 10 health: 4 damage leaves 6, a fraction of 0.6, and the call answers false
    // because the shape survives.
    EXPECT_FALSE(world.TakeDamageShape(0, 4.f));
    EXPECT_FLOAT_EQ(world.ServerShapes[0].currentHealth, 6.f);
    EXPECT_FLOAT_EQ(world.ReturnPercent(0), 0.6f);
    EXPECT_EQ(world.ServerShapes[0].positionValues.ID, before.ID);

    // The remaining 6 brings it to 0. When the call returns, the record is already back at 10, so
    // a caller learns of the kill from the return value and not from the health.
    EXPECT_TRUE(world.TakeDamageShape(0, 6.f));
    EXPECT_FLOAT_EQ(world.ServerShapes[0].currentHealth, 10.f);
    EXPECT_FLOAT_EQ(world.ReturnPercent(0), 1.f);
    EXPECT_NE(world.ServerShapes[0].positionValues.ID, before.ID);
    // A move takes one free position and gives the old one back, so the counts stay at 7 and 13.
    EXPECT_EQ(world.AvailablePositions.size(), 7u);
    EXPECT_EQ(world.NotAvailablePositions.size(), 13u);
    EXPECT_EQ(world.shapesDestroyed, 1);
    EXPECT_EQ(world.moves, 1);
    EXPECT_TRUE(world.IsConsistent());
}

TEST(ServerWorld, DamageToExactlyZeroDestroysEveryType) {
    struct Case {
        Shapes type;
        float health;
    };
    for (const Case& c :
         {Case{Shapes::Cube, 10.f}, Case{Shapes::Pyramid, 20.f}, Case{Shapes::IcoSphere, 100.f}}) {
        ServerWorld world;
        CreateAllOfType(world, c.type);
        EXPECT_EQ(world.ServerShapes[3].maxHealth, c.health);
        // The damage equals the full health, which pins the boundary: reaching 0 destroys the
        // shape, with no need to go below.
        EXPECT_TRUE(world.TakeDamageShape(3, c.health)) << static_cast<int>(c.type);
        EXPECT_EQ(world.ServerShapes[3].currentHealth, c.health);
    }
}

TEST(ServerWorld, ExchangesNeverLandWhereTheyLeftAndKeepThePoolWhole) {
    ServerWorld world;
    CreateAllOfType(world, Shapes::Pyramid);
    for (int i = 0; i < 200; ++i) {
        // Remainders by 3 and by 10 walk through the valid diamond and shape IDs, so each record
        // moves many times and the free positions are reused again and again.
        const int id = i % 3;
        const int was = world.ServerDiamonds[static_cast<std::size_t>(id)].positionValues.ID;
        ASSERT_TRUE(world.ExchangeDiamondPosition(id));
        EXPECT_NE(world.ServerDiamonds[static_cast<std::size_t>(id)].positionValues.ID, was);
        const int shapeWas = world.ServerShapes[static_cast<std::size_t>(i % 10)].positionValues.ID;
        ASSERT_TRUE(world.ExchangeShapePosition(i % 10));
        EXPECT_NE(world.ServerShapes[static_cast<std::size_t>(i % 10)].positionValues.ID, shapeWas);
    }
    EXPECT_TRUE(world.IsConsistent());
    EXPECT_EQ(world.diamondsMoved, 200);
    // Counts both kinds, 200 diamond moves plus 200 shape moves, while diamondsMoved leaves the
    // shapes out.
    EXPECT_EQ(world.moves, 400);
}

TEST(ServerWorld, UnknownIdsAndImpossibleMovesChangeNothing) {
    ServerWorld world;
    CreateAllOfType(world, Shapes::Cube);
    const auto free = world.AvailablePositions.size();
    const Positions first = world.ServerDiamonds[0].positionValues;
    EXPECT_FALSE(world.ExchangeDiamondPosition(3)); // IDs run 0..2
    EXPECT_FALSE(world.ExchangeDiamondPosition(-1));
    EXPECT_FALSE(world.ExchangeShapePosition(10));
    EXPECT_FALSE(world.TakeDamageShape(42, 1000.f));
    // NaN compares false with every number and would stay in the health once subtracted, so it is
    // refused and the 10 is kept.
    EXPECT_FALSE(world.TakeDamageShape(0, NAN));
    EXPECT_EQ(world.ServerShapes[0].currentHealth, 10.f);
    // An unknown ID reads as full health, while the position lookups answer null.
    EXPECT_EQ(world.ReturnPercent(42), 1.f);
    EXPECT_EQ(world.ReturnShapePosition(42), nullptr);
    EXPECT_EQ(world.ReturnDiamondPosition(3), nullptr);
    EXPECT_EQ(world.AvailablePositions.size(), free);
    EXPECT_EQ(world.ServerDiamonds[0].positionValues.ID, first.ID);
    EXPECT_EQ(world.moves, 0);

    // With every position taken a destroyed shape comes back where it was instead of failing.
    world.NotAvailablePositions.insert(world.NotAvailablePositions.end(), world.AvailablePositions.begin(),
                                       world.AvailablePositions.end());
    // The free positions were copied to the taken list first, so the pool keeps its 20 and merely
    // has none to hand out.
    world.AvailablePositions.clear();
    const int was = world.ServerShapes[1].positionValues.ID;
    // A plain exchange needs a free position and answers false without one; a kill still restores
    // the health and answers true.
    EXPECT_FALSE(world.ExchangeShapePosition(1));
    EXPECT_TRUE(world.TakeDamageShape(1, 10.f));
    EXPECT_EQ(world.ServerShapes[1].positionValues.ID, was);
    EXPECT_EQ(world.ServerShapes[1].currentHealth, 10.f);
}

TEST(ServerWorld, ADrawThatMatchesNoTypeMakesACubeWithHealth) {
    // Possibilities far short of 1 leave most draws matching no type.
    ServerWorld world;
    // With the cube's own possibility at 0, cubes come from the fallback. The three add up to 0.1,
    // so about 9 draws in 10 match nothing and some 13 of the 15 shapes should be cubes, well
    // above the 8 checked below.
    world.possibilityCube = 0.f;
    world.possibilityPyramid = 0.1f;
    world.possibilityIcoSphere = 0.f;
    world.shapesNumber = 15;
    world.positionsNumber = 30;
    std::string error;
    ASSERT_TRUE(world.Create(5, error)) << error;
    int cubes = 0;
    for (const auto& s : world.ServerShapes) {
        EXPECT_GT(s.maxHealth, 0.f);
        EXPECT_EQ(s.currentHealth, s.maxHealth);
        EXPECT_FLOAT_EQ(world.ReturnPercent(s.ID), 1.f);
        if (s.shapeType == Shapes::Cube) ++cubes;
    }
    EXPECT_GT(cubes, 8);
}

TEST(ServerWorld, SettingsThatCannotWorkAreReportedAndStillLeaveAFreePosition) {
    struct Case {
        const char* what;
        int positions;
        float distance;
        int shapes, diamonds;
        std::size_t maxShapes, maxDiamonds;
    };
    // The last two numbers are upper limits, since one position has to stay free for moves. 13
    // positions leave room for 12 records, 9 shapes and 3 diamonds; 2 points leave room for a
    // single diamond; an empty pool holds nothing.
    const Case cases[] = {
        {"a pool no bigger than the records", 13, 3.f, 10, 3, 9, 3},
        {"spacing the square cannot hold", 20, 40.f, 10, 3, 0, 1}, // only 2 points fit
        {"an empty pool", 0, 3.f, 10, 3, 0, 0},
    };
    for (const Case& c : cases) {
        ServerWorld world;
        world.positionsNumber = c.positions;
        world.distance = c.distance;
        world.shapesNumber = c.shapes;
        world.diamondsNumber = c.diamonds;
        std::string error;
        EXPECT_FALSE(world.Create(3, error)) << c.what;
        EXPECT_NE(error.find("positionsNumber"), std::string::npos) << error;
        EXPECT_LE(world.ServerShapes.size(), c.maxShapes) << c.what;
        EXPECT_LE(world.ServerDiamonds.size(), c.maxDiamonds) << c.what;
        // Without records there is nothing to move, so an empty pool needs no free position.
        if (!world.ServerShapes.empty() || !world.ServerDiamonds.empty()) {
            EXPECT_GE(world.AvailablePositions.size(), 1u) << c.what;
        }
        EXPECT_TRUE(world.IsConsistent()) << c.what;
    }
}

} // namespace
