// Data files as a careless editor, a disk fault or a hostile file present them: every loader
// refuses them with a short message naming the file and where it broke, within its limits of
// size, nesting, string length and counts, and never crashes on the way.
#include "game/core/ClassCatalogue.h"
#include "game/core/DataFileReader.h"
#include "game/core/MatchTuning.h"
#include "game/persistence/SkinCatalogue.h"

#include "engine/assets/Assets.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>

using namespace polytank;

namespace {

// Feeds broken, oversized and limit-sized texts to the four data-file parsers and checks both the
// refusal and the wording of the message. The table of loaders gives every parser one signature,
// so the same texts can run through each of them, and later tests pick one by its index. Small
// builders write JSON with a chosen number of entries, once at a limit and once just past it. The
// last part puts real files in a scratch folder and points the asset root at it, so that the load
// functions are tested as well as the parsers.
struct Loader {
    // Must match the name each lambda passes to its parser, because messages are expected to start
    // with it.
    const char* file;
    std::function<bool(const std::string& text, std::string& error)> parse;
};

// The order is fixed: tests below use 0 for classes, 1 for buffs, 2 for skins and 3 for tuning.
// Each call parses into a new object, so no case sees what an earlier one loaded. The skin parser
// takes the text before the file name, the reverse of the others.
const Loader kLoaders[] = {
    {"classes.json",
     [](const std::string& text, std::string& error) {
         ClassCatalogue c;
         return ParseClasses("classes.json", text, c, error);
     }},
    {"buffs.json",
     [](const std::string& text, std::string& error) {
         ClassCatalogue c;
         return ParseBuffs("buffs.json", text, c, error);
     }},
    {"skins.json",
     [](const std::string& text, std::string& error) {
         SkinCatalogue c;
         return ParseSkinCatalogue(text, "skins.json", c, error);
     }},
    {"tuning.json",
     [](const std::string& text, std::string& error) {
         MatchTuning t;
         return ParseMatchTuning("tuning.json", text, t, error);
     }},
};

// The separator inside s is repeated too, so a list built with this ends in a comma that the
// caller has to replace or follow with one more item.
std::string Repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

struct HostileText {
    const char* what;
    std::string text;
    std::vector<const char*> mentions; // each must appear in the message
};

// Each of these once crashed a loader, hung it, or flooded its message; the reader refuses
// them all before any field is looked at, the same way for every file.
TEST(HostileDataFile, EveryLoaderRefusesTheSameBrokenTextsBriefly) {
    // Two runs of this many brackets make a text of about 600,000 bytes, under the 1,048,576-byte
    // limit, so it is the depth that gets refused and not the size.
    const std::size_t deep = 300000;
    // The positions are exact. In the deep nest the object is level 1 and the first '[' stands at
    // column 13, so the bracket that opens level 33 is the 32nd, at column 44. The megabyte key
    // has 7 bytes around it, which gives 1048583. On the later line, column 15 is the second of
    // the two commas.
    const HostileText cases[] = {
        {"a number too large for a double",
         R"({"x": {"fov": 1e400}})",
         {"(file): malformed JSON at line 1, column", "number overflow"}},
        {"a negative one", "{\n  \"x\": -1e400\n}", {"line 2, column", "number overflow"}},
        {"a number of thousands of digits", "{\"x\": " + std::string(5000, '9') + "}", {"number overflow"}},
        {"nesting hundreds of thousands deep",
         R"({"unknown": )" + std::string(deep, '[') + std::string(deep, ']') + "}",
         {"(file): line 1, column 44: arrays and objects nested more than 32 levels deep"}},
        {"an unclosed deep nest", std::string(deep, '{'), {"nested more than 32 levels"}},
        {"an unknown key of a megabyte",
         R"({")" + std::string(1 << 20, 'k') + R"(": 1})",
         {"(file): 1048583 bytes is more than the 1048576 a data file may hold"}},
        {"a string longer than any field",
         R"({"x": ")" + std::string(600, 's') + R"("})",
         {"(file): line 1, column 7: a string longer than 512 bytes"}},
        {"an unterminated string", R"({"x": ")" + std::string(5000, 's'), {"a string longer than 512 bytes"}},
        {"fifty megabytes of brackets",
         std::string(50u << 20, '['),
         {"52428800 bytes is more than the 1048576"}},
        {"a syntax error on a later line",
         "{\n\n   \"x\": [1, 2,, 3]\n}",
         {"malformed JSON at line 3, column 15"}},
        {"bytes that are not UTF-8", "{\"x\": \"\xff\xfe\"}", {"malformed JSON at line 1"}},
        {"nothing at all", "", {"malformed JSON"}},
    };
    for (const Loader& loader : kLoaders)
        for (const HostileText& c : cases) {
            // Names the loader and the text in any failure, since the checks inside the loops are
            // the same lines for every pair.
            SCOPED_TRACE(std::string(loader.file) + ": " + c.what);
            std::string error;
            EXPECT_FALSE(loader.parse(c.text, error));
            // A search backwards from position 0 can only match at the very start, so this
            // requires the message to begin with the file name.
            EXPECT_EQ(error.rfind(std::string(loader.file) + ": ", 0), 0u) << error;
            for (const char* m : c.mentions)
                EXPECT_NE(error.find(m), std::string::npos) << error;
            EXPECT_LT(error.size(), 400u) << "the message echoes too much of the file";
        }
}

// Values echoed in a message are cut, and a key that is not a plain name is quoted.
TEST(HostileDataFile, MessagesEchoAShortPieceOfAnyValue) {
    // At 400 bytes these pass the 512-byte string limit and reach the field checks, yet a message
    // that echoed one whole would break the 300-byte bound below.
    const std::string longKey(400, 'k');
    const std::string longValue(400, 'v');
    struct Case {
        const Loader& loader;
        std::string text;
        const char* mentions;
    };
    // The expected pieces of long values stop without a closing quote, so the exact length of the
    // cut is left open. The last case is the largest unsigned 64-bit number, which must be
    // reported as written and not as a wrapped -1.
    const Case cases[] = {
        {kLoaders[0], R"({"classes": [{"name": "B", ")" + longKey + R"(": 1, "cannons": [{}]}]})",
         "classes[0].\"kkkk"},
        {kLoaders[0], R"({"classes": [{"name": "B", "a.b[0]": 1, "cannons": [{}]}]})",
         R"(classes[0]."a.b[0]": unknown field)"},
        {kLoaders[0], R"({"classes": [{"name": "B", "fov": [)" + Repeat("1234567,", 1000) + "1]}]}",
         "classes[0].fov: expected a number, found [1234567,"},
        {kLoaders[1], R"({"buffs": [{"ID": 1, "title": "A", "type": ")" + longValue + R"("}]})",
         "buffs[0].type: \"vvvv"},
        {kLoaders[2], R"({"classic": ")" + longValue + R"("})",
         "classic: expected a list of skins, found \"vvv"},
        {kLoaders[3], R"({"bots": {"botsHuntBots": [)" + Repeat("1234567,", 1000) + "1]}}",
         "bots.botsHuntBots: expected true or false, found [1234567,"},
        {kLoaders[3], R"({"bots": {"enemyNumber": 18446744073709551615}})",
         "bots.enemyNumber: 18446744073709551615 is out of range (must be from 0 to 500)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        std::string error;
        EXPECT_FALSE(c.loader.parse(c.text, error));
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_LT(error.size(), 300u) << error;
    }
}

// ---- Counts --------------------------------------------------------------------------------

std::string ClassesText(std::size_t classes, std::size_t cannonsEach) {
    // Needs at least one cannon. For two, "[{},{}," has its last comma turned into the closing
    // bracket; for none, the opening bracket itself would be overwritten.
    std::string cannons = "[" + Repeat("{},", cannonsEach);
    cannons.back() = ']';
    std::string text = R"({"classes": [)";
    // Every class after the first names C0 as its parent, which keeps the tree to a single root
    // however many classes are asked for.
    for (std::size_t i = 0; i < classes; ++i)
        text += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"(", )" +
                (i ? R"("parent": "C0", )" : "") + R"("cannons": )" + cannons + "}";
    return text + "]}";
}

// IDs count up from 0 so that no two buffs share one, while the title is the same for all.
std::string BuffsText(std::size_t buffs) {
    std::string text = R"({"buffs": [)";
    for (std::size_t i = 0; i < buffs; ++i)
        text += std::string(i ? "," : "") + R"({"ID": )" + std::to_string(i) + R"(, "title": "B"})";
    return text + "]}";
}

// Needs at least one of each count: the default column names S0, and both lists turn their
// trailing comma into the closing bracket. All the skins go into the classic list, and the bot's
// own body stays at one part, so only the count under test grows.
std::string SkinsText(std::size_t skins, std::size_t parts, std::size_t colours) {
    std::string body = "[" + Repeat(R"({"mesh": "Sphere", "color": "#112233"},)", parts);
    body.back() = ']';
    std::string rows;
    for (std::size_t i = 0; i < skins; ++i)
        rows += std::string(i ? "," : "") + R"({"columnName": "S)" + std::to_string(i) +
                R"(", "status": "unlocked", "price": 0, "rotateType": "CANNON", "body": )" + body + "}";
    std::string palette = "[" + Repeat(R"("#E0463C",)", colours);
    palette.back() = ']';
    return R"({"DefaultColumn": "S0", "classic": [)" + rows + R"(], "legendary": [], "hats": [],
        "botDefault": {"body": [{"mesh": "Sphere", "color": "#FFFFFF"}], "palette": )" +
           palette + "}}";
}

