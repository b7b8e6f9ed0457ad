// World placements are cached and brought up to date when read: whatever changes on the way
// to the root, and whichever node is read first, every read must equal the placement composed
// afresh from the local values.
#include "tests/engine/core/ComposedPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

using transformtest::Composed;
using transformtest::Placement;

TEST(TransformCache, EveryReadMatchesThePlacementComposedAfresh) {
    Scene scene{"transforms", 1};
    std::mt19937 rng(5);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };

    // A small forest, up to four levels deep.
    std::vector<Transform*> nodes;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = i < 3 ? nullptr : nodes[pick(nodes.size())];
        if (parent && parent->parent() && parent->parent()->parent()) parent = parent->parent();
        nodes.push_back(&scene.CreateGameObject("n" + std::to_string(i), parent).transform());
    }

    for (int step = 0; step < 3000; ++step) {
        Transform& t = *nodes[pick(nodes.size())];
        switch (pick(7)) {
        case 0:
            t.SetLocalPosition({uniform(-5, 5), uniform(-1, 1), uniform(-5, 5)});
            break;
        case 1:
            t.Rotate({0, 1, 0}, uniform(-90, 90));
            break;
        case 2:
            t.SetLocalScale(Vector3(uniform(0.5f, 2.f)));
            break;
        case 3:
            t.Translate({uniform(-1, 1), 0, uniform(-1, 1)});
            break;
        case 4:
            t.SetPosition({uniform(-5, 5), 0, uniform(-5, 5)});
            break;
        case 5: {
            // A new parent that is not in its own subtree, or none.
            Transform* p = nodes[pick(nodes.size())];
            if (p == &t || p->IsChildOf(t)) p = nullptr;
            t.SetParent(p, pick(2) == 0);
            break;
        }
        default:
            break; // only reads this step
        }
        // Read a few nodes, in a random order, so caches are refreshed from every level.
        for (int r = 0; r < 3; ++r) {
            const Transform& read = *nodes[pick(nodes.size())];
            const Placement want = Composed(read);
            const Vector3 p = read.position();
            const Quaternion q = read.rotation();
            const Vector3 s = read.lossyScale();
            for (int k = 0; k < 3; ++k) {
                ASSERT_NEAR(p[k], want.position[k], 1e-3f * (1.f + std::abs(want.position[k])))
                    << "step " << step;
                ASSERT_NEAR(s[k], want.scale[k], 1e-4f * (1.f + want.scale[k])) << "step " << step;
            }
            ASSERT_NEAR(std::abs(glm::dot(q, want.rotation)), 1.f, 1e-4f) << "step " << step;
        }
    }
}

