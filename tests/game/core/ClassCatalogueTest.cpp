// The class and buff data: the shipped files load and make a full tree, and each kind of
// broken file is refused with a message naming the file and the field.
#include "game/core/ClassCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace polytank;

namespace {

// A single pass over the classes fills the counters and sets, and the checks on the tree as a
// whole come after the loop, when these are complete. Checks on one class are EXPECTs, so a single
// run reports every class that breaks a rule.
TEST(ShippedClassData, LoadsAndMakesAFullTree) {
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(LoadClassCatalogue(c, error)) << error;
    // The two lists run in parallel: cannons[i] is the layout of classes[i]. The loop below uses
    // one index for both, so a difference in length has to end the test here, before it reads past
    // the shorter list.
    ASSERT_EQ(c.cannons.size(), c.classes.size());
    std::map<int, int> perStage;
    std::set<CannonType> cannonTypes;
    std::set<MobType> mobTypes;
    std::set<std::string> icons;
    int roots = 0;
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
        const BaseUpgrade& bu = c.classes[i];
        SCOPED_TRACE(bu.name);
        const int stage = c.StageOf(static_cast<int>(i));
        ++perStage[stage];
        // The bool adds 1 for a class without a parent and 0 otherwise.
        roots += bu.parent.empty();
        cannonTypes.insert(bu.cannonType);
        // The drone type matters only for classes that launch drones. Counting it for others would
        // let the check for two drone types pass although no drone class uses one of them.
        if (bu.cannonType == CannonType::MOB_GENERATING_CANNONS) mobTypes.insert(bu.mobType);
        EXPECT_FALSE(bu.title.empty());
        EXPECT_FALSE(bu.role.empty()) << "every class says what it is for";
        // insert().second is false when the value is already in the set, so the second class with
        // the same icon fails, and the trace above names it.
        EXPECT_TRUE(icons.insert(bu.icon).second) << "icon shared";
        EXPECT_FALSE(c.cannons[i].empty()); // every class shows its own layout
        // The root has no parent to compare with, and its empty parent name must not be turned
        // into an index.
        if (stage > 0) {
            const BaseUpgrade& parent = c.classes[static_cast<std::size_t>(c.IndexOf(bu.parent))];
            EXPECT_GT(bu.FOV, parent.FOV); // the view widens with every stage
        }
    }
    // Together with the next check this fixes the root as the one class without a parent and as
    // the first entry. The path test below relies on that when it expects index 0.
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(c.classes.front().parent, "");
    // operator[] adds a missing stage with the value 0, so an absent stage fails its minimum.
    // After these three lookups stages 1 to 3 are surely keys, so a size of four leaves room for
    // just one more, the root's stage 0.
    EXPECT_GE(perStage[1], 4);
    EXPECT_GE(perStage[2], 10);
    EXPECT_GE(perStage[3], 16);
    EXPECT_EQ(perStage.size(), 4u);
    // These totals equal the number of names the parser accepts for each field, as listed in its
    // messages further down: three cannon types and two drone types. Each must therefore be used
    // by some shipped class.
    EXPECT_EQ(cannonTypes.size(), 3u);
    EXPECT_EQ(mobTypes.size(), 2u);

