// The player's controller: driving and aiming through the sticks, the arena clamp, the shot
// sounds, spawn protection, and the life cycle of spawn, death, restart and revive.
#include "tests/game/tank/PlayerTankScene.h"

#include "game/tank/ClickableButton.h"
#include "game/tank/DeviceControls.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;

// Starts each test with a tank that has been spawned and has lived through one frame. The scene is
// built anew for each test and clears the shared input state, so no key or level carries over.
struct PlayerTank : ::testing::Test {
    PlayerTankScene s;
    void SetUp() override {
        s.Spawn();
        s.Frame();
    }
    /// Raises the tank to `level` one level's worth at a time, as the developer key does.
    void ReachLevel(int level) { s.upgrades->Debug_EarnLevel(level - s.upgrades->level); }
};

// ---- Spawn protection -------------------------------------------------------------------------

TEST_F(PlayerTank, ProtectionLastsTenSecondsUntouched) {
    EXPECT_TRUE(s.stats->neverDie);
    EXPECT_TRUE(s.protection->isProtected);
    const float health = s.stats->health;
    EXPECT_EQ(s.stats->TakeDamage(1000.f, Vec::forward, 0.f), 0.f);
    EXPECT_EQ(s.stats->health, health) << "a protected tank takes no damage";

    // The frame in SetUp adds 1/60 s, so the two checks fall at about 9.82 s and 10.12 s, on
    // either side of the ten-second limit.
    s.Run(9.8f);
    EXPECT_TRUE(s.stats->neverDie);
    s.Run(0.3f);
    EXPECT_FALSE(s.stats->neverDie);
    EXPECT_FALSE(s.protection->isProtected);
}

TEST_F(PlayerTank, TheFirstMoveEndsProtectionAndFadesTheLabel) {
    s.Run(3.f);
    ASSERT_TRUE(s.stats->neverDie);
    EXPECT_TRUE(s.protectionText->gameObject().activeSelf());
    s.Hold(*s.sticks.movement, {50.f, 0.f});
    s.Frame();
    EXPECT_FALSE(s.stats->neverDie);
    EXPECT_FALSE(s.protection->isProtected);
    EXPECT_LT(s.protectionText->color.a, 1.f) << "the label starts fading at once";
    // The fade finishes within this time and then switches the label's object off, rather than
    // leaving it active with an alpha of 0.
    s.Run(0.6f);
    EXPECT_FALSE(s.protectionText->gameObject().activeSelf());
}

TEST_F(PlayerTank, TheFirstShotEndsProtection) {
    s.Hold(*s.sticks.shoot, {0.f, 50.f});
    s.Frame();
    EXPECT_FALSE(s.stats->neverDie);
    EXPECT_EQ(s.shooter->volleysFired, 1);
}

// ---- Driving and aiming ------------------------------------------------------------------------

TEST_F(PlayerTank, TheMovementStickPushesTheTankUpToItsTopSpeed) {
    // 200 px is twice the ring's radius, so the deflection is capped at 1. The finger lands at x
    // 400, still left of the middle at 640; a much larger offset would land on the other stick's
    // half.
    s.Hold(*s.sticks.movement, {200.f, 0.f}); // full deflection to the right
    s.Run(3.f);
    EXPECT_TRUE(s.player->moving);
    EXPECT_GT(s.tank->transform().position().x, 1.f);
    EXPECT_NEAR(s.tank->transform().position().z, 0.f, 1e-3f);
    EXPECT_LE(s.body->speed(), s.stats->maxVelocity + 1e-3f);
    EXPECT_GT(s.body->speed(), 0.5f * s.stats->maxVelocity);
}

TEST_F(PlayerTank, TheShootingStickTurnsTheTurret) {
    s.Hold(*s.sticks.shoot, {-50.f, 0.f}); // left
    s.Frame();
    const Vector3 aim = s.hub->rotateTr()->forward();
    EXPECT_NEAR(aim.x, -1.f, 1e-4f);
    EXPECT_NEAR(aim.z, 0.f, 1e-4f);
}

TEST_F(PlayerTank, AutoFireFiresWithoutAStickAndFacesScreenUp) {
    Input::State().SetKey(KeyCode::F, true);
    s.Frame();
    EXPECT_TRUE(s.player->autoFire);
    EXPECT_TRUE(s.player->shooting);
    EXPECT_EQ(s.shooter->volleysFired, 1);
    EXPECT_NEAR(s.hub->rotateTr()->forward().z, 1.f, 1e-4f);
    Input::State().SetKey(KeyCode::F, false);
    Input::State().SetKey(KeyCode::E, true); // E toggles it as well
    s.Frame();
    EXPECT_FALSE(s.player->autoFire);
}

