// One wiring for every tank: the hub records its siblings and each points back at it.
#include "game/match/TankWiring.h"
#include "game/arena/VisibilityManager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/AssertThrows.h"

#include <gtest/gtest.h>

using namespace polytank;
using namespace engine;

namespace {

// Tests the step that ties a tank's components together: WireTankHub records the components found
// beside the hub and makes them point back at it, and TankHubIsWired checks the result. The
// fixture starts with a bare tank that has just a hub, so a test decides which siblings exist
// before it wires. The last test checks that a hub left half wired is stopped when the scene
// finishes building.
struct TankWiring : ::testing::Test {
    Scene scene{"wiring", 1};
    GameObject& tank = scene.CreateGameObject("Tank");
    AllReferencesManager& hub = tank.AddComponent<AllReferencesManager>();
};

TEST_F(TankWiring, EverySiblingIsRecordedAndPointsBackAtTheHub) {
    auto& rb = tank.AddComponent<Rigidbody>();
    auto& stats = tank.AddComponent<StatsManager>();
    auto& upgrades = tank.AddComponent<UpgradeManager>();
    auto& shoot = tank.AddComponent<ShootManager>();
    auto& drones = tank.AddComponent<MobGeneratingManager>();
    auto& visibility = tank.AddComponent<VisibilityManager>();
    Transform& mesh = scene.CreateGameObject("Mesh", &tank.transform()).transform();
    // Only the mesh transform is supplied; the two null entries stand for transforms this tank
    // does not have, and the hub is still accepted as wired.
    WireTankHub(hub, {nullptr, &mesh, nullptr});
    EXPECT_EQ(hub.thisRb, &rb);
    EXPECT_EQ(hub.thisTr, &tank.transform());
    EXPECT_EQ(hub.statsManager, &stats);
    EXPECT_EQ(hub.upgradeManager, &upgrades);
    EXPECT_EQ(hub.shootManager, &shoot);
    EXPECT_EQ(hub.mobGeneratingManager, &drones);
    EXPECT_EQ(hub.visibilityManager, &visibility);
    for (AllReferencesManager* back :
         {stats.localReferencesManager, upgrades.localReferencesManager, shoot.localReferencesManager,
          drones.localReferencesManager, visibility.localReferencesManager})
        EXPECT_EQ(back, &hub);
    EXPECT_EQ(hub.meshTr, &mesh);
    EXPECT_EQ(hub.upgradesTr, nullptr);
    // This tank has no controller yet, neither player nor bot. A missing sibling is left null and
    // does not count as a fault.
    EXPECT_EQ(hub.playerMovement, nullptr);
    EXPECT_EQ(hub.aiMovement, nullptr);
    EXPECT_TRUE(TankHubIsWired(hub));

    // A controller added later joins on a second call; what was wired stays.
    auto& ai = tank.AddComponent<AIMovement>();
    // Called without transforms this time: the mesh recorded earlier must survive, so an absent
    // argument does not wipe it.
    WireTankHub(hub);
    EXPECT_EQ(hub.aiMovement, &ai);
    EXPECT_EQ(ai.referencesManager, &hub);
    EXPECT_EQ(hub.meshTr, &mesh);
    EXPECT_TRUE(TankHubIsWired(hub));
}

TEST_F(TankWiring, ASiblingThatPointsElsewhereOrLivesElsewhereIsNotWired) {
    auto& stats = tank.AddComponent<StatsManager>();
    tank.AddComponent<PlayerMovement>();
    WireTankHub(hub);
    ASSERT_TRUE(TankHubIsWired(hub));

    GameObject& other = scene.CreateGameObject("Other");
    auto& otherHub = other.AddComponent<AllReferencesManager>();
    // The hub still records the right component, but that component now names another hub, so a
    // check in one direction would miss it.
    stats.localReferencesManager = &otherHub;
    EXPECT_FALSE(TankHubIsWired(hub));
    // The link is repaired first, so that the next failure can come just from the component that
    // follows.
    stats.localReferencesManager = &hub;

    auto& stranger = other.AddComponent<UpgradeManager>();
    stranger.localReferencesManager = &hub;
    // Here the back pointer is correct, but the component sits on another object. Matching
    // pointers are not enough; both must share one object.
    hub.upgradeManager = &stranger;
    EXPECT_FALSE(TankHubIsWired(hub));
}

TEST_F(TankWiring, TheValidationBuildStopsAHubThatAwakesMiswired) {
    // Without validation the assertion does not fire, so there would be no exception to expect.
    if constexpr (!engine::Assert::Validation) GTEST_SKIP() << "validation is off in this build";
    // The build bracket holds back waking until EndBuild, which gives time to set the one-sided
    // link first.
    scene.BeginBuild();
    GameObject& other = scene.CreateGameObject("Other");
    auto& miswired = other.AddComponent<AllReferencesManager>();
    auto& stats = other.AddComponent<StatsManager>();
    miswired.statsManager = &stats; // recorded, but never pointed back
    // The handler turns a failed assertion into an exception for this scope, so the test can catch
    // it instead of the program stopping.
    engine::Assert::ScopedHandler throwing{testsupport::ThrowOnAssert};
    EXPECT_THROW(scene.EndBuild(), testsupport::AssertionFailed);
}

} // namespace
