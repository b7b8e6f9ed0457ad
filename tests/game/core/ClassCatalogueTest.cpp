// The class and buff data: the shipped files load and make a full tree, and each kind of
// broken file is refused with a message naming the file and the field.
#include "game/core/ClassCatalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

using namespace polytank;

namespace {

TEST(ShippedClassData, LoadsAndMakesAFullTree) {
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(LoadClassCatalogue(c, error)) << error;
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
        roots += bu.parent.empty();
        cannonTypes.insert(bu.cannonType);
        if (bu.cannonType == CannonType::MOB_GENERATING_CANNONS) mobTypes.insert(bu.mobType);
        EXPECT_FALSE(bu.title.empty());
        EXPECT_TRUE(icons.insert(bu.icon).second) << "icon shared";
        EXPECT_FALSE(c.cannons[i].empty()); // every class shows its own layout
        if (stage > 0) {
            const BaseUpgrade& parent = c.classes[static_cast<std::size_t>(c.IndexOf(bu.parent))];
            EXPECT_GT(bu.FOV, parent.FOV); // the view widens with every stage
        }
    }
    EXPECT_EQ(roots, 1);
    EXPECT_EQ(c.classes.front().parent, "");
    EXPECT_GE(perStage[1], 4);
    EXPECT_GE(perStage[2], 10);
    EXPECT_GE(perStage[3], 16);
    EXPECT_EQ(perStage.size(), 4u);
    EXPECT_EQ(cannonTypes.size(), 3u);
    EXPECT_EQ(mobTypes.size(), 2u);

    // Each branch is a real choice: no two classes offered together play alike.
    auto numbers = [](const BaseUpgrade& bu) {
        return std::array<float, 18>{bu.maxHealth,           bu.healthRegen,        bu.bodyDamange,
                                     bu.bulletSpeed,         bu.bulletDamage,       bu.reload,
                                     bu.movementSpeed,       bu.penetration,        bu.upgradeMaxHealth,
                                     bu.upgradeHealthRegen,  bu.upgradeBodyDamange, bu.upgradeBulletSpeed,
                                     bu.upgradeBulletDamage, bu.upgradeReload,      bu.upgradeMovementSpeed,
                                     bu.upgradePenetration,  bu.shootForce,         float(bu.cannonType)};
    };
    for (std::size_t i = 0; i < c.classes.size(); ++i)
        for (std::size_t j = i + 1; j < c.classes.size(); ++j)
            if (c.classes[i].parent == c.classes[j].parent) {
                EXPECT_NE(numbers(c.classes[i]), numbers(c.classes[j]))
                    << c.classes[i].name << " and " << c.classes[j].name << " are the same choice";
            }

    std::set<BuffType> buffTypes;
    std::set<int> ids;
    for (const BuffInfo& b : c.buffs) {
        buffTypes.insert(b.type);
        EXPECT_TRUE(ids.insert(b.ID).second);
        EXPECT_FALSE(b.title.empty());
        EXPECT_FALSE(b.icon.empty());
    }
    for (BuffType t : {BuffType::DAMAGE, BuffType::HEALTH, BuffType::SPEED, BuffType::HEAL})
        EXPECT_TRUE(buffTypes.count(t)) << BuffTypeName(t);
}

TEST(ClassData, DefaultsAndClassWideRecoil) {
    ClassCatalogue c;
    std::string error;
    ASSERT_TRUE(ParseClasses("classes.json", R"({"classes": [
        {"name": "Basic", "recoil": {"scale": [1, 1, 0.5], "duration": 0.3},
         "cannons": [{}, {"recoil": {"duration": 0.1}}]}]})",
                             c, error))
        << error;
    const BaseUpgrade& bu = c.classes[0];
    EXPECT_EQ(bu.title, "Basic");
    EXPECT_EQ(bu.icon, "class/Basic");
    EXPECT_EQ(bu.maxHealth, 60.f);
    EXPECT_EQ(bu.upgradeReload, 0.2f);
    EXPECT_EQ(bu.cannonType, CannonType::NORMAL_CANNONS);
    EXPECT_EQ(c.cannons[0][0].recoilScale.z, 0.5f);
    EXPECT_FLOAT_EQ(c.cannons[0][0].recoilDuration, 0.3f);
    EXPECT_FLOAT_EQ(c.cannons[0][1].recoilDuration, 0.1f);
    EXPECT_EQ(c.cannons[0][1].recoilScale.z, 0.5f);
}

