// Overlap-box queries: masked layers, triggers and solids alike, exact shapes, a bounded
// buffer, and the positions spawn loops rely on (last step's, or enable time's).
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <random>

using namespace engine;
using namespace physics_test;

namespace {

struct OverlapBoxQuery : PhysicsFixture {
    /// The pose of the query box about (x, z), for checking against a scan.
    static ColliderPose QueryBox(float x, float z, float half) {
        ColliderPose box;
        box.isBox = true;
        box.center = Vector2(x, z);
        box.halfExtents = Vector2(half);
        return box;
    }
    std::vector<std::string> Query(float x, float z, float half, LayerMask mask = LayerMask::Everything(),
                                   int capacity = 64) {
        std::vector<Collider*> buffer(static_cast<std::size_t>(capacity) + 1, nullptr);
        int n = Physics::OverlapBoxNonAlloc(Vector3(x, 0.f, z), Vector3(half), buffer.data(), capacity, mask);
        EXPECT_EQ(buffer[static_cast<std::size_t>(capacity)], nullptr) << "wrote past the capacity";
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(buffer[static_cast<std::size_t>(i)]->gameObject().name());
        return names;
    }
};

TEST_F(OverlapBoxQuery, FindsTriggersAndSolidsOnMaskedLayersOnly) {
    Circle("Trigger1", 0.f, 0.f, 0.5f, true).gameObject().SetLayer(1);
    Circle("Solid1", 1.f, 0.f, 0.5f, false).gameObject().SetLayer(1);
    Box("Trigger2", 0.f, 1.f, 1.f, 1.f, 30.f, true).gameObject().SetLayer(2);
    Box("Solid3", -1.f, 0.f, 1.f, 1.f, 0.f, false).gameObject().SetLayer(3);
    Step();
    const struct {
        std::uint32_t mask;
        std::vector<std::string> expected;
    } cases[] = {
        {0b1010u, {"Trigger1", "Solid1", "Solid3"}},
        {0b0100u, {"Trigger2"}},
        {0b0001u, {}},
        {0xffffffffu, {"Trigger1", "Solid1", "Trigger2", "Solid3"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Query(0.f, 0.f, 3.f, LayerMask(c.mask)), c.expected) << c.mask;
}

TEST_F(OverlapBoxQuery, TestsTrueShapesAndCountsTouching) {
    Box("Turned", 5.f, 0.f, 2.f, 2.f, 45.f); // corner 1.414 from its centre, towards -x
    Circle("Round", 0.f, 5.f, 1.f);
    Box("Flush", -4.f, 0.f, 2.f, 2.f); // right edge exactly at x = -3
    Step();
    // Half 3 about x = 0.6 reaches x = 3.6: just the turned box's corner (at 3.586).
    EXPECT_EQ(Query(0.6f, 0.f, 3.f), std::vector<std::string>({"Turned"}));
    EXPECT_EQ(Query(0.5f, 0.f, 3.f), std::vector<std::string>{});
    // Inside the bounds of the turned box and of the circle, outside both shapes.
    EXPECT_EQ(Query(2.9f, 2.f, 1.f), std::vector<std::string>{});
    EXPECT_EQ(Query(1.8f, 3.2f, 1.f), std::vector<std::string>{});
    EXPECT_EQ(Query(-1.5f, 0.f, 1.5f), std::vector<std::string>({"Flush"})); // right edge touches
    EXPECT_EQ(Query(-6.f, 0.f, 1.f), std::vector<std::string>({"Flush"}));   // left edge touches
}

TEST_F(OverlapBoxQuery, BufferBoundsTheResultsLowestIdsFirst) {
    for (int i = 0; i < 80; ++i)
        Circle("C" + std::to_string(i), 0.01f * static_cast<float>(i), 0.f, 0.5f);
    Step();
    std::vector<std::string> got = Query(0.f, 0.f, 3.f, LayerMask::Everything(), 50);
    ASSERT_EQ(got.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(got[static_cast<std::size_t>(i)], "C" + std::to_string(i));
    Collider* none[1];
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0.f), Vector3(3.f), none, 0, LayerMask::Everything()), 0);
}

TEST_F(OverlapBoxQuery, MovedCollidersKeepTheirLastStepPosition) {
    auto& gem = Circle("Gem", 0.f, 0.f, 0.5f);
    Step();
    MoveTo(gem, 20.f, 0.f); // a gem that jumps to a new spot does not find itself there
    EXPECT_EQ(Query(20.f, 0.f, 3.f), std::vector<std::string>{});
    EXPECT_EQ(Query(0.f, 0.f, 3.f), std::vector<std::string>({"Gem"}));
    Step();
    EXPECT_EQ(Query(20.f, 0.f, 3.f), std::vector<std::string>({"Gem"}));
    EXPECT_EQ(Query(0.f, 0.f, 3.f), std::vector<std::string>{});
}

TEST_F(OverlapBoxQuery, NewlyEnabledCollidersAreFoundWhereTheyWereEnabled) {
    auto& shape = Circle("Shape", 0.f, 0.f, 0.5f);
    Step();
    shape.gameObject().SetActive(false);
    EXPECT_EQ(Query(0.f, 0.f, 3.f), std::vector<std::string>{}); // switched off: never found
    MoveTo(shape, 30.f, 0.f);
    EXPECT_EQ(Query(30.f, 0.f, 3.f), std::vector<std::string>{});
    shape.gameObject().SetActive(true);
    EXPECT_EQ(Query(30.f, 0.f, 3.f), std::vector<std::string>({"Shape"}));
    MoveTo(shape, 40.f, 0.f); // moved after enabling, before a step: still at 30
    EXPECT_EQ(Query(40.f, 0.f, 3.f), std::vector<std::string>{});
    EXPECT_EQ(Query(30.f, 0.f, 3.f), std::vector<std::string>({"Shape"}));
    Circle("Late", 50.f, 0.f, 0.5f); // created between steps
    EXPECT_EQ(Query(50.f, 0.f, 3.f), std::vector<std::string>({"Late"}));
}

TEST_F(OverlapBoxQuery, FindsCollidersLargerThanACell) {
    world().SetCellSize(2.f);
    Box("Wall", 0.f, 0.f, 100.f, 2.f, 0.f, false);
    Circle("Rock", 30.f, 0.f, 3.f);
    Step();
    EXPECT_EQ(Query(-45.f, 0.f, 1.f), std::vector<std::string>({"Wall"}));
    EXPECT_EQ(Query(29.f, 0.f, 1.f), std::vector<std::string>({"Wall", "Rock"}));
    EXPECT_EQ(Query(0.f, 10.f, 1.f), std::vector<std::string>{});
}

// Many shapes spread over many cells, each found exactly once, as a brute-force scan finds them.
TEST_F(OverlapBoxQuery, GridAgreesWithAScanOfEveryCollider) {
    world().SetCellSize(2.f);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-40.f, 40.f), size(0.2f, 5.f), yaw(0.f, 360.f);
    std::vector<Collider*> all;
    for (int i = 0; i < 400; ++i) {
        if (i % 2)
            all.push_back(&Circle("C" + std::to_string(i), pos(rng), pos(rng), 0.5f * size(rng)));
        else
            all.push_back(&Box("B" + std::to_string(i), pos(rng), pos(rng), size(rng), size(rng), yaw(rng),
                               i % 3 != 0));
    }
    Step();
    for (int q = 0; q < 200; ++q) {
        const float x = pos(rng), z = pos(rng), half = 0.5f * size(rng);
        const ColliderPose box = QueryBox(x, z, half);
        std::vector<std::string> expected;
        for (Collider* c : all)
            if (shape_overlap::Overlaps(box, c->ComputePose())) expected.push_back(c->gameObject().name());
        EXPECT_EQ(Query(x, z, half, LayerMask::Everything(), 500), expected) << "query at " << x << ", " << z;
    }
}

