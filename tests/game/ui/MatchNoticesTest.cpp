// The match's quick feedback on a small scene: pop-ups that rise, fade and take over the oldest
// label when all are busy; the kill notice's fade; a hit shape's glow that always gives back
// the shape's own; the low-health frame, up only while the player's tank is alive and low.
#include "game/ui/MatchNotices.h"

#include "tests/game/tank/PlayerTankScene.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace playertest;

// Each test gets a PlayerTankScene with a MatchNotices wired by hand: three world labels for the
// pop-ups, and under one canvas a kill notice, whose group and text share an object, and the
// low-health frame. SetUp ends with one frame, so the component has been running before a test
// calls it.
struct Notices : ::testing::Test {
    PlayerTankScene s;
    MatchNotices* notices = nullptr;
    std::vector<TextMesh*> labels;

    void SetUp() override {
        GameObject& root = s.scene.CreateGameObject("MatchNotices");
        notices = &root.AddComponent<MatchNotices>();
        notices->gameController = s.rules;
        // Three labels are the whole supply, so a fourth pop-up has to take one over. The test's
        // own list keeps the same order as popUps.
        for (int i = 0; i < 3; ++i) {
            auto& t = s.scene.CreateGameObject("PopUp", &root.transform()).AddComponent<TextMesh>();
            labels.push_back(&t);
            notices->popUps.push_back(&t);
        }
        GameObject& canvas = s.scene.CreateUIObject("Notices");
        GameObject& notice = s.scene.CreateUIObject("KillNotice", &canvas.transform());
        notices->killNoticeGroup = &notice.AddComponent<CanvasGroup>();
        notices->killNotice = &notice.AddComponent<Text>();
        GameObject& frame = s.scene.CreateUIObject("LowHealth", &canvas.transform());
        notices->lowHealthGroup = &frame.AddComponent<CanvasGroup>();
        s.Frame();
    }
    // Counts t in sixtieths, one frame per step. The sum builds up in float, so the number of
    // frames can be one off; the waits in the tests leave room for that.
    void Seconds(float t) {
        for (float at = 0.f; at < t; at += 1.f / 60.f)
            s.Frame();
    }
};

TEST_F(Notices, PopUpsRiseFadeAndTakeOverTheOldestWhenAllAreBusy) {
    notices->PopUpExp({0.f, 0.f, 0.f}, 25.f);
    // This frame makes the first label older than the two that follow, which start together.
    s.Frame();
    notices->PopUpExp({5.f, 0.f, 0.f}, 150.f);
    notices->PopUpKill({9.f, 0.f, 0.f}, 1234.f);
    EXPECT_EQ(notices->ActivePopUps(), 3);
    EXPECT_EQ(labels[0]->text, "+25");
    EXPECT_EQ(labels[2]->text, "+1.2k") << "the score's short form";
    EXPECT_GT(labels[2]->screenSize, labels[1]->screenSize) << "a kill reads bigger than a shape";
    const float startZ = labels[0]->transform().position().z;
    Seconds(0.3f);
    EXPECT_GT(labels[0]->transform().position().z, startZ) << "it rises up the screen";
    notices->PopUpExp({20.f, 0.f, 0.f}, 10.f); // all three busy: one is taken over
    EXPECT_EQ(notices->ActivePopUps(), 3);
    // Counts the new text over the three labels: the test asks that exactly one was taken over,
    // not which.
    int tens = 0;
    for (const TextMesh* t : labels)
        tens += t->text == "+10" ? 1 : 0;
    EXPECT_EQ(tens, 1);
    notices->PopUpExp({0.f, 0.f, 0.f}, 0.f); // nothing earned, nothing shown
    // The wait has to outlast the +10 as well, which started last.
    Seconds(1.2f);
    EXPECT_EQ(notices->ActivePopUps(), 0);
    for (const TextMesh* t : labels)
        EXPECT_TRUE(t->text.empty()) << "an idle label shows nothing";
}

TEST_F(Notices, AKillNoticeFadesInStaysAndFadesOut) {
    notices->KillNotice("Fish");
    EXPECT_EQ(notices->killNotice->text, "You destroyed Fish");
    s.Frame();
    EXPECT_LT(notices->killNoticeGroup->alpha, 1.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(notices->killNoticeGroup->alpha, 1.f);
    // Half a second has already passed, so by the end about noticeSeconds + 0.5 s lie behind the
    // notice, enough for its stay and the fade-out.
    Seconds(notices->noticeSeconds);
    EXPECT_FLOAT_EQ(notices->killNoticeGroup->alpha, 0.f);
}

TEST_F(Notices, AHitShapeGlowsAndGetsItsOwnGlowBack) {
    auto& shape = s.scene.CreateGameObject("Cube_0").AddComponent<MeshRenderer>();
    // A glow of its own above zero, so that switching the glow off instead of restoring it would
    // fail too.
    shape.material.emission = 0.1f;
    notices->Flash(shape);
    EXPECT_GT(shape.material.emission, 0.5f);
    Seconds(0.05f);
    notices->Flash(shape); // hit again while it glows: its own glow is still 0.1
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(shape.material.emission, 0.1f);
}

TEST_F(Notices, TheLowHealthFrameShowsOnlyWhileTheTankIsAliveAndLow) {
    s.Spawn();
    struct Case {
        float share;
        bool active;
        bool shown;
    };
    // The shares 0.29 and 0.31 close in on the limit from both sides. The rows share one scene, so
    // they also take the frame from hidden to shown and back; the last has low health but no
    // living tank.
    const Case cases[] = {{0.9f, true, false},
                          {0.2f, true, true},
                          {0.29f, true, true},
                          {0.31f, true, false},
                          {0.2f, false, false}};
    for (const Case& c : cases) {
        s.tank->SetActive(c.active);
        s.stats->health = c.share * s.stats->maxHealth();
        Seconds(0.5f);
        EXPECT_EQ(notices->LowHealthShown(), c.shown) << c.share << (c.active ? " alive" : " dead");
        if (c.shown)
            EXPECT_GT(notices->lowHealthGroup->alpha, 0.f);
        else
            EXPECT_LT(notices->lowHealthGroup->alpha, 0.01f);
    }
}

} // namespace
