// A watcher hears of every change of its transform's world placement, made on the transform
// itself or on any ancestor, at the next flush, however the hierarchy above it is rebuilt and
// however watchers come and go meanwhile; and a transform with nothing watching it hears nothing.
// A watcher of own changes only hears at least when its own transform changed before its parent.
// What it reads of the placement when it hears is the placement composed afresh. A quiet
// watcher hears nothing (but of its transform's new parent) until it is heard again, and the
// counts of the others stay right meanwhile.
#include "tests/engine/core/ComposedPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct CountingWatcher : TransformWatcher {
    explicit CountingWatcher(bool ownChangesOnly = false) : TransformWatcher(ownChangesOnly) {}
    int heard = 0;
    int reparented = 0;
    Vector3 position{0.f}; // the world placement read when it last heard
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.f};

protected:
    void WorldPlacementMayHaveChanged() override {
        ++heard;
        watchedTransform()->GetWorld(position, rotation, scale);
    }
    void WatchedTransformReparented() override { ++reparented; }
};

bool ChangedAtOrAbove(const Transform& t, const std::vector<const Transform*>& changed) {
    for (const Transform* a = &t; a; a = a->parent())
        if (std::find(changed.begin(), changed.end(), a) != changed.end()) return true;
    return false;
}

TEST(TransformWatch, EveryWatcherHearsOfChangesAboveItAndNoOtherAsTheHierarchyChanges) {
    Scene scene{"watch", 1};
    std::mt19937 rng(11);
    auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };

    std::vector<Transform*> nodes;
    for (int i = 0; i < 30; ++i) {
        Transform* parent = i < 3 ? nullptr : nodes[pick(nodes.size())];
        nodes.push_back(&scene.CreateGameObject("n" + std::to_string(i), parent).transform());
    }
    // One watcher per node, watching or not as the steps go; every third hears only of
    // changes made to its own transform.
    std::vector<CountingWatcher> watchers;
    watchers.reserve(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i)
        watchers.emplace_back(i % 3 == 2);
    for (std::size_t i = 0; i < nodes.size(); i += 2)
        nodes[i]->AddWatcher(watchers[i]);
    std::vector<bool> quiet(nodes.size(), false);
    scene.FlushTransformChanges();

    for (int step = 0; step < 2000; ++step) {
        for (CountingWatcher& w : watchers)
            w.heard = w.reparented = 0;
        // Watchers come and go, or fall quiet and are heard again, first: a watcher hears of
        // the changes made while it watches and is not quiet.
        for (int op = 0; op < 2; ++op) {
            const std::size_t i = pick(nodes.size());
            if (!watchers[i].watchedTransform()) {
                nodes[i]->AddWatcher(watchers[i]);
                quiet[i] = false;
            } else if (pick(3) == 0) {
                quiet[i] = !quiet[i];
                nodes[i]->SetWatcherQuiet(watchers[i], quiet[i]);
            } else {
                nodes[i]->RemoveWatcher(watchers[i]);
                quiet[i] = false;
            }
        }
        std::vector<const Transform*> changed;
        // Changed while its parent was not (yet): a watcher of own changes must hear then.
        std::vector<const Transform*> changedAlone;
        std::vector<int> reparents(nodes.size(), 0);
        auto note = [&](const Transform& t) {
            if (std::find(changed.begin(), changed.end(), t.parent()) == changed.end())
                changedAlone.push_back(&t);
            changed.push_back(&t);
        };
        for (int op = 0; op < 3; ++op) {
            const std::size_t i = pick(nodes.size());
            Transform& t = *nodes[i];
            switch (pick(4)) {
            case 0:
                t.SetLocalPosition({static_cast<float>(step % 7), 0.f, static_cast<float>(op)});
                note(t);
                break;
            case 1:
                t.Rotate({0, 1, 0}, 15.f);
                note(t);
                break;
            case 2: {
                Transform* p = nodes[pick(nodes.size())];
                if (p == &t || p->IsChildOf(t)) p = nullptr;
                const bool moved = p != t.parent();
                t.SetParent(p, pick(2) == 0);
                if (moved) {
                    note(t);
                    if (watchers[i].watchedTransform()) ++reparents[i]; // quiet or not
                }
                break;
            }
            default:
                break;
            }
        }
        scene.FlushTransformChanges();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const bool listed = watchers[i].watchedTransform() != nullptr;
            const bool watching = listed && !quiet[i];
            ASSERT_EQ(watchers[i].reparented, reparents[i]) << "step " << step << ", node " << i;
            // Heard at least once (a change and one of an ancestor may both be walked) when
            // watching and changed at or above (a watcher of own changes: changed itself while
            // its parent was not); never when nothing at or above changed.
            const bool ownOnly = i % 3 == 2;
            const bool mustHear = watching && (ownOnly ? std::find(changedAlone.begin(), changedAlone.end(),
                                                                   nodes[i]) != changedAlone.end()
                                                       : ChangedAtOrAbove(*nodes[i], changed));
            if (mustHear) {
                ASSERT_GE(watchers[i].heard, 1) << "step " << step << ", node " << i;
            } else if (!watching || !ChangedAtOrAbove(*nodes[i], changed)) {
                ASSERT_EQ(watchers[i].heard, 0) << "step " << step << ", node " << i;
            }
            if (watchers[i].heard == 0) continue;
            const transformtest::Placement want = transformtest::Composed(*nodes[i]);
            for (int k = 0; k < 3; ++k) {
                ASSERT_NEAR(watchers[i].position[k], want.position[k],
                            1e-3f * (1.f + std::abs(want.position[k])))
                    << "step " << step << ", node " << i;
                ASSERT_NEAR(watchers[i].scale[k], want.scale[k], 1e-4f) << "step " << step << ", node " << i;
            }
            ASSERT_NEAR(std::abs(glm::dot(watchers[i].rotation, want.rotation)), 1.f, 1e-4f)
                << "step " << step << ", node " << i;
        }
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (watchers[i].watchedTransform()) nodes[i]->RemoveWatcher(watchers[i]);
}

} // namespace
