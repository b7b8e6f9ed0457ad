// Cost of drawing a frame at 100, 1,000 and 10,000 objects, all in view: a match's mix of
// shapes (cubes, pyramids, icospheres), tanks (body sphere and barrel, a name label each up to
// fifty), gems (octahedra), a few see-through bubbles and particle effects.
//  - RenderBatches: the CPU side, headless: visibility pass plus building the instance lists.
//  - WindowedFrame: a whole frame in an SDL window with OpenGL (Mesa's llvmpipe under Xvfb
//    here), drawing and swapping included. Skipped where no window can be opened.
// Counters: draw calls issued (flat as objects grow), instances, heap allocations per frame.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBatches.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/TextMesh.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#ifdef POLYTANK_HAS_WINDOW
#include "app/scenarios/Showcase.h"
#include "engine/backend/sdl/SdlPlatform.h"
#endif

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

/// Builds `count` objects in a square field that a camera above sees whole.
void BuildField(Scene& scene, int count) {
    std::mt19937 rng(7);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float half = 0.5f * std::sqrt(40.f * static_cast<float>(count)); // a match's density

    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 60.f;
    camera.farClipPlane = 4.f * half + 100.f;
    cam.transform().SetPosition({0.f, half * 1.9f + 5.f, 0.f});
    cam.transform().SetRotation(Quat::Euler(90.f, 0.f, 0.f));

    const Color palette[] = {
        {1.f, 0.87f, 0.35f, 1.f}, {0.99f, 0.46f, 0.47f, 1.f}, {0.46f, 0.55f, 0.99f, 1.f}};
    int labels = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 at(uniform(-half, half), 1.f, uniform(-half, half));
        const int role = i % 10; // 0: tank, 1: gem, 2-9: shapes
        GameObject& o = scene.CreateGameObject("Object");
        o.transform().SetPosition(at);
        o.transform().SetRotation(Quat::Euler(uniform(0.f, 360.f), uniform(0.f, 360.f), 0.f));
        auto& r = o.AddComponent<MeshRenderer>();
        r.castShadow = true;
        if (role == 0) {
            r.mesh = MeshKind::Sphere;
            r.material.color = {0.f, 0.7f, 0.88f, 1.f};
            GameObject& barrel = scene.CreateGameObject("Barrel", &o.transform());
            barrel.transform().SetLocalPosition({0.f, 0.f, 0.8f});
            auto& b = barrel.AddComponent<MeshRenderer>();
            b.mesh = MeshKind::CylinderZ;
            b.material.color = {0.6f, 0.6f, 0.6f, 1.f};
            if (labels++ < 50) {
                GameObject& name = scene.CreateGameObject("Name");
                name.transform().SetPosition(at + Vector3(0.f, 2.f, 0.f));
                auto& t = name.AddComponent<TextMesh>();
                t.text = "Bot " + std::to_string(i);
                t.characterSize = 0.8f;
            }
        } else if (role == 1) {
            r.mesh = MeshKind::Octahedron;
            r.material.color = {0.3f, 0.9f, 1.f, 1.f};
        } else {
            const MeshKind shapes[] = {MeshKind::Cube, MeshKind::Cube, MeshKind::Pyramid,
                                       MeshKind::IcoSphere};
            r.mesh = shapes[i % 4];
            r.material.color = palette[i % 3];
        }
        if (i % 100 == 50) r.material.color.a = 0.3f; // a spawn-protection bubble now and then
    }
    for (int i = 0; i < 5; ++i) {
        GameObject& fx = scene.CreateGameObject("Burst");
        fx.transform().SetPosition({uniform(-half, half), 1.f, uniform(-half, half)});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.main.loop = true;
        ps.main.playOnAwake = true;
        ps.rateOverTime = 30.f;
    }
}

void ReportCounters(benchmark::State& state, std::size_t drawCalls, std::size_t instances,
                    std::uint64_t allocations) {
    state.counters["draw_calls"] = static_cast<double>(drawCalls);
    state.counters["instances"] = static_cast<double>(instances);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_RenderBatches(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene("bench", 1);
    scene.BeginBuild();
    BuildField(scene, count);
    scene.EndBuild();
    scene.render().SetViewport(1280, 720);
    const Camera& camera = *scene.render().cameras().front();
    RenderBatches batches;
    for (int warm = 0; warm < 3; ++warm) {
        scene.Tick(1.f / 60.f);
        batches.Build(scene.render(), camera);
    }
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        scene.RunVisibility();
        batches.Build(scene.render(), camera);
        benchmark::DoNotOptimize(batches.opaque.instances.data());
    }
    ReportCounters(state, batches.DrawCalls(),
                   batches.opaque.instances.size() + batches.transparent.instances.size() +
                       batches.shadows.size(),
                   AllocationCounter::count() - before);
}
BENCHMARK(BM_RenderBatches)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

