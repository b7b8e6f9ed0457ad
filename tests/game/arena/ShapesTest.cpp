// Shapes: spawning by probability and per-type names, damage and respawn, drift inside the
// bounds, bounces, the floating bar and the off-screen freeze.

#include "tests/game/ArenaFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace arenatest {
namespace {

// Starts an arena full of shapes and reaches them through the registry ShapesValues, whose entries
// link the part that moves a shape with the part that takes damage. Tests then overwrite drift
// fields or positions and either step frames or call TakeDamage and Touch directly. Movement tests
// set timeChange far ahead, so that no new random direction spoils the expected path. Where a test
// asks for a name such as Cube_0, it gives that type probability 1 so the name surely exists. The
// helper groups names by the part before the underscore: Cube_12 counts under Cube.
std::map<std::string, int> CountByPrefix(const Shapes_Manager& shapes) {
    std::map<std::string, int> counts;
    for (const auto& [name, values] : shapes.ShapesValues)
        counts[name.substr(0, name.find('_'))]++;
    return counts;
}

TEST(Shapes, SpawnFollowsProbabilitiesAndNumbersEachTypeFromZero) {
    ArenaConfig config;
    config.startShapes = 100;
    ArenaScene a(config);
    a.Start();
    auto counts = CountByPrefix(*a.shapes);
    // The default probabilities 0.6, 0.25 and 0.15 add up to 1, so no slot may stay empty.
    // Indexing the map adds a zero for a type that never came up, and the loop below then skips
    // it.
    EXPECT_EQ(counts["Cube"] + counts["Pyramid"] + counts["IcoSphere"], 100);
    // The margins are close to three standard deviations: for cubes, the root of 100 * 0.6 * 0.4
    // is about 4.9, so 15 allows for ordinary chance.
    EXPECT_NEAR(counts["Cube"], 60, 15);
    EXPECT_NEAR(counts["Pyramid"], 25, 12);
    EXPECT_NEAR(counts["IcoSphere"], 15, 10);
    for (const auto& [prefix, n] : counts)
        for (int i = 0; i < n; ++i) {
            // With n shapes of a type and n different names from 0 to n - 1 all found, the
            // numbering has neither a gap nor a stray number.
            std::string name = prefix + "_" + std::to_string(i);
            ASSERT_TRUE(a.shapes->ShapesValues.count(name)) << name;
            const ShapeValues& v = a.shapes->ShapesValues[name];
            ASSERT_TRUE(v.shapeLogic && v.shapeTakeDamage);
            engine::GameObject& go = v.shapeTakeDamage->gameObject();
            EXPECT_TRUE(go.activeSelf());
            EXPECT_EQ(go.transform().parent()->gameObject().name(), prefix + "s Parent");
            engine::Vector3 p = go.transform().position();
            // Start has already run one frame, so a shape placed at the edge may have drifted
            // slightly; hence the 0.1.
            EXPECT_LE(std::fabs(p.x), a.arena->SpawnBounds.x + 0.1f);
            EXPECT_LE(std::fabs(p.z), a.arena->SpawnBounds.z + 0.1f);
            EXPECT_FLOAT_EQ(p.y, a.arena->heightSpawn);
        }
}

TEST(Shapes, ProbabilitiesThatDoNotSumToOneAreReportedAndLeaveSlotsEmpty) {
    ArenaConfig config;
    config.startShapes = 200;
    config.possibilityCube = 0.5f;
    config.possibilityPyramid = 0.25f;
    config.possibilityIcoSphere = 0.15f;
    // The count is taken before the scene is built, so errors logged earlier in the run do not
    // pass for this one.
    int errorsBefore = engine::Log::Count(engine::Log::Level::Error);
    ArenaScene a(config);
    a.Start();
    EXPECT_GT(engine::Log::Count(engine::Log::Level::Error), errorsBefore);
    int made = static_cast<int>(a.shapes->ShapesValues.size());
    // The sum is 0.9, so about 180 of 200 slots are filled. The lower limit of 160 catches a
    // spawner that gives up after the first empty slot.
    EXPECT_LT(made, 200);
    EXPECT_GT(made, 160); // about one slot in ten is empty
}

// The expected figures for one shape type. The name doubles as the registry prefix, and exp is
// also what the destroying hit returns.
struct TypeRow {
    Shapes type;
    const char* name;
    int maxHealth;
    int exp;
    engine::Color32 color;
};

class ShapeTypes : public ::testing::TestWithParam<TypeRow> {};

TEST_P(ShapeTypes, DestructionPaysOnceAndRespawnsAtFullHealthInTheSameFrame) {
    const TypeRow& row = GetParam();
    ArenaConfig config;
    config.startShapes = 30;
    // The tested type gets the whole probability, so every slot is filled with it and number 0
    // exists.
    config.possibilityCube = row.type == Shapes::Cube ? 1.f : 0.f;
    config.possibilityPyramid = row.type == Shapes::Pyramid ? 1.f : 0.f;
    config.possibilityIcoSphere = row.type == Shapes::IcoSphere ? 1.f : 0.f;
    ArenaScene a(config);
    a.Start();
    // An unknown name gives an empty ShapeValues, so the pointer is checked before it is
    // dereferenced.
    ShapeValues v = a.Shape(std::string(row.name) + "_0");
    ASSERT_TRUE(v.shapeTakeDamage);
    ShapeTakeDamage& s = *v.shapeTakeDamage;
    EXPECT_EQ(s.maxHealth, row.maxHealth);
    EXPECT_EQ(s.health, row.maxHealth);
    EXPECT_EQ(s.exp, row.exp);
    EXPECT_EQ(s.particleColor, row.color);

    // Fractions of a point are dropped: 1.9 damage takes 1.
    EXPECT_EQ(s.TakeDamage(1.9f), 0.f);
    EXPECT_EQ(s.health, row.maxHealth - 1);
    // The bar's x scale is the share of health left: a cube at 9 of 10 shows 0.9.
    EXPECT_FLOAT_EQ(s.healthBar->localScale().x, float(row.maxHealth - 1) / float(row.maxHealth));

    engine::Vector3 before = s.transform().position();
    // One point is already gone, so this hit is one more than needed: 10 against a cube's 9. The
    // surplus must not carry over to the respawned shape, which is why full health is expected
    // below.
    EXPECT_EQ(s.TakeDamage(float(row.maxHealth)), float(row.exp));
    EXPECT_TRUE(s.gameObject().activeSelf());
    EXPECT_EQ(s.health, row.maxHealth);
    EXPECT_FLOAT_EQ(s.healthBar->localScale().x, 1.f);
    EXPECT_FALSE(s.healthCanvas->activeSelf());
    EXPECT_NE(s.transform().position(), before);
    // A second, smaller hit on the respawned shape is an ordinary hit again.
    EXPECT_EQ(s.TakeDamage(1.f), 0.f);
}

INSTANTIATE_TEST_SUITE_P(AllTypes, ShapeTypes,
                         ::testing::Values(TypeRow{Shapes::Cube, "Cube", 10, 10, {255, 255, 0, 255}},
                                           TypeRow{Shapes::Pyramid, "Pyramid", 20, 25, {255, 0, 0, 255}},
                                           TypeRow{
                                               Shapes::IcoSphere, "IcoSphere", 100, 150, {255, 0, 255, 255}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shapes, CubeHitForNinePointNineKeepsOnePoint) {
    ArenaConfig config;
    config.startShapes = 5;
    config.possibilityCube = 1.f;
    config.possibilityPyramid = 0.f;
    config.possibilityIcoSphere = 0.f;
    ArenaScene a(config);
    a.Start();
    ShapeTakeDamage& s = *a.Shape("Cube_0").shapeTakeDamage;
    // 9.9 is cut to 9, which leaves 1 of the cube's 10 points. Rounding to 10 would destroy it and
    // return experience.
    EXPECT_EQ(s.TakeDamage(9.9f), 0.f);
    EXPECT_EQ(s.health, 1);
    // NaN has no defined conversion to int in C++, so it has to be caught before the fraction is
    // dropped.
    EXPECT_EQ(s.TakeDamage(std::nanf("")), 0.f); // a broken damage value changes nothing
    EXPECT_EQ(s.health, 1);
}

TEST(Shapes, DriftTurnsBackAtTheBoundWithinOneStep) {
    ArenaConfig config;
    config.startShapes = 1;
    ArenaScene a(config);
    a.Start();
    ShapeLogic& logic = *a.shapes->ShapesValues.begin()->second.shapeLogic;
    ASSERT_TRUE(logic.enabled()) << "shapes under the camera move";
    float bound = a.arena->SpawnBounds.x;
    // The shape starts 0.05 inside the bound and heads straight out. At speed 3 and 60 frames a
    // second it covers 0.05 a frame, so it meets the bound almost at once.
    logic.transform().SetPosition({bound - 0.05f, 1.f, 0.f});
    logic.drift.moveDirection = {1.f, 0.f, 0.f};
    logic.drift.timeChange = 1000.f;
    logic.drift.speed = 3.f;
    float step = 3.f / 60.f;
    float maxX = 0.f;
    for (int i = 0; i < 120; ++i) {
        a.Frame();
        maxX = std::max(maxX, logic.transform().position().x);
    }
    // The turn may come after the step that crosses the bound, so one step of overshoot is
    // allowed, plus a little for rounding.
    EXPECT_LE(maxX, bound + step + 1e-3f);
}

TEST(Shapes, MeshSpinsByItsSpeedTimesTheFrameTimeAsEitherChanges) {
    ArenaConfig config;
    config.startShapes = 1;
    ArenaScene a(config);
    a.Start();
    ShapeLogic& logic = *a.shapes->ShapesValues.begin()->second.shapeLogic;
    ASSERT_NE(logic.thisMesh, nullptr);
    // The turn kept from one frame to the next must follow a new speed or a new frame time.
    const struct {
        float degreesPerSecond, dt;
    } frames[] = {{30.f, 1.f / 60.f},  {30.f, 1.f / 60.f}, {45.f, 1.f / 60.f}, {45.f, 1.f / 30.f},
                  {-20.f, 1.f / 30.f}, {0.f, 1.f / 60.f},  {30.f, 1.f / 60.f}};
    // Rows one and two are equal, row three changes the speed alone and row four the frame time
    // alone. The turns run from 0.5 degrees (30 at 1/60) to 1.5 (45 at 1/30), then backwards, to
    // none, and on again.
    for (const auto& f : frames) {
        logic.drift.rotationSpeed = f.degreesPerSecond;
        const engine::Quaternion before = logic.thisMesh->localRotation();
        a.Frame(f.dt);
        const engine::Quaternion expected =
            glm::normalize(before * engine::Quat::AngleAxis(f.degreesPerSecond * f.dt, engine::Vec::up));
        // The comparison is exact, so the expected value is built with the same product order and
        // the same normalising. Multiplying on the right turns the mesh about its own up axis.
        EXPECT_EQ(logic.thisMesh->localRotation(), expected) << f.degreesPerSecond << " deg/s, dt " << f.dt;
    }
}

TEST(Shapes, ShapesUpdatedTogetherEachMoveAndSpinAsAloneTheyWould) {
    // Eleven shapes make two batches of four and a remainder; one in the first batch has lost
    // its mesh (it only moves, between batched ones) and one is switched off (it stands still).
    ArenaConfig config;
    config.startShapes = 11;
    ArenaScene a(config);
    a.Start();
    std::vector<ShapeLogic*> logics;
    for (const auto& [name, values] : a.shapes->ShapesValues)
        logics.push_back(values.shapeLogic);
    ASSERT_EQ(logics.size(), 11u);
    // Kept aside because the logic loses its pointer, while the test still has to see that this
    // mesh stays unturned.
    engine::Transform* const lostMesh = logics[2]->thisMesh;
    logics[2]->thisMesh = nullptr;
    logics[6]->SetEnabled(false);
    const float dt = 1.f / 60.f;
    for (int frame = 0; frame < 3; ++frame) {
        struct Before {
            engine::Vector3 position, step;
            engine::Quaternion mesh;
        };
        std::vector<Before> before;
        for (std::size_t i = 0; i < logics.size(); ++i) {
            ShapeLogic* l = logics[i];
            l->drift.timeChange = 1000.f; // no new direction: the step is known beforehand
            // Apart, off the edges: no bump and no turn at a bound changes the step.
            const float x = a.arena->SpawnBounds.x * (-0.8f + 0.16f * static_cast<float>(i));
            // The eleven places run from -0.8 to 0.8 of the bound in steps of 0.16, so the
            // outermost shapes keep a fifth of the way free.
            l->transform().SetPosition({x, 1.f, 0.f});
            const engine::Quaternion mesh =
                l->thisMesh ? l->thisMesh->localRotation() : lostMesh->localRotation();
            // Recorded after the move to the new place and before the frame, since both the step
            // and the turn are measured from here.
            before.push_back({l->transform().position(),
                              l->drift.moveDirection * dt * l->drift.speed * l->drift.boost, mesh});
        }
        a.Frame(dt);
        for (std::size_t i = 0; i < logics.size(); ++i) {
            const ShapeLogic& l = *logics[i];
            const bool moves = i != 6;
            const engine::Vector3 moved = l.transform().position() - before[i].position;
            // Positions get a tolerance because subtracting two floats loses digits; the rotations
            // below are compared exactly.
            EXPECT_NEAR(moved.x, moves ? before[i].step.x : 0.f, 1e-4f) << i;
            EXPECT_NEAR(moved.z, moves ? before[i].step.z : 0.f, 1e-4f) << i;
            const engine::Quaternion turned = glm::normalize(
                before[i].mesh * engine::Quat::AngleAxis(l.drift.rotationSpeed * dt, engine::Vec::up));
            const engine::Quaternion mesh =
                l.thisMesh ? l.thisMesh->localRotation() : lostMesh->localRotation();
            // Number 2 moves but has no mesh to turn, and number 6 does neither, so both must keep
            // the old rotation.
            EXPECT_EQ(mesh, moves && l.thisMesh ? turned : before[i].mesh) << i;
        }
    }
}

TEST(Shapes, BoostDecaysInStepsBackToTheRestingSpeed) {
    ArenaConfig config;
    config.startShapes = 1;
    ArenaScene a(config);
    a.Start();
    ShapeLogic& logic = *a.shapes->ShapesValues.begin()->second.shapeLogic;
    logic.BoostSpeed(5.f);
    EXPECT_GT(logic.drift.boost, 4.8f);
    a.Seconds(1.f);
    // One second holds about ten decay steps, so much of the boost of 5 must still be there.
    EXPECT_GT(logic.drift.boost, 2.f); // one frame's worth of decay per 0.1 s step
    a.Seconds(2.5f);
    // After 3.5 seconds in total the boost has to rest on startBoost itself, not slip below it.
    EXPECT_FLOAT_EQ(logic.drift.boost, logic.drift.startBoost);
}

TEST(Shapes, TouchingShapesPushEachOtherApart) {
    ArenaConfig config;
    config.startShapes = 2;
    config.possibilityCube = 1.f;
    config.possibilityPyramid = 0.f;
    config.possibilityIcoSphere = 0.f;
    ArenaScene a(config);
    a.Start();
    ShapeValues left = a.Shape("Cube_0"), right = a.Shape("Cube_1");
    // The centres are 1 apart and the radii are 1 each, so the cubes overlap. Both lie on the x
    // axis, so the push has no z part.
    left.shapeLogic->transform().SetPosition({-0.5f, 1.f, 0.f});
    right.shapeLogic->transform().SetPosition({0.5f, 1.f, 0.f});
    a.Touch(ArenaScene::ColliderOf(*left.shapeLogic), ArenaScene::ColliderOf(*right.shapeLogic));
    EXPECT_LT(left.shapeLogic->drift.moveDirection.x, 0.f);
    EXPECT_GT(right.shapeLogic->drift.moveDirection.x, 0.f);
    EXPECT_NEAR(left.shapeLogic->drift.moveDirection.z, 0.f, 1e-5f);
    EXPECT_GT(left.shapeLogic->drift.boost, 1.f);
}

TEST(Shapes, BarShowsOnceTouchedAndHidesOffScreen) {
    ArenaConfig config;
    config.startShapes = 1;
    ArenaScene a(config);
    a.Start();
    // The floor ends 30 from the middle, so at (100, 100) the tank touches nothing until Touch
    // delivers the contact.
    TestTank player = a.Tank("player", true, 100.f, 100.f);
    ArenaScene::Arm(player, true);
    ShapeTakeDamage& s = *a.shapes->ShapesValues.begin()->second.shapeTakeDamage;
    EXPECT_FALSE(s.healthCanvas->activeSelf());
    a.Touch(ArenaScene::ColliderOf(s), *player.collider);
    EXPECT_TRUE(s.healthCanvas->activeSelf());
    // Body damage is cut to whole points like any hit and taken once, though both sides hear of
    // the contact. The shape has to survive it, as a respawn would restore its health and hide the
    // bar.
    EXPECT_EQ(s.health, s.maxHealth - static_cast<int>(player.stats->bodyDamange()));

    // Off screen the shape freezes, cannot be hit and hides its bar; back on screen the bar
    // returns because the shape is still damaged.
    a.camera->transform().SetPosition({5000.f, 120.f, 0.f});
    a.Frame();
    ShapeLogic& logic = *a.shapes->ShapesValues.begin()->second.shapeLogic;
    EXPECT_FALSE(logic.enabled());
    EXPECT_FALSE(ArenaScene::ColliderOf(s).enabled());
    EXPECT_FALSE(s.healthCanvas->activeSelf());
    engine::Vector3 frozen = s.transform().position();
    a.Seconds(0.5f);
    EXPECT_EQ(s.transform().position(), frozen);
    a.camera->transform().SetPosition({0.f, 120.f, 0.f});
    a.Frame();
    EXPECT_TRUE(logic.enabled());
    EXPECT_TRUE(s.healthCanvas->activeSelf());
}

} // namespace
} // namespace arenatest
