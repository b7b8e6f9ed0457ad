// The layer check: small repositories laid out like ours, with one file per way an include can
// go wrong or right.
#include "tools/layercheck/LayerCheck.h"
#include "tools/layercheck/LayerRules.h"

#include "tests/support/RunPolytank.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

using layercheck::LayerRules;
using testsupport::ReadFile;
using testsupport::ScratchDirectory;
using testsupport::WriteFile;

namespace {

// The macro has to be a string literal, since it is joined with the path at compile time.
const std::string kRealTable = POLYTANK_SOURCE_DIR "/tools/layers.txt";

// The shape of our table, fixed here so the cases below keep their exact wording as the real
// one grows.
const char* const kTable = R"(
family sdl:    SDL2/* SDL.h SDL_*.h
family gl:     GL/* epoxy/*
family sqlite: sqlite3.h
engine:
engine/*.cpp:        <sqlite>
engine/backend/null: engine
engine/backend/sdl:  engine <sdl> <gl>
game:                engine
app:                 game/... engine/... <sdl> <gl> <sqlite>
tests:               *
)";

LayerRules Parsed(const std::string& table) {
    std::string error;
    auto rules = LayerRules::Parse(table, error);
    // The check is not fatal, so a bad table is reported with its error and the caller goes on
    // with empty rules instead of reading an empty result.
    EXPECT_TRUE(rules) << error;
    return rules ? *rules : LayerRules{};
}

// A tree with every layer folder of the table, the files given, and the headers they name.
void LayTree(const ScratchDirectory& dir, const LayerRules& rules,
             const std::map<std::string, std::string>& files) {
    // A layer folder that is missing is itself a violation, so a tree without all of them would
    // add reports to every test.
    for (const std::string& layer : rules.Layers())
        std::filesystem::create_directories(dir / layer);
    // These headers give the quoted includes a real file to land on, since an include is judged by
    // the layer of the file it reaches. notes/stray.h lies outside the layers on purpose.
    // try_emplace leaves a file alone when the test has supplied its own text for that path.
    std::map<std::string, std::string> all = files;
    for (const char* h :
         {"game/core/Types.h", "game/match/Hub.h", "game/tank/Stats.h", "game/weapons/Record.h",
          "app/Options.h", "engine/core/Scene.h", "engine/backend/null/NullPlatform.h",
          "engine/backend/sdl/SdlPlatform.h", "notes/stray.h"})
        all.try_emplace(h, "#pragma once\n");
    for (const auto& [path, text] : all) {
        // Files may lie deeper than a layer folder, as engine/store does, or outside all of them,
        // as notes does.
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        WriteFile(dir / path, text);
    }
}

// Every report, by file, in the form the build prints.
std::map<std::string, std::vector<std::string>> Reports(const ScratchDirectory& dir,
                                                        const LayerRules& rules) {
    // Files without a violation get no entry, so a missing key means a clean file.
    std::map<std::string, std::vector<std::string>> found;
    for (const layercheck::Violation& v : layercheck::CheckTree(dir.path(), rules).violations)
        found[v.file].push_back(layercheck::Describe(dir.path(), v));
    return found;
}

// A case expects one report at most. The line counts from 1 and is 0 where no report is expected.
struct Case {
    const char* file;
    const char* text;
    const char* violation; // what the report says after "file:line: error: "; nullptr when clean
    int line;
};

const Case kCases[] = {
    {"engine/core/UsesGame.cpp", "#include <vector>\n\n#include \"game/core/Types.h\"\n",
     "engine may not include \"game/core/Types.h\" (layer game)", 3},
    {"engine/core/UsesBackend.h", "#pragma once\n#include \"engine/backend/null/NullPlatform.h\"\n",
     "engine may not include \"engine/backend/null/NullPlatform.h\" (layer engine/backend/null)", 2},
    {"engine/store/Store.cpp", "#include <sqlite3.h>\n", nullptr, 0},
    {"engine/store/Store.h", "#pragma once\n#include <sqlite3.h>\n",
     "engine may not include <sqlite3.h> (sqlite); only its .cpp files may", 2},
    {"engine/backend/sdl/Window.cpp",
     "#include \"engine/core/Scene.h\"\n#include <SDL.h>\n#include <epoxy/gl.h>\n", nullptr, 0},
    {"engine/backend/null/Quiet.cpp", "#include <SDL2/SDL.h>\n",
     "engine/backend/null may not include <SDL2/SDL.h> (sdl)", 1},
    {"game/tank/UsesSdl.cpp", "#include <SDL2/SDL_events.h>\n",
     "game may not include <SDL2/SDL_events.h> (sdl)", 1},
    {"game/tank/UsesGl.cpp", "  #  include <GL/gl.h>\n", "game may not include <GL/gl.h> (gl)", 1},
    {"game/tank/UsesApp.cpp", "#include \"app/Options.h\"\n",
     "game may not include \"app/Options.h\" (layer app)", 1},
    // A relative path reaches the file just the same, and is judged by where it lands.
    {"game/tank/Relative.cpp", "#include \"../../engine/backend/sdl/SdlPlatform.h\"\n",
     "game may not include \"../../engine/backend/sdl/SdlPlatform.h\" (layer engine/backend/sdl)", 1},
    {"game/tank/Beside.cpp",
     "#include \"Beside.h\"\n#include \"engine/core/Scene.h\"\n#include <nlohmann/json.hpp>\n", nullptr, 0},
    {"game/tank/Beside.h", "#pragma once\n", nullptr, 0},
    // Directives inside comments and strings are no includes; the real one after them is.
    {"game/tank/Quoted.cpp",
     "// #include <SDL2/SDL.h>\n/* a note\n#include \"app/Options.h\"\n*/\nconst char* s = R\"x(\n#include "
     "<GL/gl.h>\n)x\";\nchar q = '\"'; int n = 1'000; /* */ #include \"app/Options.h\"\n#include "
     "\"app/Options.h\"\n",
     "game may not include \"app/Options.h\" (layer app)", 9},
    {"game/tank/Macro.cpp", "#define HEADER <SDL2/SDL.h>\n#include HEADER\n",
     "an include named by a macro (HEADER) cannot be checked", 2},
    {"app/Everything.cpp",
     "#include \"game/core/Types.h\"\n#include \"engine/backend/sdl/SdlPlatform.h\"\n#include <SDL.h>\n",
     nullptr, 0},
    {"tests/AnyTest.cpp",
     "#include \"app/Options.h\"\n#include <box2d/box2d.h>\n#include \"third_party/lib.h\"\n", nullptr, 0},
    {"tests/Stray.cpp", "#include \"notes/stray.h\"\n",
     "\"notes/stray.h\" is notes/stray.h, which belongs to no layer", 1},
};

} // namespace