/// A field where everything moves every frame and the camera sees a small part of it, as in
/// the stress scenes: drifting shapes (a still root holding a spinning mesh) or bullets (a
/// turned, flying root with its ball and two child renderers, shadow and rim), all under one
/// plain container. Times only the visibility pass (with the transform changes it hears of
/// and the world placements it reads); the moves themselves are outside the figure.
void BM_VisibilityMoving(benchmark::State& state) {
    const bool bullets = state.range(0) == 1;
    const int count = static_cast<int>(state.range(1));
    Scene scene("bench", 1);
    scene.BeginBuild();
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 60.f;
    cam.transform().SetPosition({0.f, 40.f, -20.f});
    cam.transform().LookAt({0.f, 0.f, 0.f});
    GameObject& container = scene.CreateGameObject("Container");
    std::mt19937 rng(5);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float half = 0.5f * std::sqrt(200.f * static_cast<float>(count)); // W-a's density
    std::vector<Transform*> roots, spins;
    for (int i = 0; i < count; ++i) {
        GameObject& root = scene.CreateGameObject("Item", &container.transform());
        root.transform().SetPosition({uniform(-half, half), bullets ? 1.f : 0.f, uniform(-half, half)});
        roots.push_back(&root.transform());
        if (bullets) {
            root.transform().SetRotation(Quat::Euler(0.f, uniform(0.f, 360.f), 0.f));
            root.transform().SetLocalScale(Vector3(0.8f));
            root.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
            GameObject& shadow = scene.CreateGameObject("Shadow", &root.transform());
            shadow.transform().SetLocalPosition({0.f, -1.25f, 0.f});
            shadow.AddComponent<MeshRenderer>().mesh = MeshKind::Disc;
            GameObject& rim = scene.CreateGameObject("Rim", &root.transform());
            rim.transform().SetLocalScale(Vector3(1.45f));
            rim.AddComponent<MeshRenderer>().mesh = MeshKind::Ring;
        } else {
            GameObject& mesh = scene.CreateGameObject("Mesh", &root.transform());
            mesh.transform().SetLocalPosition({0.f, 0.2f, 0.f});
            mesh.transform().SetLocalScale(Vector3(0.85f));
            mesh.AddComponent<MeshRenderer>().mesh = i % 2 ? MeshKind::Cube : MeshKind::Pyramid;
            spins.push_back(&mesh.transform());
        }
    }
    scene.EndBuild();
    scene.render().SetViewport(1280, 720);
    auto move = [&](int frame) {
        // Bullets fly straight on, there and back; shapes drift in slow circles while their
        // meshes spin.
        const float t = static_cast<float>(frame) / 60.f;
        const float step = frame / 60 % 2 == 0 ? 0.5f : -0.5f;
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (bullets)
                roots[i]->Translate(Vec::forward * step, Space::Self);
            else
                roots[i]->Translate({0.05f * std::cos(t + static_cast<float>(i)), 0.f,
                                     0.05f * std::sin(t + static_cast<float>(i))},
                                    Space::World);
        }
        for (Transform* s : spins)
            s->Rotate(Vec::up, 1.5f, Space::Self);
    };
    int frame = 0;
    for (; frame < 3; ++frame) {
        move(frame);
        scene.RunVisibility();
    }
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        state.PauseTiming();
        move(frame++);
        state.ResumeTiming();
        scene.RunVisibility();
    }
    state.counters["renderers_visible"] = static_cast<double>(scene.render().visibleCount());
    state.counters["renderers_tested"] = static_cast<double>(scene.render().testedCount());
    state.counters["groups"] = static_cast<double>(scene.render().groupCount());
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisibilityMoving)
    ->ArgNames({"bullets", "n"})
    ->Args({0, 1000})
    ->Args({0, 10000})
    ->Args({1, 2000})
    ->Unit(benchmark::kMicrosecond);

#ifdef POLYTANK_HAS_WINDOW

