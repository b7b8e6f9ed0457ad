// Until the menus exist, a dead player is given a new life a moment later, as the game-over
// screen's restart would give it.
#include "game/match/MatchRestart.h"

#include "tests/game/tank/PlayerTankScene.h"

#include <gtest/gtest.h>

namespace {

using namespace playertest;

TEST(MatchRestart, ADeadPlayerRestartsAtAboutHalfItsLevelAfterAMoment) {
    PlayerTankScene s;
    auto& restart = s.scene.CreateGameObject("MatchRestart").AddComponent<polytank::MatchRestart>();
    restart.player = s.tank;
    restart.playerHub = s.hub;
    s.Spawn();
    s.Frame();
    s.upgrades->Debug_EarnLevel(20); // level 21
    ASSERT_EQ(s.upgrades->level, 21);

    s.player->Die();
    // Stops 0.2 seconds before the delay ends; the next 0.4 passes it by the same margin.
    s.Run(restart.restartDelay - 0.2f);
    EXPECT_FALSE(s.tank->activeSelf()) << "not before the delay";
    s.Run(0.4f);
    ASSERT_TRUE(s.tank->activeSelf());
    // Half of 21 is 10.5, and the new life starts at 10.
    EXPECT_EQ(s.upgrades->level, 10);
    EXPECT_TRUE(s.stats->neverDie) << "a new life starts protected";
    EXPECT_EQ(restart.restarts, 1);

    s.Run(5.f);
    EXPECT_EQ(restart.restarts, 1) << "one death, one restart";
}

TEST(MatchRestart, StandsAsideWhenTheMenusTakeOver) {
    PlayerTankScene s;
    auto& restart = s.scene.CreateGameObject("MatchRestart").AddComponent<polytank::MatchRestart>();
    restart.player = s.tank;
    restart.playerHub = s.hub;
    restart.standIn = false;
    s.Spawn();
    s.Frame();
    s.player->Die();
    s.Run(5.f);
    EXPECT_FALSE(s.tank->activeSelf());
}

} // namespace
