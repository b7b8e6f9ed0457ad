// The loading scene: the terms panel of a first launch holds everything back until OK, whose
// acceptance is stored and flushed before the load begins; a later launch loads 1.5 s after the
// first frame with the bar and the percentage showing the load's progress; the terms and privacy
// buttons open the addresses of the settings, and nothing outside the shipped documents.
#include "tests/game/ui/StartUpFixture.h"

#include "game/persistence/Prefs_StartUp.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace startuptest {
namespace {

using polytank::LoadingScene;
using polytank::Prefs_Saves;
using polytank::Prefs_StartUp;

TEST_F(StartUp, AFirstLaunchWaitsOnTheTermsUntilOK) {
    LoadingScene& ls = Launch();
    EXPECT_TRUE(ls.waitingForTerms());
    EXPECT_TRUE(store->HasKey("TermsAccepted")); // created before it was read
    Seconds(4.f);
    EXPECT_EQ(ls.operation(), nullptr);
    EXPECT_EQ(ls.loadingBar->value(), 0.f);
    EXPECT_EQ(ls.loading_Txt->text, "0%");

    // The two documents open in the browser and the panel stays.
    Click(*ls.terms_Btn);
    EXPECT_TRUE(engine::Application::lastOpenedURL().starts_with("file://"));
    EXPECT_TRUE(engine::Application::lastOpenedURL().ends_with("/legal/terms-of-use.html"));
    Click(*ls.privacy_Btn);
    EXPECT_TRUE(engine::Application::lastOpenedURL().ends_with("/legal/privacy-policy.html"));
    EXPECT_TRUE(ls.waitingForTerms());
    EXPECT_EQ(ls.operation(), nullptr);

    // OK stores the acceptance and flushes it before anything loads.
    const int flushes = store->flushCount();
    Click(*ls.ok_Btn);
    EXPECT_FALSE(ls.waitingForTerms());
    EXPECT_TRUE(Prefs_Saves::LoadTermsAccepted());
    EXPECT_EQ(store->flushCount(), flushes + 1);
    EXPECT_EQ(ls.operation(), nullptr);
    Seconds(2.f);
    EXPECT_EQ(activeScene(), "MainScene");
    EXPECT_EQ(engine::SceneManager::LoadedSceneNames(),
              (std::vector<std::string>{"LoadingScene", "MainScene"}));
}

TEST_F(StartUp, ALaterLaunchLoadsOneAndAHalfSecondsAfterTheFirstFrame) {
    Prefs_Saves::SaveTermsAccepted(true);
    LoadingScene& ls = Launch();
    EXPECT_FALSE(ls.waitingForTerms());
    const engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    for (int i = 0; i < 200 && !ls.operation(); ++i)
        Frames(1);
    ASSERT_NE(ls.operation(), nullptr);
    // The first frame was at 1/60 s; the load starts on the first frame 1.5 s after it.
    EXPECT_GE(scene.clock().time, 1.5 + 1.0 / 60.0 - 1e-6);
    EXPECT_LT(scene.clock().time, 1.5 + 2.0 / 60.0 + 1e-6);
    // Mid-way the bar and the label show the load's own progress.
    Frames(1);
    const float progress = ls.operation()->progress;
    EXPECT_GT(progress, 0.f);
    EXPECT_LT(progress, 0.9f);
    Frames(1); // the routine shows, in this frame, what the steps reached by its start
    EXPECT_FLOAT_EQ(ls.loadingBar->value(), progress);
    EXPECT_EQ(ls.loading_Txt->text, LoadingScene::ProgressText(progress));
    Frames(6);
    EXPECT_EQ(activeScene(), "MainScene");
}

TEST_F(StartUp, ALostAcceptanceShowsThePanelAgain) {
    Prefs_Saves::SaveTermsAccepted(true);
    store->SetInt("TermsAccepted", 2); // neither yes nor no: read as not accepted
    EXPECT_TRUE(Launch().waitingForTerms());
}

TEST(LoadingSceneText, TheWholePercentWithTheFractionDropped) {
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.f, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {0.9f, "90%"}, {1.f, "100%"}, {-0.2f, "0%"}};
    for (const auto& c : cases)
        EXPECT_EQ(LoadingScene::ProgressText(c.progress), c.text) << c.progress;
}

TEST_F(StartUp, TheDocumentsComeFromTheSettingsAndNeverFromElsewhere) {
    LoadingScene& ls = Launch();
    const struct {
        const char* address;
        const char* opened; // "" nothing opened
    } cases[] = {
        {"https://polytank.example/terms", "https://polytank.example/terms"},
        {"legal/privacy-policy.html", "/legal/privacy-policy.html"},
        {"../../../../etc/passwd", ""},
        {"/etc/passwd", ""},
        {"file:///etc/passwd", ""},
        {"classes.json", ""}, // shipped, but not a document
        {"legal/missing.html", ""},
    };
    for (const auto& c : cases) {
        Prefs_StartUp::SaveTermsAddress(c.address);
        const std::string before = "nothing yet";
        engine::Application::OpenURL(before);
        Click(*ls.terms_Btn);
        const std::string& opened = engine::Application::lastOpenedURL();
        if (*c.opened == '\0')
            EXPECT_EQ(opened, before) << c.address;
        else
            EXPECT_TRUE(opened.ends_with(c.opened)) << c.address << " opened " << opened;
    }
    EXPECT_TRUE(ls.waitingForTerms());
}

} // namespace
} // namespace startuptest