/// Dozens of effects at once, as a busy fight makes them: each a looping burst of up to 64
/// particles. Measures their update and their billboards' batching.
void BM_ParticleEffects(benchmark::State& state) {
    const int effects = static_cast<int>(state.range(0));
    Scene scene("bench", 1);
    scene.BeginBuild();
    GameObject& cam = scene.CreateGameObject("Main Camera");
    auto& camera = cam.AddComponent<Camera>();
    cam.transform().SetPosition({0.f, 60.f, 0.f});
    cam.transform().SetRotation(Quat::Euler(90.f, 0.f, 0.f));
    for (int i = 0; i < effects; ++i) {
        GameObject& fx = scene.CreateGameObject("Effect");
        fx.transform().SetPosition(
            {static_cast<float>(i % 10) * 6.f - 27.f, 1.f, static_cast<float>(i / 10) * 6.f - 15.f});
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.main.loop = true;
        ps.main.playOnAwake = true;
        ps.main.duration = 0.6f;
        ps.burstCount = 40;
        ps.rateOverTime = 40.f;
        ps.maxParticles = 64;
    }
    scene.EndBuild();
    RenderBatches batches;
    for (int warm = 0; warm < 60; ++warm)
        scene.Tick(1.f / 60.f);
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        scene.Tick(1.f / 60.f);
        batches.Build(scene.render(), camera);
        benchmark::DoNotOptimize(batches.particles.data());
    }
    state.counters["particles"] = static_cast<double>(batches.particles.size());
    state.counters["draw_calls"] = static_cast<double>(batches.DrawCalls());
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ParticleEffects)->Arg(12)->Arg(48)->Unit(benchmark::kMicrosecond);

/// One window for every windowed benchmark, opened on first use.
SdlPlatform* Window() {
    static std::unique_ptr<SdlPlatform> platform;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto p = std::make_unique<SdlPlatform>();
        SdlPlatformOptions options;
        options.vsync = false;
        options.audio = false;
        options.fixedFrameSeconds = 1.f / 60.f;
        options.allowOffscreen = true;
        std::string error;
        if (p->Open(options, error)) platform = std::move(p);
    }
    return platform.get();
}

void BM_WindowedFrame(benchmark::State& state) {
    SdlPlatform* platform = Window();
    if (!platform) {
        state.SkipWithError("no window could be opened");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    PlayerPrefs::Use(store.get());
    Input::State() = InputState{};
    Application::SetPlatform(platform);
    SceneManager::Reset();
    SceneManager::Register("bench", [count](Scene& s) { BuildField(s, count); });
    SceneManager::LoadNow("bench", 1);
    Runner runner(*platform);
    for (int warm = 0; warm < 5; ++warm)
        runner.Frame(1.f / 60.f);
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        runner.Frame(1.f / 60.f);
    const std::uint64_t allocations = AllocationCounter::count() - before;
    const RenderWorld& world = SceneManager::GetActiveScene()->render();
    ReportCounters(state, static_cast<std::size_t>(platform->lastDrawCalls()), world.visibleCount(),
                   allocations);
    SceneManager::Reset();
    Application::SetPlatform(nullptr);
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_WindowedFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

/// The showcase in the window: every mesh kind, particles, labels and a panel of widgets with
/// text, so the UI and text drawing are in the figure.
void BM_WindowedShowcase(benchmark::State& state) {
    SdlPlatform* platform = Window();
    if (!platform) {
        state.SkipWithError("no window could be opened");
        return;
    }
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    PlayerPrefs::Use(store.get());
    Input::State() = InputState{};
    Application::SetPlatform(platform);
    SceneManager::Reset();
    SceneManager::Register("showcase", app::BuildShowcase);
    SceneManager::LoadNow("showcase", 1);
    Runner runner(*platform);
    for (int warm = 0; warm < 30; ++warm)
        runner.Frame(1.f / 60.f);
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state)
        runner.Frame(1.f / 60.f);
    state.counters["draw_calls"] = platform->lastDrawCalls();
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(AllocationCounter::count() - before), benchmark::Counter::kAvgIterations);
    SceneManager::Reset();
    Application::SetPlatform(nullptr);
    PlayerPrefs::Use(nullptr);
}
BENCHMARK(BM_WindowedShowcase)->Unit(benchmark::kMillisecond);

#endif // POLYTANK_HAS_WINDOW

} // namespace