    // Each branch is a real choice: no two classes offered together play alike.
    auto numbers = [](const BaseUpgrade& bu) {
        // An array compares element by element, so one different number is enough to tell two
        // classes apart. The cannon type is cast to float to fit in. Name, title, role, icon,
        // view, drone type and cannon layout are left out, so siblings that differ in nothing else
        // count as the same choice.
        return std::array<float, 18>{bu.maxHealth,           bu.healthRegen,        bu.bodyDamange,
                                     bu.bulletSpeed,         bu.bulletDamage,       bu.reload,
                                     bu.movementSpeed,       bu.penetration,        bu.upgradeMaxHealth,
                                     bu.upgradeHealthRegen,  bu.upgradeBodyDamange, bu.upgradeBulletSpeed,
                                     bu.upgradeBulletDamage, bu.upgradeReload,      bu.upgradeMovementSpeed,
                                     bu.upgradePenetration,  bu.shootForce,         float(bu.cannonType)};
    };
    // Starting j at i + 1 visits each pair once and never pairs a class with itself: three
    // siblings give three comparisons. Classes with different parents are not offered together and
    // may have equal numbers.
    for (std::size_t i = 0; i < c.classes.size(); ++i)
        for (std::size_t j = i + 1; j < c.classes.size(); ++j)
            if (c.classes[i].parent == c.classes[j].parent) {
                EXPECT_NE(numbers(c.classes[i]), numbers(c.classes[j]))
                    << c.classes[i].name << " and " << c.classes[j].name << " are the same choice";
                EXPECT_NE(c.classes[i].role, c.classes[j].role)
                    << c.classes[i].name << " and " << c.classes[j].name << " claim the same role";
            }

    std::set<BuffType> buffTypes;
    std::set<int> ids;
    for (const BuffInfo& b : c.buffs) {
        buffTypes.insert(b.type);
        // IDs must be unique, since insert().second turns false on the first repeat.
        EXPECT_TRUE(ids.insert(b.ID).second);
        EXPECT_FALSE(b.title.empty());
        EXPECT_FALSE(b.icon.empty());
    }
    // NOTHING is also a valid type but is not required here; each of the four real effects needs
    // at least one buff.
    for (BuffType t : {BuffType::DAMAGE, BuffType::HEALTH, BuffType::SPEED, BuffType::HEAL})
        EXPECT_TRUE(buffTypes.count(t)) << BuffTypeName(t);
}

// Whatever a player picks at 15 and 30, a class is still offered at 45: no branch ends early,
// and every last-stage class is three choices away from the root.
TEST(ShippedClassData, EveryPathReachesTheLastStage) {
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(LoadClassCatalogue(c, error)) << error;
    // Stages count the choices made: 0 is the root, then 1, 2 and 3 for the picks at levels 15, 30
    // and 45.
    constexpr int kLastStage = 3;
    // Finds children by comparing parent names, as classes store no child list. This works because
    // names are unique: the parser refuses a duplicate. The indexes come back in catalogue order.
    auto children = [&](const std::string& name) {
        std::vector<int> out;
        for (std::size_t i = 0; i < c.classes.size(); ++i)
            if (c.classes[i].parent == name) out.push_back(static_cast<int>(i));
        return out;
    };
    // Depth of the deepest class below `index`, counted from `index` itself.
    std::function<int(int, int)> deepest = [&](int index, int guard) {
        // A class without children keeps this 0. The caller passes the stage of `index` as
        // `guard`, so the recursion ends at stage 5 even if the links never do.
        int depth = 0;
        if (guard > kLastStage + 1) return depth; // a deeper tree fails below anyway
        // Only the longest way down counts: a class with one childless child and one child that
        // has a child itself gives 2. A shorter branch hidden by this maximum is caught when the
        // outer loop reaches the class where it ends.
        for (int child : children(c.classes[static_cast<std::size_t>(index)].name))
            depth = std::max(depth, 1 + deepest(child, guard + 1));
        return depth;
    };
    int lastStage = 0;
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
        const BaseUpgrade& bu = c.classes[i];
        SCOPED_TRACE(bu.name);
        const int stage = c.StageOf(static_cast<int>(i));
        // This has to be fatal: a class at stage 4 would otherwise be handled as a last-stage
        // class below, where three steps up cannot reach the root.
        ASSERT_LE(stage, kLastStage) << "no class changes are due past level 45";
        if (stage < kLastStage) {
            // Every child leads on, not just one of them.
            const std::vector<int> next = children(bu.name);
            ASSERT_FALSE(next.empty()) << "a stage-" << stage << " class with nothing to offer next";
            // The 1 is the step down to the child. For a stage-1 class, a stage-2 child with
            // stage-3 children has depth 1, and 1 + 1 equals 3 - 1. For a stage-2 class the child
            // is childless, and 1 + 0 equals 3 - 2.
            for (int child : next)
                EXPECT_EQ(1 + deepest(child, stage + 1), kLastStage - stage)
                    << c.classes[static_cast<std::size_t>(child)].name
                    << " does not lead to stage-3 classes only";
            continue;
        }
        ++lastStage;
        EXPECT_TRUE(children(bu.name).empty());
        // Up the parent links: three steps to the one root.
        int at = static_cast<int>(i);
        // Kept only for the failure message, which prints the last name reached.
        std::vector<std::string> path{bu.name};
        for (int step = 0; step < kLastStage; ++step) {
            at = c.IndexOf(c.classes[static_cast<std::size_t>(at)].parent);
            // Checked before `at` is used as an index again: a negative value cast to size_t would
            // become a huge one.
            ASSERT_GE(at, 0);
            path.push_back(c.classes[static_cast<std::size_t>(at)].name);
        }
        // This walk follows the parent links itself, so it confirms the stage by a second route: a
        // class at stage 3 must stand on the root after exactly three steps.
        EXPECT_TRUE(c.classes[static_cast<std::size_t>(at)].parent.empty())
            << path.back() << " is not the root";
        EXPECT_EQ(at, 0);
    }
    EXPECT_GE(lastStage, 16);
}