// What places a transform's children by its own position (a group of renderers) holds while
// partsVersion() stands: it must move after each turn or scale of the transform, each change
// of a child's local position or scale and each child come or gone, however many of them lie
// between two reads, and stand otherwise (a move of the transform or of deeper parts). How far
// those children reach holds while reachVersion() stands: the same, less the turns. Each is
// read between the other's reads too, since both lean on one mark of being read.
TEST(TransformCache, PartsAndReachVersionsMoveForEveryChangeOfThePartsBetweenTwoReadsAndOnlyThen) {
    struct Tree {
        Transform *top, *parent, *child, *grandchild, *stray;
    };
    const struct {
        const char* what;
        std::function<void(Tree&, int round)> change;
        bool parts, reach; // whether partsVersion() and reachVersion() move
    } cases[] = {
        {"nothing", [](Tree&, int) {}, false, false},
        {"child placed",
         [](Tree& t, int k) {
             t.child->SetLocalPosition({2.f + k, 0, 1});
         },
         true, true},
        {"child placed twice",
         [](Tree& t, int k) {
             t.child->SetLocalPosition({3.f + k, 0, 1});
             t.child->SetLocalPosition({4.f + k, 0, 1});
         },
         true, true},
        {"child moved",
         [](Tree& t, int) {
             t.child->Translate({0.5f, 0, 0});
         },
         true, true},
        {"child placed in the world",
         [](Tree& t, int k) {
             t.child->SetPosition({-1.f - k, 0, 2});
         },
         true, true},
        {"child scaled", [](Tree& t, int k) { t.child->SetLocalScale(Vector3(2.f + k)); }, true, true},
        {"child turned", [](Tree& t, int k) { t.child->SetLocalRotation(Quat::Euler(0, 10.f + k, 0)); },
         false, false},
        {"grandchild placed",
         [](Tree& t, int k) {
             t.grandchild->SetLocalPosition({1.f + k, 0, 0});
         },
         false, false},
        {"moved itself",
         [](Tree& t, int k) {
             t.parent->SetLocalPosition({5.f + k, 0, 0});
         },
         false, false},
        {"turned itself", [](Tree& t, int k) { t.parent->SetLocalRotation(Quat::Euler(0, 20.f + k, 0)); },
         true, false},
        {"scaled itself", [](Tree& t, int k) { t.parent->SetLocalScale(Vector3(1.5f + k)); }, true, true},
        {"scaled to the same", [](Tree& t, int) { t.parent->SetLocalScale(Vector3(1.f)); }, false, false},
        {"turned from above", [](Tree& t, int k) { t.top->SetLocalRotation(Quat::Euler(0, 30.f + k, 0)); },
         true, false},
        {"scaled from above", [](Tree& t, int k) { t.top->SetLocalScale(Vector3(0.5f + k)); }, true, true},
        {"turned and child placed",
         [](Tree& t, int k) {
             t.parent->SetLocalRotation(Quat::Euler(0, 40.f + k, 0));
             t.child->SetLocalPosition({6.f + k, 0, 1});
         },
         true, true},
        {"child come, then gone", [](Tree& t, int k) { t.stray->SetParent(k == 0 ? t.parent : nullptr); },
         true, true},
        {"child gone, then back", [](Tree& t, int k) { t.child->SetParent(k == 0 ? nullptr : t.parent); },
         true, true},
    };
    // Which versions are read, in which order: both lean on one mark of having been read.
    enum class Reads { PartsThenReach, ReachThenParts, ReachAlone };
    for (const auto& c : cases) {
        for (const Reads reads : {Reads::PartsThenReach, Reads::ReachThenParts, Reads::ReachAlone}) {
            Scene scene{"parts", 1};
            auto make = [&](const char* name, Transform* under) {
                Transform& t = scene.CreateGameObject(name).transform();
                if (under) t.SetParent(under, false);
                t.SetLocalPosition({1, 0, 0});
                return &t;
            };
            Tree t{};
            t.top = make("top", nullptr);
            t.parent = make("parent", t.top);
            t.child = make("child", t.parent);
            t.grandchild = make("grandchild", t.child);
            t.stray = make("stray", nullptr);
            const bool withParts = reads != Reads::ReachAlone;
            auto read = [&](std::uint32_t& parts, std::uint32_t& reach) {
                if (reads == Reads::PartsThenReach) parts = t.parent->partsVersion();
                reach = t.parent->reachVersion();
                if (reads == Reads::ReachThenParts) parts = t.parent->partsVersion();
            };
            const std::string how = std::to_string(static_cast<int>(reads));
            std::uint32_t partsSeen = 0, reachSeen = 0;
            read(partsSeen, reachSeen);
            // Twice each: the second change comes after a read, which the first did not.
            for (int round = 0; round < 2; ++round) {
                c.change(t, round);
                std::uint32_t parts = 0, reach = 0;
                read(parts, reach);
                if (withParts) {
                    EXPECT_EQ(parts != partsSeen, c.parts)
                        << c.what << ", round " << round << ", reads " << how;
                }
                EXPECT_EQ(reach != reachSeen, c.reach) << c.what << ", round " << round << ", reads " << how;
                std::uint32_t partsAgain = 0, reachAgain = 0;
                read(partsAgain, reachAgain);
                EXPECT_EQ(partsAgain, parts) << c.what << ": read again with nothing between";
                EXPECT_EQ(reachAgain, reach) << c.what << ": read again with nothing between";
                partsSeen = parts;
                reachSeen = reach;
            }
        }
    }
}

} // namespace