TEST(LayerCheck, ReportsEachWrongWayIncludeWithItsFileAndLine) {
    const LayerRules rules = Parsed(kTable);
    ScratchDirectory dir;
    std::map<std::string, std::string> files;
    for (const Case& c : kCases)
        files[c.file] = c.text;
    // The whole table is laid out at once, so the run also shows that a bad file does not spoil
    // the result for its neighbours.
    LayTree(dir, rules, files);

    auto found = Reports(dir, rules);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        if (!c.violation) {
            // The message is evaluated only when the check fails, and then the entry exists and
            // has a first report. On success nothing is looked up, so no empty entry is added to
            // the map.
            EXPECT_EQ(found.count(c.file), 0u) << found[c.file].front();
            continue;
        }
        // A file without a report gets an empty list here, and the fatal check ends the test
        // before front() could read from it.
        ASSERT_EQ(found[c.file].size(), 1u);
        // The slash binds tighter than the plus, so the full path is built first and the line and
        // message are appended to it.
        EXPECT_EQ(found[c.file].front(),
                  dir / c.file + ":" + std::to_string(c.line) + ": error: " + c.violation);
    }
    // A null violation counts as false, so this counts the cases that expect a report: 11 of the
    // 17.
    const auto reported =
        std::count_if(std::begin(kCases), std::end(kCases), [](const Case& c) { return c.violation; });
    // Comparing the number of files catches reports that the loop above does not look for, such as
    // one against a header added by LayTree.
    EXPECT_EQ(found.size(), static_cast<std::size_t>(reported)) << "a file outside the cases was reported";
}