// The input leaves out nearly everything, so the checks show what the parser fills in. Recoil
// merges field by field: the empty first cannon takes scale and duration from the class, while the
// second sets its own duration of 0.1 and still inherits the scale.
TEST(ClassData, DefaultsAndClassWideRecoil) {
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(ParseClasses("classes.json", R"({"classes": [
        {"name": "Mote", "recoil": {"scale": [1, 1, 0.5], "duration": 0.3},
         "cannons": [{}, {"recoil": {"duration": 0.1}}]}]})",
                             c, error))
        << error;
    const BaseUpgrade& bu = c.classes[0];
    // Without a title the name is shown, and without an icon the path is "class/" plus the name. A
    // missing role stays empty instead of being refused.
    EXPECT_EQ(bu.title, "Mote");
    EXPECT_EQ(bu.role, "");
    EXPECT_EQ(bu.icon, "class/Mote");
    EXPECT_EQ(bu.maxHealth, 60.f);
    EXPECT_EQ(bu.upgradeReload, 0.2f);
    EXPECT_EQ(bu.cannonType, CannonType::NORMAL_CANNONS);
    EXPECT_EQ(c.cannons[0][0].recoilScale.z, 0.5f);
    EXPECT_FLOAT_EQ(c.cannons[0][0].recoilDuration, 0.3f);
    EXPECT_FLOAT_EQ(c.cannons[0][1].recoilDuration, 0.1f);
    EXPECT_EQ(c.cannons[0][1].recoilScale.z, 0.5f);
}

TEST(ClassData, ARoleIsCountedInCharactersNotBytes) {
    ClassCatalogue c;
    std::string error;
    // Forty characters, three of them two bytes long: it fits the card.
    const std::string role = "Pr\u00e9cis shots from a safe distance, d\u00e9j\u00e0!";
    // Makes sure the literal really is UTF-8: 37 one-byte and 3 two-byte characters make 43 bytes.
    // In a one-byte encoding the size would be 40, and the test could not tell characters from
    // bytes. A parser counting bytes would refuse this role, as 43 is over the limit of 40.
    ASSERT_EQ(role.size(), 43u);
    ASSERT_TRUE(ParseClasses("classes.json",
                             R"({"classes": [{"name": "Mote", "role": ")" + role + R"(", "cannons": [{}]}]})",
                             c, error))
        << error;
    EXPECT_EQ(c.classes[0].role, role);
}

// One row of the tables below, shared by the class and the buff test. `what` labels the row in a
// failure, and `text` goes straight to the parser, so no file is read.
struct Broken {
    const char* what;
    const char* text;
    const char* message; // must appear in the error
};

