// The multiplayer world objects in a headless multiplayer scene: objects built from authority
// records, the health bar with visibility, the link that carries the player's hits and
// pickups to the authority and its answers back, the single authority across scene visits,
// and the rival bullets' pool.
#include "tests/game/ArenaFixture.h"

#include "app/scenes/MultiplayerBuilders.h"

#include "game/multiplayer/BulletMovement_Multiplayer.h"
#include "game/multiplayer/LocalWorldLink.h"
#include "game/multiplayer/MPDiamondLogic.h"
#include "game/multiplayer/MPShapeTakeDamage.h"
#include "game/multiplayer/MPWorldMirror.h"
#include "game/multiplayer/MultiplayerBulletPoolManager.h"
#include "game/multiplayer/PlayerBulletExpiry.h"
#include "game/multiplayer/ServerTest.h"
#include "game/weapons/BulletMovement.h"

#include <gtest/gtest.h>

namespace arenatest {
namespace {

// Runs the multiplayer objects in the arena scene with the authority in the same process. MPWorld
// sets the templates and, on request, ties three objects together: a hit or pickup goes from the
// mirror through the link to the server, which changes its records, and the answer returns through
// the link to the mirror and updates the scene object. Tests without the authority call the
// spawners, shapes or bullets directly, and RivalPool adds a bullet pool on top. Templates,
// references and possibilities are set before Start, and tanks are armed after it.
ArenaConfig Multiplayer() {
    ArenaConfig config;
    config.sceneName = "MultiplayerScene";
    return config;
}

/// The multiplayer scene's world: the arena fixture with the multiplayer templates, and on
/// request the authority, the mirror and the link between them.
struct MPWorld : ArenaScene {
    ServerTest* server = nullptr;
    MPWorldMirror* mirror = nullptr;
    LocalWorldLink* link = nullptr;

    explicit MPWorld(bool withAuthority = false) : ArenaScene(Multiplayer()) {
        shapes->MPCube = &app::BuildMultiplayerShapeTemplate(scene, Shapes::Cube, "MPCube");
        shapes->MPPyramid = &app::BuildMultiplayerShapeTemplate(scene, Shapes::Pyramid, "MPPyramid");
        shapes->MPIcoSphere = &app::BuildMultiplayerShapeTemplate(scene, Shapes::IcoSphere, "MPIcoSphere");
        diamonds->MPDiamond = &app::BuildMultiplayerDiamondTemplate(scene);
        // Without the authority, server, mirror and link stay null, and shapes appear only when a
        // test spawns them itself.
        if (!withAuthority) return;
        server = &scene.CreateGameObject("ServerTest").AddComponent<ServerTest>();
        server->TestMode = true;
        engine::GameObject& m = scene.CreateGameObject("MPWorldMirror");
        m.SetTag("MPWorldMirror");
        mirror = &m.AddComponent<MPWorldMirror>();
        link = &scene.CreateGameObject("LocalWorldLink").AddComponent<LocalWorldLink>();
        // The two directions are wired separately: the link passes requests to server and hands
        // answers to updates, while the mirror sends its requests to authority. Without one of
        // them, that half of the round trip has no target.
        link->server = server;
        link->updates = mirror;
        mirror->authority = link;
    }