TEST_F(PlayerTank, ATankPushedOutOfTheArenaIsPutBackOnItsEdge) {
    // Without drag, the z speed of 3 should survive the step unchanged and can be compared
    // directly.
    s.body->drag = 0.f;
    s.body->SetPosition({52.f, 1.f, 10.f});
    s.body->SetVelocity({8.f, 0.f, 3.f});
    s.Frame(0.02f);
    // Left alone, the step would take x to about 52 + 8 * 0.02 = 52.16. The clamp puts it on the
    // edge at 49 and clears the speed on that axis, so the tank does not keep pushing outwards.
    EXPECT_FLOAT_EQ(s.body->position().x, 49.f);
    EXPECT_EQ(s.body->velocity().x, 0.f);
    EXPECT_NEAR(s.body->velocity().z, 3.f, 1e-4f) << "the other axis keeps its speed";
    EXPECT_FLOAT_EQ(s.body->position().y, 1.f);
}

TEST_F(PlayerTank, ShotSoundsAlternateStartingWithTheSecond) {
    s.player->Shoot();
    EXPECT_EQ(s.fireSource->clip, s.shoot2);
    EXPECT_EQ(s.fireSource->playCount(), 1);
    s.player->Shoot(); // still reloading: no volley, no sound, same order
    EXPECT_EQ(s.fireSource->playCount(), 1);
    s.Run(2.f);
    s.player->Shoot();
    EXPECT_EQ(s.fireSource->clip, s.shoot1);
    EXPECT_EQ(s.fireSource->playCount(), 2);
}

// ---- Life cycle -----------------------------------------------------------------------------------

struct RestartCase {
    int diedAt;
    int startsAt;
};

TEST_F(PlayerTank, ARestartBeginsAtAboutHalfThePreviousLevel) {
    // Plain integer halves would be 0, 1, 2, 2, 6, 15 and 20. Level 1 is the floor for the first
    // case, and dying at 4 or 13 comes out one level below the half.
    const RestartCase cases[] = {{1, 1}, {2, 1}, {4, 1}, {5, 2}, {13, 5}, {31, 15}, {41, 20}};
    for (const RestartCase& c : cases) {
        // Puts each case on the same footing, so that experience left by the restart before it
        // cannot shift the result.
        s.upgrades->Reset();
        ReachLevel(c.diedAt);
        ASSERT_EQ(s.upgrades->level, c.diedAt);
        s.player->Die();
        s.Spawn();
        EXPECT_EQ(s.upgrades->level, c.startsAt) << "died at " << c.diedAt;
        EXPECT_EQ(s.upgrades->currentStage, 0) << "the class climb starts over";
    }
}

TEST_F(PlayerTank, DyingAtThirteenRestartsOneLevelShortWithAFullBar) {
    // Float sums of the curve fall a hair short of level 6.
    ReachLevel(13);
    s.player->Die();
    s.Spawn();
    EXPECT_EQ(s.upgrades->level, 5);
    // expForNextLevel holds what has been gathered towards level 6. It is within 0.001 of the
    // amount needed but still strictly below it, so the level is not gained.
    EXPECT_NEAR(s.upgrades->expForNextLevel, s.rules->ExpPerLevel(5), 1e-3f);
    EXPECT_LT(s.upgrades->expForNextLevel, s.rules->ExpPerLevel(5));
}

TEST_F(PlayerTank, DeathSwitchesTheTankOffAndCounts) {
    s.player->Die();
    // The tank object is switched off, not destroyed, so a spawn or a revive can switch the same
    // one on again.
    EXPECT_FALSE(s.tank->activeSelf());
    EXPECT_EQ(s.player->deaths, 1);
    EXPECT_EQ(s.audio->Lose_Audio->playCount(), 1);
}

