// The on-screen debug logs: the master switch, folding repeats and bounded text.
#include "game/devtools/CustomDebugLog.h"
#include "game/devtools/DebugCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace polytank;

namespace {

// Checks the two on-screen logs by sending them messages and comparing the text they build. The
// fixture makes a scene with one canvas wired to a text component, and its tests log through
// static functions and read that component. The switch, the last message and the repeat counter
// are static and outlive the scene, so the fixture resets them around each test. The numbered log
// is tested without the fixture, in a scene of its own.
struct DebugLog : ::testing::Test {
    engine::Scene scene{"MainScene", 1};
    engine::Text* text = nullptr;
    DebugLog() {
        engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
        scene.BeginBuild(); // the canvas awakes with its text set, as a built scene's does
        engine::GameObject& o = scene.CreateUIObject("DebugCanvas");
        text = &o.AddComponent<engine::Text>();
        o.AddComponent<DebugCanvas>().text = text;
        scene.EndBuild();
        // Without this, a first message equal to the last one of an earlier test would be folded
        // as a repeat.
        DebugCanvas::old_msg.clear();
        DebugCanvas::counter = 1;
    }
    ~DebugLog() override {
        DebugCanvas::debug = false;
        engine::Log::SetMinimumLevel(engine::Log::Level::Info);
    }
};

TEST_F(DebugLog, SilentWhileSwitchedOff) {
    // The total can already include lines from earlier tests, so only the difference counts.
    const int before = engine::Log::Count(engine::Log::Level::Info);
    DebugCanvas::Log("a");
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(engine::Log::Count(engine::Log::Level::Info), before);
}

TEST_F(DebugLog, RepeatsFoldIntoACounter) {
    DebugCanvas::debug = true;
    for (const char* m : {"a", "a", "a", "b"})
        DebugCanvas::Log(m);
    EXPECT_EQ(text->text, "\n-> a (3)\n-> b");
    // A message that itself ends in a number in brackets folds on the counter just appended.
    for (const char* m : {"x(2)", "x(2)", "x(2)"})
        DebugCanvas::Log(m);
    // Changing the first "(2)" instead of the last would give "x(3) (2)".
    EXPECT_EQ(text->text, "\n-> a (3)\n-> b\n-> x(2) (3)");
}

TEST_F(DebugLog, ReplaceLastOccurrence) {
    EXPECT_EQ(DebugCanvas::ReplaceLastOccurrence("x(2)y(2)", "(2)", "(3)"), "x(2)y(3)");
    EXPECT_EQ(DebugCanvas::ReplaceLastOccurrence("abc", "(2)", "(3)"), "abc");
    // An empty search text is found even in an empty string, so the replacement is all that comes
    // back.
    EXPECT_EQ(DebugCanvas::ReplaceLastOccurrence("", "", "z"), "z");
}

TEST_F(DebugLog, TheTextKeepsOnlyItsLastLines) {
    DebugCanvas::debug = true;
    // The number makes every message different, so none are folded and each takes a line.
    for (int i = 0; i < 500; ++i)
        DebugCanvas::Log("message " + std::to_string(i));
    EXPECT_EQ(std::count(text->text.begin(), text->text.end(), '\n'), DebugCanvas::kMaxLines);
    // True only if the newest message ends the text. Messages 460 to 499 remain, which is 40
    // lines.
    EXPECT_EQ(text->text.rfind("\n-> message 499"),
              text->text.size() - std::string("\n-> message 499").size());
    EXPECT_EQ(text->text.find("message 459"), std::string::npos);
    EXPECT_NE(text->text.find("\n-> message 460"), std::string::npos);
}

TEST_F(DebugLog, OnlyTheFirstCanvasStays) {
    engine::GameObject& second = scene.CreateUIObject("Second");
    auto& other = second.AddComponent<DebugCanvas>();
    EXPECT_NE(DebugCanvas::INSTANCE, &other);
    // The extra canvas's object is looked for only after a frame has run.
    scene.Tick(0.016f);
    EXPECT_EQ(scene.Find("Second"), nullptr);
}

TEST(CustomDebugLogTest, AppendsNumberedLinesToTheTaggedText) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Warning);
    engine::Scene scene{"MainScene", 1};
    engine::GameObject& label = scene.CreateUIObject("Log");
    label.SetTag("DebugLog");
    auto& text = label.AddComponent<engine::Text>();
    scene.CreateGameObject("CustomDebugLog").AddComponent<CustomDebugLog>();
    CustomDebugLog::AppendBuilder("A", "one");
    CustomDebugLog::AppendBuilder("B", "two");
    CustomDebugLog::AppendBuilder("A", "ready");
    // One numbering runs across both tags, so the second "A" line is 3.
    EXPECT_EQ(text.text, " 1) A  one\n 2) B  two\n 3) A  ready\n");
    for (int i = 0; i < 1000; ++i)
        CustomDebugLog::AppendBuilder("A", "x");
    EXPECT_EQ(std::count(text.text.begin(), text.text.end(), '\n'), CustomDebugLog::kMaxLines);
    // Counts every message sent, 3 + 1000, and not just the lines still shown.
    EXPECT_EQ(CustomDebugLog::countMessages, 1003);
    engine::Log::SetMinimumLevel(engine::Log::Level::Info);
}

} // namespace