    // The table is keyed by the ID as decimal text, "7" for 7. A missing key gives null, which
    // lets a test check that nothing was spawned.
    MPShapeTakeDamage* ShapeObject(int id) {
        auto it = shapes->MPShapesTakeDamage.find(std::to_string(id));
        return it == shapes->MPShapesTakeDamage.end() ? nullptr : it->second;
    }
    // Visibility events are dispatched to the object that holds the renderer, so it is reached
    // through shapeRenderer.
    static engine::GameObject& MeshOf(MPShapeTakeDamage& s) { return s.shapeRenderer->gameObject(); }
    // Works for shapes, diamonds and bullets alike, provided the collider sits on the component's
    // own object.
    static engine::Collider& ColliderOf(engine::Component& c) {
        return *c.gameObject().GetComponent<engine::Collider>();
    }
};

ServerShape Record(int id, Shapes type, float x, float z) {
    ServerShape s;
    s.ID = id;
    s.shapeType = type;
    s.positionValues = Positions{4, x, z};
    // Current and maximum health start equal, so a shape spawned from this record counts as full.
    s.maxHealth = s.currentHealth = ServerShapeHealth(type);
    return s;
}

TEST(MultiplayerWorld, ASpawnFromARecordBuildsANamedObjectUnderItsParentAtTheRecordsPosition) {
    MPWorld w;
    w.Start();
    w.shapes->MPInitSpawnShapes(Record(7, Shapes::Pyramid, 5.f, -3.f));
    MPShapeTakeDamage* shape = w.ShapeObject(7);
    ASSERT_NE(shape, nullptr);
    engine::GameObject& go = shape->gameObject();
    EXPECT_EQ(go.name(), "7");
    EXPECT_EQ(go.transform().parent()->gameObject().name(), "Pyramids Parent");
    EXPECT_FLOAT_EQ(go.transform().position().x, 5.f);
    EXPECT_FLOAT_EQ(go.transform().position().z, -3.f);
    EXPECT_EQ(shape->serverShape.ID, 7);
    EXPECT_FLOAT_EQ(shape->healthPercent, 1.f);
    EXPECT_FLOAT_EQ(shape->healthBar->localScale().x, 1.f);
    EXPECT_FALSE(shape->healthCanvas->activeSelf());
    EXPECT_EQ(shape->particleColor, (engine::Color32{255, 0, 0, 255}));

    // A diamond may share the name; each spawner's table holds its own kind.
    ServerDiamond gem{7, Positions{2, -6.f, 8.f}};
    w.diamonds->MPInitDiamonds(gem);
    auto it = w.diamonds->MPDiamondsLogic.find("7");
    ASSERT_NE(it, w.diamonds->MPDiamondsLogic.end());
    EXPECT_EQ(it->second->gameObject().transform().parent()->gameObject().name(), "Diamonds Parent");
    EXPECT_FLOAT_EQ(it->second->transform().position().x, -6.f);
    EXPECT_FLOAT_EQ(it->second->transform().position().z, 8.f);
    // The same object is still found under "7", so the diamond did not replace the shape.
    EXPECT_EQ(w.ShapeObject(7), shape);

    // A type with no template builds nothing.
    w.shapes->MPInitSpawnShapes(Record(8, static_cast<Shapes>(5), 0.f, 0.f));
    EXPECT_EQ(w.ShapeObject(8), nullptr);
    // The count also rules out an entry with a null object under "8", which the lookup above could
    // not tell from a missing one.
    EXPECT_EQ(w.shapes->MPShapesTakeDamage.size(), 1u);
}

TEST(MultiplayerWorld, TheHealthBarShowsTheGivenFractionOnlyWhileOnScreen) {
    MPWorld w;
    w.Start();
    w.shapes->MPInitSpawnShapes(Record(2, Shapes::Cube, 0.f, 0.f));
    MPShapeTakeDamage& shape = *w.ShapeObject(2);
    w.Frame(); // the visibility pass sees it
    ASSERT_TRUE(shape.shapeRenderer->isVisible());

    shape.SetPercentHealth(0.25f);
    EXPECT_FALSE(shape.healthCanvas->activeSelf()); // stored only
    // TakeDamage applies the stored fraction: the bar's x scale becomes 0.25, and the canvas
    // appears because the shape is both hurt and visible.
    shape.TakeDamage();
    EXPECT_TRUE(shape.healthCanvas->activeSelf());
    EXPECT_FLOAT_EQ(shape.healthBar->localScale().x, 0.25f);

    // Leaving the view hides the canvas but not the damage, so coming back shows it again without
    // another hit.
    w.scene.DispatchVisibility(MPWorld::MeshOf(shape), false);
    EXPECT_FALSE(shape.healthCanvas->activeSelf());
    w.scene.DispatchVisibility(MPWorld::MeshOf(shape), true);
    EXPECT_TRUE(shape.healthCanvas->activeSelf());

    // Respawned: full, bar hidden, at the record's new position.
    shape.serverShape.positionValues = Positions{9, 12.f, -11.f};
    // SetPosition reads the record, so the new position has to be in serverShape first. It also
    // brings the fraction from 0.25 back to 1.
    shape.SetPosition();
    EXPECT_TRUE(shape.IsFull());
    EXPECT_FALSE(shape.healthCanvas->activeSelf());
    EXPECT_FLOAT_EQ(shape.healthBar->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(shape.transform().position().x, 12.f);
    w.scene.DispatchVisibility(MPWorld::MeshOf(shape), true);
    EXPECT_FALSE(shape.healthCanvas->activeSelf()); // a full shape shows no bar
}

TEST(MultiplayerWorld, ThePlayersHitsAndPickupsGoToTheAuthorityAndItsAnswersComeBack) {
    MPWorld w(/*withAuthority=*/true);
    // Set before Start, because the records exist once start-up is done; the 10 health used below
    // depends on it.
    w.server->world.possibilityCube = 1.f; // cubes only: 10 health
    w.server->world.possibilityPyramid = w.server->world.possibilityIcoSphere = 0.f;
    // Both tanks stand 30 out on each axis, beyond the 19 that bounds the default positions, so no
    // shape or diamond is placed on them.
    TestTank player = w.Tank("Player", true, 30.f, 30.f);
    TestTank bot = w.Tank("Enemy_0", false, -30.f, 30.f);
    w.Start();
    ArenaScene::Arm(player, true);
    ArenaScene::Arm(bot, false);
    ASSERT_EQ(w.shapes->MPShapesTakeDamage.size(), 10u); // every record has its object
    ASSERT_EQ(w.diamonds->MPDiamondsLogic.size(), 3u);
    w.Frame();

    MPShapeTakeDamage& shape = *w.ShapeObject(0);
    // A reference into the authority's own list, so it shows each change at once, the respawn
    // position included.
    const ServerShape& record = w.server->world.ServerShapes[0];
    const float damage = player.stats->bulletDamage();
    // The first hit has to hurt without killing, so the damage must lie strictly between 0 and a
    // cube's 10 health.
    ASSERT_GT(damage, 0.f);
    ASSERT_LT(damage, 10.f);

    // A bot's bullet is not the player's to report.
    BulletLogic& theirs = w.Bullet(bot, 0.f, 0.f, 10.f);
    w.Touch(MPWorld::ColliderOf(shape), MPWorld::ColliderOf(theirs));
    EXPECT_FLOAT_EQ(record.currentHealth, 10.f);

    BulletLogic& mine = w.Bullet(player, 0.f, 0.f, 10.f);
    w.Touch(MPWorld::ColliderOf(shape), MPWorld::ColliderOf(mine));
    // Record and scene object agree as soon as Touch returns: with 4 damage, say, the record would
    // hold 6 and healthPercent 0.6.
    EXPECT_FLOAT_EQ(record.currentHealth, 10.f - damage);
    EXPECT_FLOAT_EQ(shape.healthPercent, (10.f - damage) / 10.f);
    EXPECT_TRUE(shape.healthCanvas->activeSelf());
    EXPECT_FLOAT_EQ(mine.penetrationEaten, 1.5f); // the bullet paid for the shape

    // The killing hit: the authority moves the record, the object follows, the player earns.
    const float expBefore = player.upgrades->exp;
    // Each hit uses a fresh bullet. The loop ends because the damage is above 0: with 4 damage the
    // first hit would leave 6, and two more would bring 2 and then the kill.
    while (w.server->world.shapesDestroyed == 0) {
        BulletLogic& next = w.Bullet(player, 0.f, 0.f, 10.f);
        w.Touch(MPWorld::ColliderOf(shape), MPWorld::ColliderOf(next));
    }
    EXPECT_FLOAT_EQ(shape.transform().position().x, record.positionValues.xPos);
    EXPECT_FLOAT_EQ(shape.transform().position().z, record.positionValues.zPos);
    EXPECT_TRUE(shape.IsFull());
    EXPECT_GT(player.upgrades->exp, expBefore);
    EXPECT_EQ(w.mirror->shapesDestroyed, 1);

    // The player's body takes a diamond: one gem, and the diamond moves where the authority says.
    MPDiamondLogic& gem = *w.diamonds->MPDiamondsLogic.at("1");
    const int gemsBefore = w.hud->Consumables;
    w.Touch(MPWorld::ColliderOf(gem), *player.collider);
    EXPECT_EQ(w.hud->Consumables, gemsBefore + 1);
    EXPECT_EQ(w.server->world.diamondsMoved, 1);
    const ServerDiamond& moved = w.server->world.ServerDiamonds[1];
    EXPECT_EQ(gem.serverDiamond.positionValues.ID, moved.positionValues.ID);
    EXPECT_FLOAT_EQ(gem.transform().position().x, moved.positionValues.xPos);
    w.Touch(MPWorld::ColliderOf(gem), *bot.collider); // bots take no gems
    EXPECT_EQ(w.hud->Consumables, gemsBefore + 1);
    EXPECT_TRUE(w.server->world.IsConsistent());
}

TEST(MultiplayerWorld, ASecondAuthorityGivesWayToTheLiveOne) {
    MPWorld w(/*withAuthority=*/true);
    // Created after the first and before Start, so both come up in the same start-up and the
    // earlier one has to win.
    engine::GameObject& copy = w.scene.CreateGameObject("ServerTest (again)");
    auto& second = copy.AddComponent<ServerTest>();
    second.TestMode = true;
    w.Start();
    EXPECT_EQ(ServerTest::INSTANCE, w.server);
    EXPECT_EQ(w.scene.Find("ServerTest (again)"), nullptr); // removed at the end of the frame
    // A persistent object outlives a scene change, which is how a later visit can meet an
    // authority that is already live.
    EXPECT_TRUE(w.server->gameObject().persistent());
    EXPECT_EQ(w.link->server, w.server);
}

TEST(MultiplayerWorld, ThePlayersSpentBulletsAreEndedOnThisMachine) {
    MPWorld w;
    TestTank player = w.Tank("Player", true, 0.f, 0.f);
    auto& expiry = w.scene.CreateGameObject("Expiry").AddComponent<PlayerBulletExpiry>();
    expiry.gameController = w.rules;
    expiry.arena = w.arena;
    w.Start();
    ArenaScene::Arm(player, true);
    BulletLogic& shot = w.Bullet(player, 0.f, 0.f, 10.f);
    // The flight is added by hand and entered in the registry under the bullet's name, so that it
    // can be reached from the bullet's record.
    auto& flight = shot.gameObject().AddComponent<BulletMovement>();
    flight.localReferencesManager = player.hub;
    w.rules->registry.bulletsInRoom.at(shot.gameObject().name()).bulletMovement = &flight;
    flight.Init(20.f);
    flight.bulletTime = 1.f;
    // Half a second is within the bulletTime of 1; the further 0.6 makes 1.1 seconds and ends the
    // bullet.
    w.Seconds(0.5f);
    EXPECT_TRUE(shot.gameObject().activeSelf());
    w.Seconds(0.6f);
    EXPECT_FALSE(shot.gameObject().activeSelf());

    // Past the wall it ends at once, whatever its time.
    shot.gameObject().SetActive(true);
    flight.Init(20.f);
    shot.transform().SetPosition({w.arena->Bounds.x + 5.f, 1.f, 0.f});
    // A single frame, so it is the place and not the length of the flight that ends the bullet.
    w.Frame();
    EXPECT_FALSE(shot.gameObject().activeSelf());
    // One end by time and one by the wall: the reused bullet is counted both times.
    EXPECT_EQ(expiry.retired, 2);
}

struct RivalPool : MPWorld {
    MultiplayerBulletPoolManager* pool = nullptr;
    // The base constructor has already made the scene and the rules. The template and the pool's
    // fields are completed before Start, which fills the pool with startNumber bullets.
    RivalPool() {
        engine::GameObject& item = scene.CreateTemplate("Rival");
        item.SetTag("MultiplayerBullet");
        scene.CreateGameObject("Shadow", &item.transform());
        item.AddComponent<engine::CircleCollider>().SetRadius(0.5f);
        auto& flight = item.AddComponent<BulletMovement>();
        item.AddComponent<BulletMovement_Multiplayer>().bulletMovement = &flight;
        pool = &scene.CreateGameObject("MultiplayerBulletPoolManager")
                    .AddComponent<MultiplayerBulletPoolManager>();
        pool->gameController = rules;
        pool->item = &item;
        pool->startNumber = 4;
        Start();
    }
    // Asking for an unknown name throws instead of adding an empty record, and the returned
    // reference shows later changes.
    BulletInfo& Named(const std::string& name) { return rules->registry.bulletsInRoom.at(name); }
};

TEST(MultiplayerWorld, RivalBulletsAreFoundByIdAndFreedByOwner) {
    RivalPool p;
    ASSERT_EQ(p.rules->registry.bulletsInRoom.size(), 4u);
    // Pool bullets are named by number from 1, and an ID of -1 marks one as free.
    for (const char* name : {"1", "2", "3", "4"}) {
        EXPECT_EQ(p.Named(name).ID, -1);
        EXPECT_TRUE(p.Named(name).isMultiplayerBullet);
        EXPECT_FALSE(p.Named(name).gameObject->activeSelf());
    }
    BulletInfo* a = p.pool->Trigger({1.f, 1.f, 2.f}, engine::Quat::Identity(), engine::Vector3(0.7f), 3005);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject->name(), "1");
    EXPECT_TRUE(a->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(a->transform->localScale().z, 0.7f);
    // The shadow lies on the ground at 0 although the bullet itself is placed at height 1.
    EXPECT_FLOAT_EQ(a->shadow->position().y, 0.f);
    EXPECT_FALSE(a->bulletMovement_Multiplayer->canPlay); // placed, not launched

    // An ID in use moves that bullet instead of taking a free one.
    BulletInfo* again =
        p.pool->Trigger({9.f, 1.f, 9.f}, engine::Quat::Identity(), engine::Vector3(0.7f), 3005);
    EXPECT_EQ(again, a);
    EXPECT_FLOAT_EQ(a->transform->position().x, 9.f);

    // The owner is the ID divided by 1000, remainder dropped: 3999 still belongs to 3, while 4000
    // and 2999 lie just outside on either side and 7 belongs to 0. Together with 3005 the first
    // three use up the four bullets, so the last one makes the pool grow.
    BulletInfo* b = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 3999);
    BulletInfo* c = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 4000);
    BulletInfo* d = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 2999);
    BulletInfo* e = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 7);
    EXPECT_EQ(e->gameObject->name(), "5"); // the pool grew by one
    // A single-player bullet shares the registry; owner 0 must not reach it.
    engine::GameObject& mine = p.scene.CreateGameObject("100");
    p.rules->AddBullet("100", BulletInfo(&mine, 100));

    p.pool->ResetWithID(3);
    EXPECT_EQ(a->ID, -1);
    EXPECT_EQ(b->ID, -1);
    EXPECT_EQ(c->ID, 4000);
    EXPECT_EQ(d->ID, 2999);
    EXPECT_TRUE(a->gameObject->activeSelf()); // freed, not switched off
    // Owner 0 covers 0 to 999, which takes in 7 and by number also 100, but that record is not a
    // multiplayer bullet and keeps its ID.
    p.pool->ResetWithID(0);
    EXPECT_EQ(e->ID, -1);
    EXPECT_EQ(p.Named("100").ID, 100);

    // Unlike ResetWithID this switches the objects off, including those whose IDs were freed
    // earlier.
    p.pool->ResetEverything();
    for (BulletInfo* x : {a, b, c, d, e})
        EXPECT_FALSE(x->gameObject->activeSelf());
}