TEST_F(PlayerTank, ReviveKeepsLevelClassAndPoints) {
    ReachLevel(20);
    s.upgrades->SetBaseUpgrade(&s.rules->baseUpgrades[1]);
    s.upgrades->Upgrade(UpgradeType::RELOAD);
    // Read after a point is spent, so a revive that handed the point back would be noticed.
    const int pointsLeft = s.upgrades->upgradesLeft;
    const float exp = s.upgrades->exp;
    // Health is low and protection is off before the death, so the full health and the new
    // protection seen later must come from Revive.
    s.stats->health = 1.f;
    s.player->StopNeverDie();
    s.player->Die();

    // Die switched the object off, and the caller switches it on before Revive. Revive takes the
    // place of InitializeValues here; that call would begin a restart at a lower level.
    s.tank->SetActive(true);
    s.player->Revive();
    EXPECT_EQ(s.upgrades->level, 20);
    EXPECT_EQ(s.upgrades->exp, exp);
    EXPECT_EQ(s.upgrades->currentBaseUpgrade->name, "Axis");
    EXPECT_EQ(s.upgrades->RELOAD, 1);
    EXPECT_EQ(s.upgrades->upgradesLeft, pointsLeft);
    EXPECT_FLOAT_EQ(s.stats->health, s.stats->maxHealth());
    EXPECT_TRUE(s.stats->neverDie);
    EXPECT_FALSE(s.stats->isDead);
}

TEST_F(PlayerTank, LevelFiftyStartsTheBotsBonusUntilARestart) {
    ReachLevel(50);
    EXPECT_GT(s.rules->hittedMaxLevelTime, 0.f);
    s.player->Die();
    s.tank->SetActive(true);
    s.player->Revive();
    EXPECT_GT(s.rules->hittedMaxLevelTime, 0.f) << "a revive keeps the bonus running";
    s.player->Die();
    s.Spawn();
    EXPECT_EQ(s.rules->hittedMaxLevelTime, 0.f);
}

TEST_F(PlayerTank, ASpawnReleasesBothSticks) {
    s.Hold(*s.sticks.movement, {50.f, 0.f}, 0);
    s.Hold(*s.sticks.shoot, {50.f, 0.f}, 1);
    // No PointerUp is sent: InitializeValues itself lets both fingers go, so a finger still on the
    // glass cannot drive the fresh tank until it touches again.
    s.player->InitializeValues();
    EXPECT_FALSE(s.sticks.movement->HasFinger());
    EXPECT_FALSE(s.sticks.shoot->HasFinger());
}

// ---- Stat buttons and devices -------------------------------------------------------------------------

TEST_F(PlayerTank, TheDeveloperKeysActOnlyBehindTheDeveloperSwitch) {
    // The switch is static and outlives the fixture. This destructor turns it off however the test
    // is left, so a failure cannot leave the keys live for later tests.
    struct Restore {
        ~Restore() { UpgradeManager::developerKeys = false; }
    } restore;
    auto press = [&](KeyCode key) {
        Input::State().SetKey(key, true);
        s.Frame();
        Input::State().SetKey(key, false);
        s.Frame();
    };
    UpgradeManager::developerKeys = false;
    for (KeyCode key : {KeyCode::L, KeyCode::M, KeyCode::O})
        press(key);
    EXPECT_EQ(s.upgrades->level, 1);
    EXPECT_TRUE(s.tank->activeSelf());

    UpgradeManager::developerKeys = true;
    press(KeyCode::L);
    EXPECT_EQ(s.upgrades->level, 2) << "L: one level";
    press(KeyCode::M);
    EXPECT_EQ(s.upgrades->level, s.upgrades->maxLevel) << "M: the top level";
    press(KeyCode::O);
    EXPECT_FALSE(s.tank->activeSelf()) << "O: the tank dies";
    EXPECT_EQ(s.player->deaths, 1);
}

TEST_F(PlayerTank, AStatPressSpendsAPointWhenThereIsOneAndAlwaysSounds) {
    // A level 1 tank has no point to spend, so the counter stays at 0 while the sound still plays.
    ClickableButton::Press(s.rules, s.audio, UpgradeType::BULLET_DAMAGE);
    EXPECT_EQ(s.upgrades->BULLET_DAMAGE, 0);
    EXPECT_EQ(s.audio->Upgrade_Audio->playCount(), 1);
    ReachLevel(2);
    ClickableButton::Press(s.rules, s.audio, UpgradeType::BULLET_DAMAGE);
    EXPECT_EQ(s.upgrades->BULLET_DAMAGE, 1);
    EXPECT_EQ(s.audio->Upgrade_Audio->playCount(), 2);
}

// Adds keyboard, mouse and gamepad control to the tank. The component is attached and given the
// hub before the base SetUp spawns the tank and runs the first frame.
struct DevicePlayerTank : PlayerTank {
    DeviceControls* controls = nullptr;
    void SetUp() override {
        controls = &s.tank->AddComponent<DeviceControls>();
        controls->referencesManager = s.hub;
        PlayerTank::SetUp();
    }
};