TEST(ClassData, EachKindOfBrokenFileIsRefusedWithFileAndField) {
    // Messages give the path to the field with indexes from 0, then the reason. The two
    // single-precision rows hold numbers that are above zero as doubles but too small for a float:
    // 1e-50 would be stored as 0, so the range has to hold for the stored value. In the cycle row
    // A and B name each other, so following their parents would never reach a root.
    const Broken cases[] = {
        {"malformed", R"({"classes": [ {"name": "Mote", } ]})", "classes.json: (file): malformed JSON"},
        {"not a list", R"({"classes": 3})", "classes.json: classes: expected a non-empty array"},
        {"missing parent", R"({"classes": [{"name": "Mote", "cannons": [{}]},
            {"name": "Ray", "parent": "Moat", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "Moat" names no class)"},
        {"duplicate name",
         R"({"classes": [{"name": "Mote", "cannons": [{}]}, {"name": "Mote", "cannons": [{}]}]})",
         R"(classes.json: classes[1].name: "Mote" is already used by classes[0])"},
        {"unknown cannon type", R"({"classes": [{"name": "Mote", "cannonType": "LASER", "cannons": [{}]}]})",
         R"(classes.json: classes[0].cannonType: "LASER" is not one of NORMAL_CANNONS, NO_CANNONS, MOB_GENERATING_CANNONS)"},
        {"unknown drone type", R"({"classes": [{"name": "Mote", "mobType": "CIRCLE", "cannons": [{}]}]})",
         "classes.json: classes[0].mobType: \"CIRCLE\" is not one of TRIANGLE, SQUARE"},
        {"number out of range", R"({"classes": [{"name": "Mote", "fov": 500, "cannons": [{}]}]})",
         "classes.json: classes[0].fov: 500 is out of range"},
        {"negative stat", R"({"classes": [{"name": "Mote", "stats": {"reload": 0}, "cannons": [{}]}]})",
         "classes.json: classes[0].stats.reload: 0 is out of range"},
        {"negative increment",
         R"({"classes": [{"name": "Mote", "upgrades": {"maxHealth": -5}, "cannons": [{}]}]})",
         "classes.json: classes[0].upgrades.maxHealth: -5 is out of range"},
        {"wrong type", R"({"classes": [{"name": "Mote", "stats": {"maxHealth": "lots"}, "cannons": [{}]}]})",
         R"(classes.json: classes[0].stats.maxHealth: expected a number, found "lots")"},
        {"unknown field", R"({"classes": [{"name": "Mote", "colour": 1, "cannons": [{}]}]})",
         "classes.json: classes[0].colour: unknown field"},
        {"missing name", R"({"classes": [{"cannons": [{}]}]})", "classes.json: classes[0].name: missing"},
        {"no cannons", R"({"classes": [{"name": "Mote"}]})",
         "classes.json: classes[0].cannons: a NORMAL_CANNONS class needs at least one cannon"},
        {"bad cannon", R"({"classes": [{"name": "Mote", "cannons": [{"length": -1}]}]})",
         "classes.json: classes[0].cannons[0].length: -1 is out of range"},
        {"bad recoil", R"({"classes": [{"name": "Mote", "cannons": [{"recoil": {"scale": [1, 1]}}]}]})",
         "classes.json: classes[0].cannons[0].recoil.scale: expected three numbers"},
        {"recoil that is zero in single precision",
         R"({"classes": [{"name": "Mote", "cannons": [{"recoil": {"scale": [1, 1e-50, 1]}}]}]})",
         "classes.json: classes[0].cannons[0].recoil.scale[1]: 1e-50 is out of range"},
        {"reload that is zero in single precision",
         R"({"classes": [{"name": "Mote", "stats": {"reload": 1e-60}, "cannons": [{}]}]})",
         "classes.json: classes[0].stats.reload: 1e-60 is out of range"},
        {"role not text", R"({"classes": [{"name": "Mote", "role": 7, "cannons": [{}]}]})",
         "classes.json: classes[0].role: expected a string, found 7"},
        {"role on two lines", R"({"classes": [{"name": "Mote", "role": "Fires\nfar", "cannons": [{}]}]})",
         "classes.json: classes[0].role: must be one line of text"},
        {"role too long for a card",
         R"({"classes": [{"name": "Mote", "role": "Fires far and fast, hits hard and never misses", "cannons": [{}]}]})",
         R"(classes.json: classes[0].role: "Fires far and fast, hits hard and never misses" is 46 characters long (at most 40))"},
        {"unknown cannon shape", R"({"classes": [{"name": "Mote", "cannons": [{"shape": "laser"}]}]})",
         R"(classes.json: classes[0].cannons[0].shape: "laser" is not one of round, flat, launcher, spike, mine)"},
        {"cycle", R"({"classes": [{"name": "Mote", "cannons": [{}]},
            {"name": "A", "parent": "B", "cannons": [{}]}, {"name": "B", "parent": "A", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "B" leads back to "A" (a cycle))"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        ClassCatalogue c;
        c.classes.resize(1); // left untouched on failure
        // Declared inside the loop, so a message from the previous row cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(ParseClasses("assets/classes.json", b.text, c, error));
        // The rows give the bare file name, which is found inside the longer path passed to the
        // parser. The check after this one covers the directory.
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        // With a start position of 0, rfind can match only at the very beginning, so this tests
        // that the error opens with the path exactly as it was passed in.
        EXPECT_EQ(error.rfind("assets/classes.json: ", 0), 0u) << error;
        EXPECT_EQ(c.classes.size(), 1u);
    }
}

TEST(BuffData, EachKindOfBrokenFileIsRefusedWithFileAndField) {
    // The "not a list" row misspells the key, so `buffs` is absent, while the "empty" row has a
    // list with nothing in it; the two get different messages.
    const Broken cases[] = {
        {"malformed", R"({"buffs": [)", "buffs.json: (file): malformed JSON"},
        {"not a list", R"({"buff": []})", "buffs.json: buffs: expected an array"},
        {"empty", R"({"buffs": []})", "buffs.json: buffs: expected at least one buff"},
        {"duplicate ID", R"({"buffs": [{"ID": 1, "title": "A"}, {"ID": 1, "title": "B"}]})",
         "buffs.json: buffs[1].ID: 1 is already used by buffs[0]"},
        {"missing ID", R"({"buffs": [{"title": "A"}]})", "buffs.json: buffs[0].ID: missing"},
        {"fractional ID", R"({"buffs": [{"ID": 1.5, "title": "A"}]})",
         "buffs.json: buffs[0].ID: expected a whole number, found 1.5"},
        {"unknown type", R"({"buffs": [{"ID": 1, "title": "A", "type": "POWER"}]})",
         "buffs.json: buffs[0].type: \"POWER\" is not one of NOTHING, DAMAGE, HEALTH, SPEED, HEAL"},
        {"bonus out of range", R"({"buffs": [{"ID": 1, "title": "A", "bonuses": {"reload": -1}}]})",
         "buffs.json: buffs[0].bonuses.reload: -1 is out of range"},
        {"unknown stat", R"({"buffs": [{"ID": 1, "title": "A", "bonuses": {"luck": 1}}]})",
         "buffs.json: buffs[0].bonuses.luck: unknown field"},
        {"missing title", R"({"buffs": [{"ID": 1}]})", "buffs.json: buffs[0].title: missing"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        ClassCatalogue c;
        // Two entries put in beforehand: for a row with one buff or none, a parser that wrote its
        // result before refusing the file would change this size.
        c.buffs.resize(2);
        std::string error;
        EXPECT_FALSE(ParseBuffs("assets/buffs.json", b.text, c, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        EXPECT_EQ(c.buffs.size(), 2u);
    }
}

} // namespace
