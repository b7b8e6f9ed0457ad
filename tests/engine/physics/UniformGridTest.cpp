// The broadphase kept from step to step must report exactly the touching pairs a scan of all
// items finds, each once, however items drift, jump, grow past a cell, leave the finite plane,
// or are replaced in their slots as the world closes holes.
#include "engine/physics/UniformGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace engine;

namespace {

bool Touch(const Rect2D& a, const Rect2D& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minZ <= b.maxZ && b.minZ <= a.maxZ;
}

bool Finite(const Rect2D& r) {
    return std::isfinite(r.minX + r.minZ + r.maxX + r.maxZ);
}

struct Item {
    float x, z, w, h; // lower corner and size
    float vx, vz;     // drift per step
    std::uint32_t id;
};

Rect2D BoundsOf(const Item& it) {
    return {it.x, it.z, it.x + it.w, it.z + it.h};
}

struct GridCase {
    const char* name;
    float cellSize;
    float arena;     // items start in [-arena, arena]
    float speed;     // drift per step, at most
    float jumpEvery; // chance per step that an item jumps anywhere in the arena
    float churn;     // chance per step that an item is replaced by a new one
    bool crowded;    // whether the pair walk finds the rows crowded (and walks them without guesses)
};

class GridAgainstScan : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridAgainstScan, PairsAndQueriesMatchAScanOfEveryItemAtEveryStep) {
    const GridCase& c = GetParam();
    std::mt19937 rng(2024);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto chance = [&](float p) { return uniform(0.f, 1.f) < p; };
    std::uint32_t nextId = 1;
    auto make = [&] {
        Item it{};
        it.x = uniform(-c.arena, c.arena);
        it.z = uniform(-c.arena, c.arena);
        // Mostly below a cell; some larger than one, some a sliver.
        const float size = chance(0.05f) ? uniform(1.f, 4.f) * c.cellSize : uniform(0.f, 1.2f) * c.cellSize;
        it.w = size;
        it.h = chance(0.1f) ? 0.f : size * uniform(0.5f, 1.f);
        it.vx = uniform(-c.speed, c.speed);
        it.vz = uniform(-c.speed, c.speed);
        it.id = nextId++;
        return it;
    };
    std::vector<Item> items;
    for (int i = 0; i < 300; ++i)
        items.push_back(make());

    UniformGrid grid;
    grid.SetCellSize(c.cellSize);
    std::vector<ColliderPose> poses;
    std::vector<std::uint32_t> ids;
    int crowdedWalks = 0;
    for (int step = 0; step < 120; ++step) {
        if (step == 60) grid.SetCellSize(c.cellSize * 0.5f);
        for (Item& it : items) {
            it.x += it.vx;
            it.z += it.vz;
            if (chance(c.jumpEvery)) {
                it.x = uniform(-c.arena, c.arena);
                it.z = uniform(-c.arena, c.arena);
            }
            if (chance(c.churn)) it = make();
        }
        // The world closes holes by moving its last slot in, and grows and shrinks.
        if (step % 7 == 3 && items.size() > 10) {
            const auto hole = static_cast<std::size_t>(uniform(0.f, static_cast<float>(items.size() - 1)));
            items[hole] = items.back();
            items.pop_back();
        }
        if (step % 5 == 1)
            for (int k = 0; k < 4; ++k)
                items.push_back(make());
        poses.assign(items.size(), ColliderPose{});
        ids.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            poses[i].bounds = BoundsOf(items[i]);
            ids.push_back(items[i].id);
        }
        // A few far-off and broken items.
        if (step % 11 == 0) poses[step % items.size()].bounds.maxX = std::numeric_limits<float>::quiet_NaN();
        if (step % 13 == 0) poses[(step + 1) % items.size()].bounds = {1e9f, 1e9f, 1e9f + 1.f, 1e9f + 1.f};
        if (step % 17 == 0)
            poses[(step + 2) % items.size()].bounds = {-std::numeric_limits<float>::infinity(), 0.f, 0.f,
                                                       1.f};
        grid.Update(poses.data(), ids.data(), items.size());

