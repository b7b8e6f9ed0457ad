// The once-a-second bot refresh (which bots play in full) and the live scoreboard.
#include "tests/game/bots/BotWorld.h"

#include "game/match/BotRefresh.h"
#include "game/match/Scoreboard.h"
#include "game/ui/PrettyScore.h"

#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

namespace bots_test {
namespace {

// Tests the two periodic jobs of a match: choosing which bots play in full, and filling the
// scoreboard rows. The constructor makes a spawner, uses it as the controller's bot table and adds
// the text rows; At and Scored then append bots to that table. The tests mostly call
// RefreshPlayFlags and RefreshScoreboard directly and read the results back through Playing and
// Board, while one lets scene ticks drive them. Results come back in table order for the flags and
// in rank order for the rows.
struct BoardTest : ::testing::Test, BotWorld {
    AIEnemies_Manager* table = nullptr;
    std::vector<BotDistance> distances;
    std::vector<BotScore> scores;
    std::string scratch;

    BoardTest() {
        table = &Spawner(0);
        StartSpawner();
        gc->aiEnemies_Manager = table;
        for (int i = 0; i < kScoreboardRows; ++i)
            gc->playersTexts.push_back(&scene.CreateUIObject("Row").AddComponent<Text>());
    }
    /// A bot at `distance` east of the origin, in the table, parked.
    AIMovement& At(float distance) {
        // The name is numbered by the table's size before the bot is added, so the first is Bot_0
        // and the names stay distinct within a test.
        AIMovement& ai = Bot(distance, 0, "Bot_" + std::to_string(table->enemiesInOrder.size()));
        ai.notInteraclive = true;
        table->enemiesInOrder.push_back(&ai);
        return ai;
    }
    AIMovement& Scored(const std::string& name, float exp) {
        // Scored bots all stand at the origin, because the scoreboard tests depend on experience
        // and not on distance.
        AIMovement& ai = At(0);
        ai.displayName = name;
        ai.referencesManager->upgradeManager->exp = exp;
        return ai;
    }
    std::vector<bool> Playing() const {
        std::vector<bool> out;
        for (AIMovement* ai : table->enemiesInOrder)
            out.push_back(ai->canPlay);
        return out;
    }
    std::vector<std::string> Board() const {
        std::vector<std::string> rows;
        for (Text* t : gc->playersTexts)
            rows.push_back(t->text);
        return rows;
    }
    // Builds the expected text with the game's own number formatter, so these tests pin the row
    // layout and order but not how a score is shortened.
    static std::string Row(const std::string& name, float exp) {
        return name + " [" + PrettyScore::BeautifyScore(exp) + "]";
    }
};

// ---- Refresh ---------------------------------------------------------------------------------------

TEST_F(BoardTest, EveryBotWithinThirtyPlaysHoweverMany) {
    // Seven bots lie within thirty units and all play, although that is more than five. The one at
    // 40 stays off because the count of five is already passed.
    Player(0, 0);
    for (float d : {5.f, 9.f, 13.f, 17.f, 21.f, 25.f, 29.f, 40.f})
        At(d);
    RefreshPlayFlags(*gc, distances);
    EXPECT_EQ(Playing(), (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

TEST_F(BoardTest, BotsBetweenThirtyAndFiftyFillUpToFivePlaying) {
    Player(0, 0);
    // Listed out of distance order: the refresh orders them itself.
    for (float d : {45.f, 10.f, 35.f, 20.f, 60.f, 40.f, 25.f})
        At(d);
    RefreshPlayFlags(*gc, distances);
    // The flags are in table order. The bots at 10, 20 and 25 play by distance, then 35 and 40
    // bring the count to five; 45 comes too late and 60 is out of reach in any case.
    EXPECT_EQ(Playing(), (std::vector<bool>{false, true, true, true, false, true, true}));
}

TEST_F(BoardTest, TheRefreshRemembersWhereThePlayerWasLastSeen) {
    AllReferencesManager& player = Player(100, 0);
    // The bot stands 5 units from the player but 95 from the origin, so it plays only if distance
    // is measured from the player's position.
    At(95);
    RefreshPlayFlags(*gc, distances);
    EXPECT_EQ(gc->targetPos, Vector3(100.f, 0.5f, 0.f));
    EXPECT_TRUE(table->enemiesInOrder[0]->canPlay);
    // Without a player transform the last position stands.
    gc->player = nullptr;
    (void)player;
    // The flag is cleared by hand so that the second refresh has to set it again from the
    // remembered position.
    table->enemiesInOrder[0]->canPlay = false;
    RefreshPlayFlags(*gc, distances);
    EXPECT_EQ(gc->targetPos, Vector3(100.f, 0.5f, 0.f));
    EXPECT_TRUE(table->enemiesInOrder[0]->canPlay);
}

TEST_F(BoardTest, TheRoutinesStepOnceASecondFromTheFirstFrame) {
    Player(0, 0);
    AIMovement& far = At(80);
    // Switched on by hand: at 80 units a refresh turns it off, which makes the moment of the first
    // refresh visible.
    far.canPlay = true;
    Scored("Leader", 500);
    scene.Tick(1.f / 60.f); // the routines start with the first frame
    // Three steps of 0.3 come to 0.9 seconds after the start, just short of the interval; the 0.2
    // step that follows takes it to 1.1.
    for (int i = 0; i < 3; ++i)
        scene.Tick(0.3f);
    EXPECT_TRUE(far.canPlay);
    EXPECT_EQ(gc->playersTexts[0]->text, "");
    scene.Tick(0.2f); // a second after the start
    EXPECT_FALSE(far.canPlay);
    EXPECT_EQ(gc->playersTexts[0]->text, Row("Leader", 500));
}

// ---- Scoreboard --------------------------------------------------------------------------------------

TEST_F(BoardTest, APlayerLevelWithTheLeaderTakesTheTopRow) {
    AllReferencesManager& player = Player(0, 0);
    player.playerMovement->displayName = "Me";
    player.upgradeManager->exp = 300;
    Scored("Leader", 300);
    Scored("Second", 120);
    RefreshScoreboard(*gc, scores, scratch);
    const std::vector<std::string> rows = Board();
    EXPECT_EQ(rows[0], Row("Me", 300));
    EXPECT_EQ(rows[1], Row("Leader", 300));
    EXPECT_EQ(rows[2], Row("Second", 120));
    // The player's row is a zero-based index, and the same row gets the player's colour while its
    // neighbour keeps the ordinary one.
    EXPECT_EQ(gc->scoreboardPlayerRow, 0);
    EXPECT_EQ(gc->playersTexts[0]->color, gc->scoreboardPlayerRowColor);
    EXPECT_EQ(gc->playersTexts[1]->color, gc->scoreboardRowColor);
}

TEST_F(BoardTest, FourBotsShowFiveRowsInRankOrderAndFiveEmptyOnes) {
    AllReferencesManager& player = Player(0, 0);
    player.playerMovement->displayName = "Me";
    player.upgradeManager->exp = 150;
    Scored("C", 90);
    Scored("A", 400);
    Scored("D", 90); // equal scores keep the table's order
    Scored("B", 200);
    RefreshScoreboard(*gc, scores, scratch);
    EXPECT_EQ(Board(), (std::vector<std::string>{Row("A", 400), Row("B", 200), Row("Me", 150), Row("C", 90),
                                                 Row("D", 90), "", "", "", "", ""}));
    EXPECT_EQ(gc->scoreboardPlayerRow, 2);
}

TEST_F(BoardTest, TwelveLeadingBotsPushThePlayerOffTheBoard) {
    AllReferencesManager& player = Player(0, 0);
    player.playerMovement->displayName = "Me";
    player.upgradeManager->exp = 5;
    // The scores run from 100 to 210 in steps of ten, in rising order, so the board must reverse
    // them: row 0 is Bot11 with 210 and row 9 is Bot2 with 120.
    for (int i = 0; i < 12; ++i)
        Scored("Bot" + std::to_string(i), 100.f + 10.f * static_cast<float>(i));
    RefreshScoreboard(*gc, scores, scratch);
    const std::vector<std::string> rows = Board();
    for (int i = 0; i < kScoreboardRows; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)],
                  Row("Bot" + std::to_string(11 - i), 100.f + 10.f * static_cast<float>(11 - i)));
    // Minus one means that the player has no row, which keeps it distinct from row 0, the top.
    EXPECT_EQ(gc->scoreboardPlayerRow, -1);
}

TEST_F(BoardTest, APlayerLastOnAFullBoardTakesTheTenthRow) {
    AllReferencesManager& player = Player(0, 0);
    player.playerMovement->displayName = "Me";
    // Nine bots with 50 fill rows 0 to 8. The player's experience is left as it starts, at zero,
    // and still earns the last free row.
    for (int i = 0; i < 9; ++i)
        Scored("Bot" + std::to_string(i), 50.f);
    RefreshScoreboard(*gc, scores, scratch);
    EXPECT_EQ(Board()[9], Row("Me", 0));
    EXPECT_EQ(gc->scoreboardPlayerRow, 9);
}

} // namespace
} // namespace bots_test
