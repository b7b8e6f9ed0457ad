// The arena: bounds and walls, spawn placement and the nickname pool.
#include "tests/game/support/MatchFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace polytank;
using testsupport::MatchFixture;

namespace {

// Tests the arena's geometry, the placing of tanks and the pool of bot names. The walls and bounds
// follow from the size of the floor, and SetPlayer draws spots inside the slightly smaller spawn
// bounds. It returns false while a spot is blocked or too near a bot, so callers repeat it until
// it returns true; the number of calls is limited, after which it settles for the best spot seen.
// The name pool is static and is filled again when a new arena is built.
struct Arena : MatchFixture {
    Arena() { Build(); }
};

TEST_F(Arena, FloorBoundsAndWalls) {
    // The floor is 100 units wide, so the bounds are half of that, 50 from the centre. The spawn
    // bounds are one unit less on x and z and the same on y.
    EXPECT_NEAR(arena->Bounds.x, 50.f, 1e-4f);
    EXPECT_NEAR(arena->Bounds.z, 50.f, 1e-4f);
    EXPECT_NEAR(arena->SpawnBounds.x, 49.f, 1e-4f);
    EXPECT_NEAR(arena->SpawnBounds.z, 49.f, 1e-4f);
    EXPECT_EQ(arena->SpawnBounds.y, arena->Bounds.y);
    EXPECT_EQ(arena->LevelSize, engine::Vector3(100.f, 0.f, 100.f));
    EXPECT_EQ(arena->ReturnLevelBounds(), arena->SpawnBounds);

    struct Wall {
        const char* name;
        engine::Vector3 position;
        engine::Vector3 scale;
        const char* face;
    };
    // A wall is 2 thick and centred at 51, so its inner face lies on the bound at 50. The side
    // walls are 104 long, 100 plus 2 at either end, and so cover the corners that the 100-long top
    // and bottom walls leave open.
    const Wall walls[] = {
        {"Left Wall", {-51.f, 0.f, 0.f}, {2.f, 1.f, 104.f}, "Quad_Left"},
        {"Right Wall", {51.f, 0.f, 0.f}, {2.f, 1.f, 104.f}, "Quad_Right"},
        {"Top Wall", {0.f, 0.f, 51.f}, {100.f, 1.f, 2.f}, "Quad_Top"},
        {"Bottom Wall", {0.f, 0.f, -51.f}, {100.f, 1.f, 2.f}, "Quad_Bottom"},
    };
    for (const Wall& w : walls) {
        SCOPED_TRACE(w.name);
        engine::GameObject* o = scene->Find(w.name);
        ASSERT_NE(o, nullptr);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(o->transform().position()[i], w.position[i], 1e-4f);
            EXPECT_NEAR(o->transform().localScale()[i], w.scale[i], 1e-4f);
        }
        // Only the face that looks into the arena is on.
        for (const char* face : {"Quad_Left", "Quad_Right", "Quad_Top", "Quad_Bottom"})
            EXPECT_EQ(o->transform().Find(face)->gameObject().activeSelf(), std::string_view(face) == w.face);
    }
}

TEST_F(Arena, SetPlayerPlacesInsideTheSpawnBoundsAndReportsOccupiedSpots) {
    engine::GameObject& tank = scene->CreateGameObject("PlayerTank");
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(arena->SetPlayer(tank)); // an empty arena is free everywhere
        engine::Vector3 p = tank.transform().position();
        EXPECT_LE(std::fabs(p.x), 49.f);
        EXPECT_LE(std::fabs(p.z), 49.f);
        EXPECT_EQ(p.y, arena->heightSpawn);
    }
    // A trigger of a blocking layer within 5 units on every axis makes the spot occupied.
    engine::GameObject& shape = scene->CreateGameObject("Cube_0");
    shape.SetLayer(app::MatchLayers::Shape);
    shape.AddComponent<engine::CircleCollider>().SetIsTrigger(true);
    // The scene is stepped after a collider is added or moved, so that the physics knows of it
    // before a spot is tested.
    scene->Tick(0.02f);
    // The spot is about 5.66 units from the shape in a straight line but 4 on each axis, so it is
    // inside the tested square and counts as taken.
    EXPECT_FALSE(arena->IsFree({4.f, 0.5f, -4.f}, 5.f));
    EXPECT_TRUE(arena->IsFree({6.f, 0.5f, 0.f}, 5.f));
    engine::GameObject& wallLayer = scene->CreateGameObject("Decor");
    wallLayer.SetLayer(app::MatchLayers::Wall); // not in the spawn mask
    wallLayer.AddComponent<engine::CircleCollider>();
    wallLayer.transform().SetPosition({20.f, 0.5f, 20.f});
    scene->Tick(0.02f);
    EXPECT_TRUE(arena->IsFree({20.f, 0.5f, 20.f}, 5.f));
}

TEST_F(Arena, ACrowdedArenaEndsTheSpawnRetriesOnTheLeastCrowdedSpot) {
    // Blockers everywhere: no spot is free.
    for (int x = -50; x <= 50; x += 8)
        for (int z = -50; z <= 50; z += 8) {
            // Blockers stand 8 apart from -50 to 46, so a spot within the spawn bounds has one no
            // more than 4 away on each axis.
            engine::GameObject& b = scene->CreateGameObject("Block");
            b.SetLayer(app::MatchLayers::Tank);
            b.AddComponent<engine::CircleCollider>().SetRadius(1.f);
            b.transform().SetPosition({float(x), 0.5f, float(z)});
        }
    scene->Tick(0.02f);
    engine::GameObject& tank = scene->CreateGameObject("PlayerTank");
    // Counting starts at 1 to include the final call, the one that returns true. If SetPlayer
    // never gave in, this loop would not end.
    int calls = 1;
    while (!arena->SetPlayer(tank))
        ++calls;
    EXPECT_EQ(calls, GameValues_Manager::kMaxSpawnTries);
    engine::Vector3 spot = arena->FindFreeSpot(3.f);
    EXPECT_LE(std::fabs(spot.x), 49.f);
}