        std::multiset<std::pair<std::uint32_t, std::uint32_t>> found;
        crowdedWalks += grid.crowded();
        grid.ForEachOverlappingPair(
            poses.data(), [&](std::uint32_t a, std::uint32_t b) { found.insert(std::minmax(a, b)); });
        std::multiset<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::uint32_t a = 0; a < items.size(); ++a)
            for (std::uint32_t b = a + 1; b < items.size(); ++b)
                if (Finite(poses[a].bounds) && Finite(poses[b].bounds) &&
                    Touch(poses[a].bounds, poses[b].bounds))
                    expected.insert({a, b});
        ASSERT_EQ(found, expected) << c.name << " at step " << step;

        for (int q = 0; q < 5; ++q) {
            const float x = uniform(-c.arena, c.arena), z = uniform(-c.arena, c.arena);
            const float half = q == 4 ? 4.f * c.arena : uniform(0.f, 2.f * c.cellSize);
            const Rect2D rect{x - half, z - half, x + half, z + half};
            std::vector<std::uint32_t> hits, want;
            grid.ForEachOverlapping(poses.data(), rect, [&](std::uint32_t i) { hits.push_back(i); });
            for (std::uint32_t i = 0; i < items.size(); ++i)
                if (Finite(poses[i].bounds) && Touch(poses[i].bounds, rect)) want.push_back(i);
            std::sort(hits.begin(), hits.end());
            ASSERT_EQ(hits, want) << c.name << " query " << q << " at step " << step;
        }
    }
    EXPECT_EQ(crowdedWalks > 0, c.crowded) << c.name << ": " << crowdedWalks << " crowded walks";
}

// A stack of items in the row below a lone one: walking on to the stack's row, the start of the
// next row's search passes the whole stack at once, more entries than a crowded walk counts in
// one go. Each pair must still be found once, by both ways of walking.
TEST(GridWalk, AStackPassedAtOnceByTheNextRowsStartYieldsEachPairOnce) {
    UniformGrid grid; // cells of 8, rows 4 high
    std::vector<ColliderPose> poses(1);
    poses[0].bounds = {0.f, 0.5f, 1.f, 1.f};
    for (int k = 0; k < 7; ++k) {
        ColliderPose p;
        const float x = 0.2f + 0.05f * static_cast<float>(k);
        p.bounds = {x, 4.5f, x + 0.6f, 5.f};
        poses.push_back(p);
    }
    std::vector<std::uint32_t> ids(poses.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = static_cast<std::uint32_t>(i + 1);
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> expected;
    for (std::uint32_t a = 1; a < poses.size(); ++a)
        for (std::uint32_t b = a + 1; b < poses.size(); ++b)
            expected.insert({a, b});
    std::vector<bool> crowded;
    for (int walk = 0; walk < 2; ++walk) {
        grid.Update(poses.data(), ids.data(), poses.size());
        crowded.push_back(grid.crowded());
        std::multiset<std::pair<std::uint32_t, std::uint32_t>> found;
        grid.ForEachOverlappingPair(
            poses.data(), [&](std::uint32_t a, std::uint32_t b) { found.insert(std::minmax(a, b)); });
        EXPECT_EQ(found, expected) << "walk " << walk;
    }
    EXPECT_EQ(crowded, (std::vector<bool>{false, true}));
}

INSTANTIATE_TEST_SUITE_P(Physics, GridAgainstScan,
                         ::testing::Values(
                             // Shapes drifting at walking pace in a sparse arena.
                             GridCase{"drift", 8.f, 120.f, 0.05f, 0.f, 0.002f, false},
                             // Bullets: fast, short-lived, in a crowd.
                             GridCase{"volleys", 8.f, 40.f, 0.8f, 0.f, 0.05f, true},
                             // Teleports past the insertion pass's budget.
                             GridCase{"jumps", 4.f, 60.f, 0.2f, 0.3f, 0.01f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