// Each count at its limit loads; one more is refused with the field and the limit named.
TEST(HostileDataFile, CountsAreHeldToTheirLimits) {
    struct Case {
        const char* what;
        const Loader& loader;
        std::string atLimit, overLimit;
        const char* message;
    };
    // The messages spell the limits out as numbers, so changing a constant means changing its text
    // here. For the total of cannons, 32 classes of 32 make exactly 1024. A 33rd class, at index
    // 32, brings it to 1056 while each class stays within its own limit of 32.
    const Case cases[] = {
        {"classes", kLoaders[0], ClassesText(kMaxClasses, 1), ClassesText(kMaxClasses + 1, 1),
         "classes.json: classes: 257 classes is more than the 256 allowed"},
        {"cannons of one class", kLoaders[0], ClassesText(1, kMaxCannonsPerClass),
         ClassesText(1, kMaxCannonsPerClass + 1),
         "classes.json: classes[0].cannons: 33 cannons is more than the 32 allowed"},
        {"cannons of all classes", kLoaders[0], ClassesText(kMaxCannons / 32, 32),
         ClassesText(kMaxCannons / 32 + 1, 32),
         "classes.json: classes[32].cannons: brings the cannons of all classes to 1056, more than the 1024 "
         "allowed"},
        {"buffs", kLoaders[1], BuffsText(kMaxBuffs), BuffsText(kMaxBuffs + 1),
         "buffs.json: buffs: 65 buffs is more than the 64 allowed"},
        {"skins", kLoaders[2], SkinsText(kMaxSkins, 1, 1), SkinsText(kMaxSkins + 1, 1, 1),
         "skins.json: (top): 65 skins in all is more than the 64 allowed"},
        {"parts of a body", kLoaders[2], SkinsText(1, kMaxSkinParts, 1), SkinsText(1, kMaxSkinParts + 1, 1),
         "skins.json: classic[0].body: 17 parts is more than the 16 allowed"},
        {"palette colours", kLoaders[2], SkinsText(1, 1, kMaxPaletteColours),
         SkinsText(1, 1, kMaxPaletteColours + 1),
         "skins.json: botDefault.palette: 65 colours is more than the 64 allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_TRUE(c.loader.parse(c.atLimit, error)) << error;
        // Cleared so that only the refused parse can supply the message searched for below.
        error.clear();
        EXPECT_FALSE(c.loader.parse(c.overLimit, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(HostileDataFile, ABuffIdBeyondTheIntegerRangeIsRefusedNotWrapped) {
    // Cut to 32 bits, these would turn into the valid IDs 1, 2147483647 and -1.
    for (const char* id : {"4294967297", "-2147483649", "18446744073709551615"}) {
        ClassCatalogue c;
        std::string error;
        EXPECT_FALSE(ParseBuffs(
            "buffs.json", std::string(R"({"buffs": [{"ID": )") + id + R"(, "title": "A"}]})", c, error));
        EXPECT_NE(error.find("buffs[0].ID: expected a whole number from -2147483648 to 2147483647, found " +
                             std::string(id)),
                  std::string::npos)
            << error;
    }
}

// The deepest tree the limits allow: a single chain, found whole, or refused for the cycle
// that closes it.
TEST(HostileDataFile, ALongChainOfClassesIsWalkedAndItsCycleFound) {
    // Each class names the one before it, so C255 hangs from C254 and so on down to C0. C0 has an
    // empty parent in the open chain and C255 in the closed one; that literal is the last class
    // only while the limit is 256.
    auto chain = [](bool closed) {
        std::string text = R"({"classes": [)";
        for (std::size_t i = 0; i < kMaxClasses; ++i) {
            const std::string parent = i ? "C" + std::to_string(i - 1) : (closed ? "C255" : "");
            text += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) + R"(", "parent": ")" +
                    parent + R"(", "cannons": [{}]})";
        }
        return text + "]}";
    };
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(ParseClasses("classes.json", chain(false), c, error)) << error;
    // The stage is the number of steps from the root, so the last of 256 classes in a single line
    // is at 255.
    EXPECT_EQ(c.StageOf(static_cast<int>(kMaxClasses) - 1), static_cast<int>(kMaxClasses) - 1);
    EXPECT_FALSE(ParseClasses("classes.json", chain(true), c, error));
    EXPECT_NE(error.find(R"(classes[0].parent: "C255" leads back to "C0" (a cycle))"), std::string::npos)
        << error;
}

// ---- The file itself -----------------------------------------------------------------------

struct DataFolder : ::testing::Test {
    testsupport::ScratchDirectory dir;
    // Initialised before the constructor body changes the root, so it holds the old one. The
    // destructor puts it back, or later tests would look for the shipped files in the scratch
    // folder.
    std::string previousRoot = engine::Assets::Root();
    DataFolder() { engine::Assets::SetRoot(dir.path()); }
    ~DataFolder() override { engine::Assets::SetRoot(previousRoot); }
};

// A pipe in a data file's place would block the read for ever; a device or a folder could
// never end or never start. None of them is opened.
TEST_F(DataFolder, OnlyARegularFileWithinTheLimitIsRead) {
    // The pipe has no writer, so a loader that simply opened it for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir / "skins.json").c_str(), 0600), 0);
    std::string error;
    SkinCatalogue skins;
    EXPECT_FALSE(LoadSkinCatalogue(skins, error));
    EXPECT_NE(error.find("skins.json: (file): not a regular file"), std::string::npos) << error;

    std::filesystem::create_directory(dir / "classes.json");
    ClassCatalogue classes;
    EXPECT_FALSE(LoadClassCatalogue(classes, error));
    EXPECT_NE(error.find("classes.json: (file): not a regular file"), std::string::npos) << error;

    // The folder has to go before a file can take its name.
    std::filesystem::remove(dir / "classes.json");
    testsupport::WriteFile(dir / "classes.json", std::string(datafile::kMaxFileBytes + 1, ' '));
    EXPECT_FALSE(LoadClassCatalogue(classes, error));
    // Joining the whole message to the folder's path means the loader must name the file with its
    // full path.
    EXPECT_NE(error.find(dir / "classes.json: (file): larger than the 1048576 bytes a data file may hold"),
              std::string::npos)
        << error;

    // The file is refused while it is read, not after it was read whole.
    testsupport::WriteFile(dir / "tuning.json", std::string(datafile::kMaxFileBytes + 1, ' '));
    MatchTuning tuning;
    EXPECT_FALSE(LoadMatchTuning(tuning, error));
    EXPECT_NE(error.find(dir / "tuning.json: (file): larger than the 1048576 bytes a data file may hold"),
              std::string::npos)
        << error;
}

} // namespace