// The real table forbids what the architecture forbids, and allows what the code needs.
TEST(LayerCheck, TheRealTableHoldsTheArchitecture) {
    const LayerRules rules = Parsed(ReadFile(kRealTable));
    // The header carries its own quotes or angle brackets, because it is pasted as it stands after
    // #include.
    struct Include {
        const char* file;
        const char* header;
        bool allowed;
    };
    // Several rows come in pairs that differ in the extension alone: engine/Probe.h may not
    // include sqlite3.h but engine/Probe.cpp may, and game/tank reaches the hub from a .cpp file
    // but not from a header.
    const Include includes[] = {
        {"engine/Probe.h", "\"game/core/Types.h\"", false},
        {"engine/Probe.h", "\"app/Options.h\"", false},
        {"engine/Probe.h", "\"engine/backend/null/NullPlatform.h\"", false},
        {"engine/Probe.h", "<sqlite3.h>", false},
        {"engine/Probe.h", "<SDL2/SDL.h>", false},
        {"engine/Probe.cpp", "<sqlite3.h>", true},
        {"engine/backend/null/Probe.cpp", "\"game/core/Types.h\"", false},
        {"engine/backend/null/Probe.cpp", "\"engine/backend/sdl/SdlPlatform.h\"", false},
        {"engine/backend/sdl/Probe.cpp", "<SDL.h>", true},
        {"engine/backend/sdl/Probe.cpp", "<imgui.h>", true},
        {"engine/backend/sdl/Probe.cpp", "<stb_image_write.h>", true},
        {"game/Probe.cpp", "\"engine/core/Scene.h\"", true},
        {"game/Probe.cpp", "\"engine/backend/null/NullPlatform.h\"", false},
        {"game/Probe.cpp", "\"app/Options.h\"", false},
        {"game/Probe.cpp", "<SDL2/SDL.h>", false},
        {"game/Probe.cpp", "<epoxy/gl.h>", false},
        {"game/Probe.cpp", "<GL/gl.h>", false},
        {"game/Probe.cpp", "<sqlite3.h>", false},
        {"game/Probe.cpp", "<imgui/imgui.h>", false},
        {"game/Probe.cpp", "<stb/stb_image_write.h>", false},
        {"game/Probe.cpp", "<box2d/box2d.h>", false},
        // Inside the game: core is the floor, the hub is on top, and the tank's subsystems
        // reach each other and the hub from their sources only.
        {"game/core/Probe.cpp", "\"engine/core/Scene.h\"", true},
        {"game/core/Probe.h", "\"game/match/Hub.h\"", false},
        {"game/core/Probe.cpp", "\"game/tank/Stats.h\"", false},
        {"game/persistence/Probe.cpp", "\"game/tank/Stats.h\"", false},
        {"game/tank/Probe.h", "\"game/match/Hub.h\"", false},
        {"game/tank/Probe.h", "\"game/weapons/Record.h\"", true},
        {"game/weapons/Probe.h", "\"game/tank/Stats.h\"", false},
        {"game/weapons/Probe.cpp", "\"game/tank/Stats.h\"", true},
        {"game/tank/Probe.cpp", "\"game/match/Hub.h\"", true},
        {"game/match/Probe.h", "\"game/tank/Stats.h\"", true},
        {"app/Probe.cpp", "\"game/core/Types.h\"", true},
        {"app/Probe.cpp", "\"engine/backend/sdl/SdlPlatform.h\"", true},
        {"app/Probe.cpp", "<SDL.h>", true},
        {"tests/Probe.cpp", "<box2d/box2d.h>", true},
    };
    for (const Include& inc : includes) {
        SCOPED_TRACE(std::string(inc.file) + " includes " + inc.header);
        // A fresh tree for each row keeps the file names free for reuse and makes sure that a
        // report belongs to this include.
        ScratchDirectory dir;
        LayTree(dir, rules, {{inc.file, std::string("#include ") + inc.header + "\n"}});
        auto found = Reports(dir, rules);
        // The check can fail in both directions. When an include was let through that should be
        // refused there is no report to print, so the message first tests for an empty list.
        EXPECT_EQ(found.count(inc.file) == 0, inc.allowed)
            << (found[inc.file].empty() ? "" : found[inc.file].front());
        // A refused include leaves one entry, for the probe itself, and an allowed one leaves
        // none. Two would mean that another file of the tree was reported.
        EXPECT_LE(found.size(), 1u);
    }
}

