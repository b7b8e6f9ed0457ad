// The class tree over a catalogue, with no scene: children in catalogue order, parents and
// names by the first match, and a class from outside the catalogue found by its name.
#include "game/core/ClassTree.h"

#include <gtest/gtest.h>

using namespace polytank;

namespace {

BaseUpgrade Class(const char* name, const char* parent) {
    BaseUpgrade c;
    c.name = name;
    c.parent = parent;
    return c;
}

std::vector<std::string> Names(const std::vector<BaseUpgrade*>& classes) {
    std::vector<std::string> out;
    for (const BaseUpgrade* c : classes)
        out.push_back(c->name);
    return out;
}

TEST(ClassTree, ChildrenParentsAndNamesFollowCatalogueOrder) {
    std::vector<BaseUpgrade> classes{Class("Strobe", "Mote"), Class("Mote", ""), Class("Ray", "Mote"),
                                     Class("Mote", "Strobe"), Class("Stray", "Nowhere")};
    ClassTree tree;
    tree.Build(classes);
    ASSERT_TRUE(tree.Indexes(classes));
    EXPECT_EQ(tree.Root(), &classes[1]); // the first with no parent, not the first listed
    EXPECT_EQ(Names(tree.Children(&classes[1])), (std::vector<std::string>{"Strobe", "Ray"}));
    EXPECT_EQ(tree.Find("Mote"), &classes[1]); // a repeated name finds its first class
    EXPECT_EQ(tree.Parent(&classes[0]), &classes[1]);
    EXPECT_EQ(tree.Parent(&classes[4]), nullptr); // names no class
    EXPECT_EQ(tree.Parent(&classes[1]), nullptr);
    EXPECT_TRUE(tree.Children(&classes[2]).empty());
    EXPECT_TRUE(tree.Children(nullptr).empty());

    // A record outside the catalogue is a class by its name.
    const BaseUpgrade copy = classes[1];
    EXPECT_EQ(Names(tree.Children(&copy)), (std::vector<std::string>{"Strobe", "Ray"}));
    const BaseUpgrade missing = Class("Nowhere", "");
    EXPECT_EQ(Names(tree.Children(&missing)), (std::vector<std::string>{"Stray"}));
}

TEST(ClassTree, ACatalogueChangedAfterItsTreeWasBuiltIsNoticed) {
    std::vector<BaseUpgrade> classes{Class("Mote", "")};
    ClassTree tree;
    tree.Build(classes);
    classes.push_back(Class("Strobe", "Mote"));
    EXPECT_FALSE(tree.Indexes(classes));
    tree.Build(classes);
    EXPECT_TRUE(tree.Indexes(classes));
    EXPECT_EQ(Names(tree.Children(&classes[0])), (std::vector<std::string>{"Strobe"}));

    ClassTree empty;
    std::vector<BaseUpgrade> none;
    empty.Build(none);
    EXPECT_EQ(empty.Root(), nullptr);
}

} // namespace