// A scene filling up between steps: hundreds of colliders switched on, each query finding them at
// the poses they were switched on at, some switched off or moved again before the step.
TEST_F(OverlapBoxQuery, ACrowdEnabledBetweenStepsIsFoundAsAScanFindsIt) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-60.f, 60.f), radius(0.2f, 2.f);
    Step();
    std::vector<CircleCollider*> all;
    std::vector<ColliderPose> enabledAt;
    auto check = [&](const char* when) {
        for (int q = 0; q < 40; ++q) {
            const float x = pos(rng), z = pos(rng), half = 2.f * radius(rng);
            const ColliderPose box = QueryBox(x, z, half);
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < all.size(); ++i)
                if (all[i]->gameObject().activeSelf() && shape_overlap::Overlaps(box, enabledAt[i]))
                    expected.push_back(all[i]->gameObject().name());
            ASSERT_EQ(Query(x, z, half, LayerMask::Everything(), 1000), expected) << when << ", query " << q;
        }
    };
    for (int i = 0; i < 900; ++i) {
        all.push_back(&Circle("C" + std::to_string(i), pos(rng), pos(rng), radius(rng)));
        enabledAt.push_back(*world().PoseOf(*all.back())); // the radius is set after enabling
        if (i % 100 == 99) check("filling up");
    }
    for (std::size_t i = 0; i < all.size(); i += 7)
        all[i]->gameObject().SetActive(false);
    for (std::size_t i = 3; i < all.size(); i += 5)
        MoveTo(*all[i], pos(rng), pos(rng)); // found where it was switched on until the step
    check("after switching some off and moving some");
    Step();
    for (std::size_t i = 0; i < all.size(); ++i)
        enabledAt[i] = all[i]->ComputePose();
    check("after the step");
}

} // namespace