TEST_F(DevicePlayerTank, KeysDriveTheMovementStick) {
    Input::State().SetKey(KeyCode::W, true);
    Input::State().SetKey(KeyCode::D, true);
    s.Frame();
    EXPECT_TRUE(s.sticks.movement->isDraging);
    EXPECT_NEAR(s.sticks.movement->GetInputAngles(), 45.f, 1e-3f);
    EXPECT_NEAR(s.sticks.movement->GetInputValue(), 1.f, 1e-4f);
    Input::State().SetKey(KeyCode::W, false);
    Input::State().SetKey(KeyCode::D, false);
    s.Frame();
    EXPECT_FALSE(s.sticks.movement->HasFinger());
}

TEST_F(DevicePlayerTank, AFingerKeepsItsStickFromTheKeyboard) {
    s.Hold(*s.sticks.movement, {0.f, -50.f}, 4);
    Input::State().SetKey(KeyCode::D, true);
    s.Frame();
    EXPECT_EQ(s.sticks.movement->dragFingerID, 4);
    // The finger holds straight down, which is 180 degrees; had D taken over, the angle would be
    // 90.
    EXPECT_NEAR(s.sticks.movement->GetInputAngles(), 180.f, 1e-3f);
}

TEST_F(DevicePlayerTank, TheMouseAimsFromTheTankAndFiresWhileHeld) {
    const Vector3 tank = s.camera->WorldToScreenPoint(s.tank->transform().position());
    InputState& in = Input::State();
    in.mousePresent = true;
    // The pointer sits level with the tank on screen and 200 px to its right. The camera is
    // pitched but not turned, so that direction is world +x.
    in.mousePosition = {tank.x + 200.f, tank.y};
    in.mouseHeld[0] = in.mouseDown[0] = true;
    s.Frame();
    EXPECT_TRUE(s.player->shooting);
    EXPECT_EQ(s.shooter->volleysFired, 1);
    EXPECT_NEAR(s.hub->rotateTr()->forward().x, 1.f, 1e-3f) << "aimed at the pointer, right of the tank";
    EXPECT_FALSE(s.sticks.movement->HasFinger()) << "the mouse does not grab the touch area's stick";
    in.mouseHeld[0] = false;
    s.Frame();
    EXPECT_FALSE(s.sticks.shoot->HasFinger());
}

TEST_F(DevicePlayerTank, TheGamepadDrivesAimsAndFires) {
    InputState& in = Input::State();
    in.gamepadConnected = true;
    in.gamepadLeftStick = {0.f, -1.f};
    in.gamepadRightStick = {-0.7f, 0.f};
    s.Frame();
    EXPECT_NEAR(s.sticks.movement->GetInputAngles(), 180.f, 1e-3f);
    EXPECT_EQ(s.shooter->volleysFired, 1);
    EXPECT_NEAR(s.hub->rotateTr()->forward().x, -1.f, 1e-3f);
    // The length of this push is about 0.11, which counts as no push, so the stick that the
    // gamepad held in the frame before is let go.
    in.gamepadLeftStick = {0.1f, 0.05f}; // drift inside the dead zone
    in.gamepadRightStick = {0.f, 0.f};
    s.Frame();
    EXPECT_FALSE(s.sticks.movement->HasFinger());
    EXPECT_FALSE(s.sticks.shoot->HasFinger());
}

TEST_F(DevicePlayerTank, NumberKeysSpendPointsInTheHudsRowOrder) {
    ReachLevel(3); // three points
    Input::State().SetKey(KeyCode::Alpha1, true);
    s.Frame();
    Input::State().SetKey(KeyCode::Alpha1, false);
    Input::State().SetKey(KeyCode::Alpha8, true);
    s.Frame();
    Input::State().SetKey(KeyCode::Alpha8, false);
    Input::State().SetKey(KeyCode::Alpha5, true);
    s.Frame();
    // Keys 1, 8 and 5 mean rows of the panel counted from 1, not the order of UpgradeType: key 8
    // reaches movement speed although penetration is the last type.
    EXPECT_EQ(s.upgrades->HEALTH_REGEN, 1);
    EXPECT_EQ(s.upgrades->MOVEMENT_SPEED, 1);
    EXPECT_EQ(s.upgrades->PENETRATION, 1);
    EXPECT_EQ(s.upgrades->upgradesLeft, 0);
}

} // namespace