TEST_F(Arena, ANewLifeStartsWhereNoBotStandsNear) {
    // Without this link the arena could not see the list of bots, and the distance checks below
    // would prove nothing.
    ASSERT_EQ(arena->gameController, gc) << "the arena finds the match rules by their tag";
    // A ring of bots round the middle of the arena, one corner of it left clear.
    gc->Enemies.clear();
    for (int i = 0; i < 12; ++i) {
        engine::GameObject& bot = scene->CreateGameObject("Enemy_" + std::to_string(i));
        // 0.5236 radians is 30 degrees, so twelve bots close the circle, at a radius of 20.
        const float a = static_cast<float>(i) * 0.5236f;
        bot.transform().SetPosition({std::cos(a) * 20.f, 0.5f, std::sin(a) * 20.f});
        gc->Enemies.push_back(&bot.transform());
    }
    engine::GameObject& tank = scene->CreateGameObject("PlayerTank");
    for (int life = 0; life < 20; ++life) {
        int calls = 1;
        while (!arena->SetPlayer(tank))
            ++calls;
        // Reaching the limit would mean that the arena had given up and taken a crowded spot, so
        // staying below it shows that a clear one was found.
        ASSERT_LT(calls, GameValues_Manager::kMaxSpawnTries) << "a clear spot exists, so it is found";
        EXPECT_EQ(arena->BotsNear(tank.transform().position(), arena->safeSpawnDistance), 0);
    }
    // An inactive bot (being placed again) does not count; with the check off any spot will do.
    for (engine::Transform* bot : gc->Enemies)
        bot->gameObject().SetActive(false);
    // This is exactly where bot 0 stands (cos 0 x 20 = 20), so the count is zero solely because
    // the bots are inactive.
    EXPECT_EQ(arena->BotsNear({20.f, 0.5f, 0.f}, 5.f), 0);
    // Zero turns the distance check off. The bots are active again, so the forty successes come
    // from this setting and not from their absence.
    arena->safeSpawnDistance = 0.f;
    for (engine::Transform* bot : gc->Enemies)
        bot->gameObject().SetActive(true);
    int free = 0;
    for (int i = 0; i < 40; ++i)
        free += arena->SetPlayer(tank) ? 1 : 0;
    EXPECT_EQ(free, 40) << "nothing blocks, and no bot distance is asked for";
}

TEST_F(Arena, WithBotsEverywhereTheSpawnSettlesOnTheFewestBotsNear) {
    gc->Enemies.clear();
    // A 7 by 7 grid of bots 15 units apart. They have no colliders added here, so it is their
    // distance that refuses a spot.
    for (int x = -45; x <= 45; x += 15)
        for (int z = -45; z <= 45; z += 15) {
            engine::GameObject& bot = scene->CreateGameObject("Enemy");
            bot.transform().SetPosition({float(x), 0.5f, float(z)});
            gc->Enemies.push_back(&bot.transform());
        }
    engine::GameObject& tank = scene->CreateGameObject("PlayerTank");
    int calls = 1;
    while (!arena->SetPlayer(tank))
        ++calls;
    EXPECT_EQ(calls, GameValues_Manager::kMaxSpawnTries) << "no spot is clear of bots: the retries end";
    EXPECT_LE(arena->BotsNear(tank.transform().position(), arena->safeSpawnDistance), 4)
        << "the least crowded spot among the draws";
}

TEST_F(Arena, NicknamesAreUniqueWhileHeldAndGivenBack) {
    const std::size_t full = GameValues_Manager::DefaultNames().size();
    ASSERT_EQ(full, 95u);
    ASSERT_EQ(GameValues_Manager::Names.size(), full);
    std::string first = arena->GetName();
    EXPECT_EQ(GameValues_Manager::Names.size(), full - 1);
    // Boom Boom is in the pool twice, so drawing one copy leaves the other; any other name is gone
    // once it is drawn.
    EXPECT_EQ(std::count(GameValues_Manager::Names.begin(), GameValues_Manager::Names.end(), first),
              first == "Boom Boom" ? 1 : 0);
    arena->GetName(first); // a respawn gives its name back before drawing
    EXPECT_EQ(GameValues_Manager::Names.size(), full - 1);
    // Drawing more names than the pool holds still labels every bot.
    std::vector<std::string> held;
    // The pool holds 94 names at this point and 100 are drawn, so the last six are asked for when
    // it is already empty and must still get a label.
    for (std::size_t i = 0; i < full + 5; ++i)
        held.push_back(arena->GetName());
    EXPECT_TRUE(GameValues_Manager::Names.empty());
    for (const std::string& n : held)
        EXPECT_FALSE(n.empty());
}

TEST_F(Arena, ThePoolIsFullAgainInANewArena) {
    arena->GetName();
    // A second Build in the same test, after a name was taken, shows that the static pool is
    // refilled and does not stay one short.
    Build();
    EXPECT_EQ(GameValues_Manager::Names.size(), 95u);
    EXPECT_EQ(GameValues_Manager::Names.front(), "Johny Hou");
    // The text is compared exactly, with its trailing space, and the position pins the order of
    // the pool.
    EXPECT_EQ(GameValues_Manager::Names[69], "Solar Sytem ");
}

} // namespace
