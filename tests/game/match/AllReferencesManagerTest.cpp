// The tank hub: services found by tag, the role from the controller, and which transforms aim
// and roll.
#include "tests/game/support/MatchFixture.h"

#include "game/multiplayer/MPUi_Manager.h"
#include "game/ui/Ui_Manager.h"

#include "engine/core/GameObject.h"

using namespace polytank;
using testsupport::MatchFixture;

namespace {

// Checks how a tank's hub finds the scene's services and its own parts, and which transforms it
// hands out for aiming and rolling. The fixture builds the match world first; a test then makes a
// tank with MakeTank and reads the hub it gets back. The last test builds its own MatchWorld
// instead, since it needs a different scene name at build time. The isMulti flag is static, so it
// outlives a scene and is shared by the tests in this process.
struct Hub : MatchFixture {
    Hub() { Build(); }
};

TEST_F(Hub, RoleFollowsTheController) {
    struct Case {
        Role role;
        bool player, ai;
    };
    for (Case c :
         {Case{Role::Player, true, false}, Case{Role::Bot, false, true}, Case{Role::None, false, false}}) {
        AllReferencesManager& hub = MakeTank(c.role);
        EXPECT_EQ(hub.isPlayer, c.player);
        EXPECT_EQ(hub.isAI, c.ai);
        EXPECT_FALSE(hub.isOnlinePlayer);
        EXPECT_EQ(hub.gameController, gc);
        EXPECT_EQ(hub.gameValues_Manager, arena);
        EXPECT_NE(hub.ui_Manager, nullptr);
        EXPECT_EQ(hub.mpUi_Manager, nullptr);
        EXPECT_FALSE(AllReferencesManager::isMulti);
        // Each copy points at its own parts, not at the template's.
        EXPECT_EQ(&hub.statsManager->gameObject(), &hub.gameObject());
        // The link is checked in both directions: the hub knows its stats manager, and that
        // manager names this same hub rather than one from another tank.
        EXPECT_EQ(hub.statsManager->localReferencesManager, &hub);
        EXPECT_TRUE(hub.upgradesTr->IsChildOf(*hub.thisTr));
    }
}

TEST_F(Hub, AimAndRollTransforms) {
    AllReferencesManager& hub = MakeTank(Role::Player);
    StartLife(hub);
    engine::Transform* body = hub.meshTr->Find("Bodies/Default");
    ASSERT_NE(body, nullptr);
    hub.SetRotationType(RotateType::ROLLING, body);
    EXPECT_EQ(hub.rotateTr(), hub.upgradesTr);
    EXPECT_EQ(hub.rollingTr(), body);
    // The same body is passed again, but with MESH nothing rolls: the mesh itself aims and
    // rollingTr goes back to null, so the earlier ROLLING choice leaves no trace.
    hub.SetRotationType(RotateType::MESH, body);
    EXPECT_EQ(hub.rotateTr(), hub.meshTr);
    EXPECT_EQ(hub.rollingTr(), nullptr);
    hub.SetRotationType(RotateType::CANNON, body);
    EXPECT_EQ(hub.rotateTr(), hub.upgradesTr);
    // A drone class turns the drone ring whatever the body.
    BaseUpgrade drones;
    drones.cannonType = CannonType::MOB_GENERATING_CANNONS;
    // The hub's choice reads the current class through this pointer, so the local has to stay
    // alive while the three rotation types are tried.
    hub.upgradeManager->currentBaseUpgrade = &drones;
    for (RotateType t : {RotateType::MESH, RotateType::CANNON, RotateType::ROLLING}) {
        hub.SetRotationType(t, body);
        EXPECT_EQ(hub.rotateTr(), hub.mobGenRotateTr);
    }
    // Both transforms are turned away from identity first, otherwise the reset would pass without
    // doing anything.
    hub.meshTr->SetRotation(engine::Quat::Euler(0.f, 40.f, 0.f));
    hub.upgradesTr->SetRotation(engine::Quat::Euler(0.f, 70.f, 0.f));
    hub.InitiazeTransforms();
    EXPECT_EQ(hub.meshTr->rotation(), engine::Quat::Identity());
    EXPECT_EQ(hub.upgradesTr->rotation(), engine::Quat::Identity());
}

TEST(HubInTheMultiplayerScene, FindsTheMultiplayerFlowInsteadOfTheMenus) {
    testsupport::MatchWorld w;
    w.Build(1, "MultiplayerScene");
    w.scene->BeginBuild();
    // The multiplayer manager has to be in the scene before the tank is made, so that the hub can
    // find it.
    w.scene->CreateGameObject("MPUi_Manager").AddComponent<MPUi_Manager>();
    w.scene->EndBuild();
    AllReferencesManager& hub = w.MakeTank(testsupport::MatchWorld::Role::Player);
    EXPECT_TRUE(AllReferencesManager::isMulti);
    EXPECT_NE(hub.mpUi_Manager, nullptr);
    EXPECT_EQ(hub.ui_Manager, nullptr);
    EXPECT_EQ(hub.aiEnemies_Manager, nullptr);
    EXPECT_EQ(hub.gameController, w.gc);
    w.scene.reset();
    // The static flag is put back by hand after the scene is gone, because destroying the world
    // does not undo an assignment to a static.
    AllReferencesManager::isMulti = false;
}

} // namespace
