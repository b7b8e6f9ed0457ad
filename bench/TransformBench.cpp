// Cost of the transform work of one frame per moving object, apart from physics and drawing:
// the object's own moves, the flush that tells the watchers, and each watcher reading its
// world placement back as a renderer does. Two kinds, in a plain container as in the arena:
// drifters (a root that moves with a spinning child) and projectiles (a turned root that flies
// straight with three child meshes).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformWatcher.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Reads the world placement on each change, as a renderer's bounds do.
class ReadingWatcher final : public TransformWatcher {
public:
    float sink = 0.f;

protected:
    void WorldPlacementMayHaveChanged() override {
        Vector3 p, s;
        Quaternion q;
        watchedTransform()->GetWorld(p, q, s);
        sink += p.x + q.w + s.z;
    }
};

struct Movers {
    Scene scene{"transforms", 3};
    std::vector<Transform*> roots;
    std::vector<Transform*> spinners;
    std::vector<ReadingWatcher> watchers;
};

enum Kind { kDrifters = 0, kProjectiles = 1 };

void Build(Movers& m, Kind kind, int count) {
    std::mt19937 rng(11);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    Transform& container = m.scene.CreateGameObject("Container").transform();
    const int parts = kind == kDrifters ? 1 : 3;
    m.watchers.reserve(static_cast<std::size_t>(count * parts)); // watchers must not move
    for (int i = 0; i < count; ++i) {
        Transform& root = m.scene.CreateGameObject("Mover" + std::to_string(i), &container).transform();
        root.SetLocalPosition({uniform(-200, 200), 0.f, uniform(-200, 200)});
        if (kind == kProjectiles) root.SetLocalRotation(Quat::Euler(0.f, uniform(0, 360), 0.f));
        m.roots.push_back(&root);
        for (int k = 0; k < parts; ++k) {
            Transform& part = m.scene.CreateGameObject("Part", &root).transform();
            part.SetLocalPosition({0.f, 0.2f * static_cast<float>(k), 0.1f * static_cast<float>(k)});
            part.SetLocalScale(Vector3(0.5f + 0.25f * static_cast<float>(k)));
            part.AddWatcher(m.watchers.emplace_back());
            if (kind == kDrifters) m.spinners.push_back(&part);
        }
    }
    m.scene.FlushTransformChanges();
}

void BM_TransformFrame(benchmark::State& state) {
    const auto kind = static_cast<Kind>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    Movers m;
    Build(m, kind, count);
    const Quaternion spin = Quat::AngleAxis(0.5f, Vec::up);
    const Vector3 drift{0.01f, 0.f, -0.02f}, flight{0.f, 0.f, 0.3f};
    for (auto _ : state) {
        for (std::size_t i = 0; i < m.roots.size(); ++i) {
            if (kind == kDrifters)
                m.roots[i]->TranslateAndTurn(drift, *m.spinners[i], spin);
            else
                m.roots[i]->Translate(flight, Space::Self);
        }
        m.scene.FlushTransformChanges();
    }
    float sink = 0.f;
    for (const ReadingWatcher& w : m.watchers)
        sink += w.sink;
    benchmark::DoNotOptimize(sink);
    state.counters["time_per_object"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(kind == kDrifters ? "drifters" : "projectiles");
}

} // namespace

BENCHMARK(BM_TransformFrame)
    ->ArgsProduct({{kDrifters, kProjectiles}, {1000, 10000}})
    ->Unit(benchmark::kMicrosecond);
