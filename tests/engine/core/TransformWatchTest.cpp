// A watcher hears of every change of its transform's world placement, made on the transform
// itself or on any ancestor, at the next flush, however the hierarchy above it is rebuilt and
// however watchers come and go meanwhile; and a transform with nothing watching it hears nothing.
// What it reads of the placement when it hears is the placement composed afresh.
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
    int heard = 0;
    Vector3 position{0.f}; // the world placement read when it last heard
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.f};

protected:
    void WorldPlacementMayHaveChanged() override {
        ++heard;
        watchedTransform()->GetWorld(position, rotation, scale);
    }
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
    // One watcher per node, watching or not as the steps go.
    std::vector<CountingWatcher> watchers(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); i += 2)
        nodes[i]->AddWatcher(watchers[i]);
    scene.FlushTransformChanges();

    for (int step = 0; step < 2000; ++step) {
        for (CountingWatcher& w : watchers)
            w.heard = 0;
        // Watchers come and go first: a watcher hears of the changes made while it watches.
        for (int op = 0; op < 2; ++op) {
            const std::size_t i = pick(nodes.size());
            if (watchers[i].watchedTransform())
                nodes[i]->RemoveWatcher(watchers[i]);
            else
                nodes[i]->AddWatcher(watchers[i]);
        }
        std::vector<const Transform*> changed;
        for (int op = 0; op < 3; ++op) {
            Transform& t = *nodes[pick(nodes.size())];
            switch (pick(4)) {
            case 0:
                t.SetLocalPosition({static_cast<float>(step % 7), 0.f, static_cast<float>(op)});
                changed.push_back(&t);
                break;
            case 1:
                t.Rotate({0, 1, 0}, 15.f);
                changed.push_back(&t);
                break;
            case 2: {
                Transform* p = nodes[pick(nodes.size())];
                if (p == &t || p->IsChildOf(t)) p = nullptr;
                if (p != t.parent()) changed.push_back(&t);
                t.SetParent(p, pick(2) == 0);
                break;
            }
            default:
                break;
            }
        }
        scene.FlushTransformChanges();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const bool watching = watchers[i].watchedTransform() != nullptr;
            // Heard at least once (a change and one of an ancestor may both be walked) when
            // watching and changed at or above; never otherwise.
            if (watching && ChangedAtOrAbove(*nodes[i], changed))
                ASSERT_GE(watchers[i].heard, 1) << "step " << step << ", node " << i;
            else
                ASSERT_EQ(watchers[i].heard, 0) << "step " << step << ", node " << i;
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