TEST(MultiplayerWorld, ALaunchedRivalBulletFliesFromItsSpeedAndEndsWithItsTime) {
    RivalPool p;
    BulletInfo* a = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 1001);
    a->bulletMovement->bulletTime = 1.f;
    // Begin is given the final speed: the flight starts at 22, which is 10 above it, and endSpeed
    // holds the 12.
    a->bulletMovement_Multiplayer->Begin(12.f);
    EXPECT_FLOAT_EQ(a->bulletMovement->speed, 22.f);
    EXPECT_FLOAT_EQ(a->bulletMovement->endSpeed, 12.f);
    p.Seconds(0.5f);
    // Even at the final 12 units a second, half a second covers 6, so a limit of 4 leaves room for
    // the frame steps.
    EXPECT_GT(a->transform->position().z, 4.f); // along its forward axis
    p.Seconds(0.6f);
    EXPECT_FALSE(a->gameObject->activeSelf());
    // Placed again it waits for its next launch instead of finishing the old flight.
    a = p.pool->Trigger({0.f, 1.f, 0.f}, engine::Quat::Identity(), engine::Vector3(1.f), 1001);
    // No Begin follows this placing, so z staying at 0 shows that the earlier flight is not
    // carried on.
    p.Seconds(0.2f);
    EXPECT_TRUE(a->gameObject->activeSelf());
    EXPECT_FLOAT_EQ(a->transform->position().z, 0.f);
}

} // namespace
} // namespace arenatest