struct Broken {
    const char* what;
    const char* text;
    const char* message; // must appear in the error
};

TEST(ClassData, EachKindOfBrokenFileIsRefusedWithFileAndField) {
    const Broken cases[] = {
        {"malformed", R"({"classes": [ {"name": "Basic", } ]})", "classes.json: (file): malformed JSON"},
        {"not a list", R"({"classes": 3})", "classes.json: classes: expected a non-empty array"},
        {"missing parent", R"({"classes": [{"name": "Basic", "cannons": [{}]},
            {"name": "Twin", "parent": "Twinn", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "Twinn" names no class)"},
        {"duplicate name",
         R"({"classes": [{"name": "Basic", "cannons": [{}]}, {"name": "Basic", "cannons": [{}]}]})",
         R"(classes.json: classes[1].name: "Basic" is already used by classes[0])"},
        {"unknown cannon type", R"({"classes": [{"name": "Basic", "cannonType": "LASER", "cannons": [{}]}]})",
         R"(classes.json: classes[0].cannonType: "LASER" is not one of NORMAL_CANNONS, NO_CANNONS, MOB_GENERATING_CANNONS)"},
        {"unknown drone type", R"({"classes": [{"name": "Basic", "mobType": "CIRCLE", "cannons": [{}]}]})",
         "classes.json: classes[0].mobType: \"CIRCLE\" is not one of TRIANGLE, SQUARE"},
        {"number out of range", R"({"classes": [{"name": "Basic", "fov": 500, "cannons": [{}]}]})",
         "classes.json: classes[0].fov: 500 is out of range"},
        {"negative stat", R"({"classes": [{"name": "Basic", "stats": {"reload": 0}, "cannons": [{}]}]})",
         "classes.json: classes[0].stats.reload: 0 is out of range"},
        {"negative increment",
         R"({"classes": [{"name": "Basic", "upgrades": {"maxHealth": -5}, "cannons": [{}]}]})",
         "classes.json: classes[0].upgrades.maxHealth: -5 is out of range"},
        {"wrong type", R"({"classes": [{"name": "Basic", "stats": {"maxHealth": "lots"}, "cannons": [{}]}]})",
         R"(classes.json: classes[0].stats.maxHealth: expected a number, found "lots")"},
        {"unknown field", R"({"classes": [{"name": "Basic", "colour": 1, "cannons": [{}]}]})",
         "classes.json: classes[0].colour: unknown field"},
        {"missing name", R"({"classes": [{"cannons": [{}]}]})", "classes.json: classes[0].name: missing"},
        {"no cannons", R"({"classes": [{"name": "Basic"}]})",
         "classes.json: classes[0].cannons: a NORMAL_CANNONS class needs at least one cannon"},
        {"bad cannon", R"({"classes": [{"name": "Basic", "cannons": [{"length": -1}]}]})",
         "classes.json: classes[0].cannons[0].length: -1 is out of range"},
        {"bad recoil", R"({"classes": [{"name": "Basic", "cannons": [{"recoil": {"scale": [1, 1]}}]}]})",
         "classes.json: classes[0].cannons[0].recoil.scale: expected three numbers"},
        {"cycle", R"({"classes": [{"name": "Basic", "cannons": [{}]},
            {"name": "A", "parent": "B", "cannons": [{}]}, {"name": "B", "parent": "A", "cannons": [{}]}]})",
         R"(classes.json: classes[1].parent: "B" leads back to "A" (a cycle))"},
    };
    for (const Broken& b : cases) {
        SCOPED_TRACE(b.what);
        ClassCatalogue c;
        c.classes.resize(1); // left untouched on failure
        std::string error;
        EXPECT_FALSE(ParseClasses("assets/classes.json", b.text, c, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        EXPECT_EQ(error.rfind("assets/classes.json: ", 0), 0u) << error;
        EXPECT_EQ(c.classes.size(), 1u);
    }
}

TEST(BuffData, EachKindOfBrokenFileIsRefusedWithFileAndField) {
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
        c.buffs.resize(2);
        std::string error;
        EXPECT_FALSE(ParseBuffs("assets/buffs.json", b.text, c, error));
        EXPECT_NE(error.find(b.message), std::string::npos) << error;
        EXPECT_EQ(c.buffs.size(), 2u);
    }
}

} // namespace