TEST(LayerCheck, ALayerFolderMissingFromTheTreeIsReported) {
    const LayerRules rules = Parsed(kTable);
    ScratchDirectory dir;
    LayTree(dir, rules, {});
    // The tree is complete before this, so removing one folder leaves exactly one thing to report.
    std::filesystem::remove_all(dir / "tests");
    const layercheck::CheckResult result = layercheck::CheckTree(dir.path(), rules);
    ASSERT_EQ(result.violations.size(), 1u);
    EXPECT_EQ(layercheck::Describe(dir.path(), result.violations[0]),
              dir / "tests: error: the layer table names a folder that does not exist");
}

TEST(LayerCheck, AMalformedTableNamesItsLine) {
    struct Bad {
        const char* table;
        const char* error;
    };
    // Where the first line is well formed, the expected number is 2, which shows that the parser
    // names the faulty line and not just the start of the table.
    const Bad cases[] = {
        {"engine: engine\ngame engine\n", "line 2: expected \"folder: what it may include\""},
        {"engine:\ngame: engine <sdll>\n", "line 2: unknown family <sdll>"},
        {"engine:\ngame: engnie\n", "line 2: \"engnie\" is no layer of this table"},
        {"family sdl:\n", "line 1: family sdl has no header patterns"},
        {"../outside: *\n", "line 1: \"../outside\" is not a folder of the repository (or folder/*.ext)"},
        {"engine game: *\n", "line 1: expected one folder before ':'"},
    };
    for (const Bad& c : cases) {
        // The string is new in each round, so a message left from the previous table cannot
        // satisfy the comparison.
        std::string error;
        EXPECT_FALSE(LayerRules::Parse(c.table, error)) << c.table;
        EXPECT_EQ(error, c.error);
    }
}

// The program the build runs: a bad include fails it, with the place named.
TEST(LayerCheck, TheProgramFailsOnABadIncludeAndNamesThePlace) {
    // The rules are read here just to lay out the tree: the program loads the same table itself
    // and would report any layer folder that is missing.
    const LayerRules rules = Parsed(ReadFile(kRealTable));
    ScratchDirectory dir;
    LayTree(dir, rules, {{"game/arena/Bad.cpp", "#include <vector>\n#include <sqlite3.h>\n"}});
    auto run = [&](const std::string& table) {
        // Only standard output is captured from the program, so its error stream is joined to it
        // for the checks on the text.
        return testsupport::RunProgram(std::string(POLYTANK_LAYERCHECK) + " " + dir.path() + " " + table +
                                       " 2>&1");
    };

    const testsupport::ProcessRun bad = run(kRealTable);
    // The exit status tells the outcomes apart: 0 for a clean tree, 1 for violations, and 2 when
    // the check could not be made because the table cannot be read.
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(
        bad.out.find(dir / "game/arena/Bad.cpp:2: error: game/arena may not include <sqlite3.h> (sqlite)"),
        std::string::npos)
        << bad.out;

    // The same file is overwritten without the bad include, so the change from 1 to 0 comes from
    // that one line.
    WriteFile(dir / "game/arena/Bad.cpp", "#include <vector>\n");
    const testsupport::ProcessRun good = run(kRealTable);
    EXPECT_EQ(good.status, 0) << good.out;

    // Nothing named "none" was created in the tree, so the program is given a table path that does
    // not exist.
    const testsupport::ProcessRun noTable = run(dir / "none");
    EXPECT_EQ(noTable.status, 2) << noTable.out;
    EXPECT_NE(noTable.out.find("cannot be read"), std::string::npos) << noTable.out;
}
