// Cost of the scene's own share of a frame with pools, apart from what the hooks do: walking
// frame lists where most members are parked (pooled shots and drones waiting for use), and
// switching pooled shots (a root with a body and three meshes) off and on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// A pooled part with per-frame hooks that do next to nothing.
class Ticker final : public Component {
    POLY_COMPONENT(Ticker)
public:
    static inline int ticks = 0;

protected:
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
};

// A part without per-frame hooks, as a renderer or a collider is to the scene.
class Plain final : public Component {
    POLY_COMPONENT(Plain)
};

struct Pool {
    Scene scene{"pool", 5};
    std::vector<GameObject*> shots;
};

// `count` shots under one container, each a root with a ticking body and three plain meshes:
// copies of a template as a pool makes them, or built one by one.
void Build(Pool& p, int count, bool copied = true) {
    const auto build = [&p](GameObject& shot) {
        shot.AddComponent<Ticker>();
        shot.AddComponent<Plain>();
        for (int k = 0; k < 3; ++k)
            p.scene.CreateGameObject("Mesh", &shot.transform()).AddComponent<Plain>();
    };
    GameObject& original = p.scene.CreateTemplate("Shot");
    build(original);
    Transform& container = p.scene.CreateGameObject("Pool").transform();
    for (int i = 0; i < count; ++i) {
        if (copied) {
            p.shots.push_back(&p.scene.Instantiate(original, &container));
        } else {
            p.shots.push_back(&p.scene.CreateGameObject("Shot", &container));
            build(*p.shots.back());
        }
    }
    p.scene.Tick(1.f / 60.f);
}

// One frame with a sixteenth of the pool live and the rest parked.
void BM_FrameWithParkedPool(benchmark::State& state) {
    Pool p;
    Build(p, static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < p.shots.size(); ++i)
        if (i % 16 != 0) p.shots[i]->SetActive(false);
    for (auto _ : state)
        p.scene.Tick(1.f / 60.f);
    benchmark::DoNotOptimize(Ticker::ticks);
}
BENCHMARK(BM_FrameWithParkedPool)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Switching every shot off and then on again, spread over the pool as shots fire and land;
// copies (1) switch by their plans, shots built one by one (0) by walking their trees.
void BM_SwitchPooledShots(benchmark::State& state) {
    Pool p;
    Build(p, static_cast<int>(state.range(0)), state.range(1) != 0);
    const std::size_t n = p.shots.size();
    for (auto _ : state) {
        for (std::size_t i = 0; i < n; ++i)
            p.shots[i * 7919 % n]->SetActive(false);
        for (std::size_t i = 0; i < n; ++i)
            p.shots[i * 7919 % n]->SetActive(true);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(2 * n));
}
BENCHMARK(BM_SwitchPooledShots)
    ->Args({2000, 1})
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
