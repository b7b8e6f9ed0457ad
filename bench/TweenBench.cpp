// Cost of the tween pool: starting, advancing and finishing tweens once the pool is warm, and
// the heap allocations that takes (expected: none).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace engine;

struct Counter {
    int completed = 0;
};

// Each iteration starts a recoil-like yoyo scale on every object and runs frames until all
// have completed; the first cycle runs before timing so the pool has grown.
void BM_TweenStartAdvanceFinish(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene("bench", 1);
    std::vector<Transform*> targets;
    for (int i = 0; i < count; ++i)
        targets.push_back(&scene.CreateGameObject("o").transform());
    TweenManager& tweens = scene.tweens();
    Counter counter;
    auto cycle = [&] {
        counter.completed = 0;
        for (Transform* t : targets)
            tweens.Scale(*t, {1.f, 1.f, 0.7f}, 0.05f)
                .SetEase(Ease::OutQuad)
                .SetLoops(2, LoopType::Yoyo)
                .OnComplete([c = &counter] { ++c->completed; });
        while (counter.completed < count)
            tweens.Advance(1.f / 60.f);
    };
    cycle();
    const std::uint64_t before = AllocationCounter::count();
    std::uint64_t cycles = 0;
    for (auto _ : state) {
        cycle();
        ++cycles;
    }
    const std::uint64_t allocations = AllocationCounter::count() - before;
    state.counters["allocs_per_cycle"] = static_cast<double>(allocations) / static_cast<double>(cycles);
    state.counters["pool"] = static_cast<double>(tweens.capacity());
    state.SetItemsProcessed(static_cast<std::int64_t>(cycles) * count);
}
BENCHMARK(BM_TweenStartAdvanceFinish)->Arg(100)->Arg(1000);

// Per-frame cost of many endless tweens (texture scrolls, idle bobbing).
void BM_TweenAdvanceEndless(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Scene scene("bench", 1);
    TweenManager& tweens = scene.tweens();
    tweens.SetCapacity(4000);
    for (int i = 0; i < count; ++i)
        tweens.LocalMove(scene.CreateGameObject("o").transform(), {0.f, 1.f, 0.f}, 1.f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    const std::uint64_t before = AllocationCounter::count();
    std::uint64_t frames = 0;
    for (auto _ : state) {
        tweens.Advance(1.f / 60.f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::count() - before) / static_cast<double>(frames);
    state.SetItemsProcessed(static_cast<std::int64_t>(frames) * count);
}
BENCHMARK(BM_TweenAdvanceEndless)->Arg(100)->Arg(1000);

} // namespace
