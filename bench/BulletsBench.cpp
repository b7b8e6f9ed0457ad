// Cost of one frame of the match while the player's tank fires without pause, headless: a one-barrel
// class, the six-way mine ring and the nine-barrel burst, reloading five times a second, with
// no bots so nothing ends the stream. Shows what a crowd of pooled bullets costs to fly, cull and
// retire. Counters: bullets in flight, bullets in the pool, volleys per second, heap allocations
// per frame. BulletLife sets the same stream against the quiet match: what a bullet costs per
// frame in flight, and over its life from the shot to its landing.
#include "app/scenes/MatchScene.h"

#include "game/bots/AIEnemies_Manager.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/Ui_Manager.h"
#include "game/weapons/BulletPoolManager.h"
#include "game/weapons/CannonInfo.h"
#include "game/weapons/ShootManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/diagnostics/AllocationCounter.h"

#include "bench/MatchBenchData.h"

#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>

namespace {

using namespace engine;

constexpr std::array<const char*, 3> kClasses{"Mote", "Crystal", "Sunburst"};

template <class T> T* Service(Scene& scene, const char* tag) {
    GameObject* o = scene.FindWithTag(tag);
    return o ? o->GetComponent<T>() : nullptr;
}

/// The match with the player's tank out, holding the class the benchmark's argument names, and
/// no bots in play; from `Fire` on, the tank fires, reloading five times a second.
struct FiringMatch {
    const bench::MatchBenchData data; // outlives the scene, which saves into its store
    Scene scene{"MainScene", 1};
    polytank::AllReferencesManager* hub = nullptr;
    polytank::BulletPoolManager* pool = nullptr;
    static constexpr float dt = 1.f / 60.f;

    explicit FiringMatch(benchmark::State& state) : data(state, /*autoplay=*/false) {
        if (!data.loaded()) return;
        const std::string className = kClasses[static_cast<std::size_t>(state.range(0))];
        scene.BeginBuild();
        app::BuildMatchScene(scene);
        if (auto* bots = Service<polytank::AIEnemies_Manager>(scene, "AIEnemies_Manager"))
            bots->enemyNumber = 0;
        scene.EndBuild();
        Frame();
        // The match opens on the main menu: start it, as Play does, so the tank is out.
        if (auto* menus = Service<polytank::Ui_Manager>(scene, "Ui_Manager")) menus->StartMatchAtOnce();

        auto* rules = Service<polytank::GameController>(scene, "GameController");
        hub = rules ? rules->playerReferencesManager : nullptr;
        polytank::BaseUpgrade* chosen = nullptr;
        if (rules)
            for (polytank::BaseUpgrade& c : rules->baseUpgrades)
                if (c.name == className) chosen = &c;
        pool = Service<polytank::BulletPoolManager>(scene, "BulletPoolManager");
        if (!hub || !hub->playerMovement || !hub->statsManager || !hub->shootManager || !chosen || !pool) {
            state.SkipWithError("the match has no player, class or bullet pool to measure");
            hub = nullptr;
            return;
        }
        hub->upgradeManager->SetBaseUpgrade(chosen);
    }
    bool ready() const { return hub != nullptr; }
    void Frame() {
        scene.Tick(dt);
        scene.EndFrame();
    }
    /// Starts the stream and runs three seconds of it, so it is at its steady length and the
    /// pool has grown.
    void Fire() {
        hub->statsManager->_reload += 5.f - hub->statsManager->reload();
        hub->playerMovement->autoFire = true;
        for (int i = 0; i < 180; ++i)
            Frame();
    }
    int barrels() const {
        const polytank::CannonInfo* set = hub->shootManager->currentCanon;
        return set ? static_cast<int>(set->barrels.size()) : 0;
    }
};

double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BulletStream(benchmark::State& state) {
    FiringMatch match(state);
    if (!match.ready()) return;
    match.Fire();
    std::uint64_t frames = 0;
    const int volleysBefore = match.hub->shootManager->volleysFired;
    const std::uint64_t before = AllocationCounter::count();
    for (auto _ : state) {
        match.Frame();
        ++frames;
    }
    const std::uint64_t allocations = AllocationCounter::count() - before;
    const double seconds = static_cast<double>(frames) * FiringMatch::dt;
    state.counters["bullets_in_flight"] = match.pool->CountInFlight();
    state.counters["bullets_pooled"] = match.pool->CountPooled();
    state.counters["volleys_per_s"] =
        seconds > 0.0 ? (match.hub->shootManager->volleysFired - volleysBefore) / seconds : 0.0;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_BulletStream)
    ->DenseRange(0, static_cast<int>(kClasses.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

// What one bullet costs, all passes together, against the same match with the tank holding
// fire: the frames' thread CPU time beyond the quiet frames', per bullet in flight per frame and
// per bullet over its whole life, from the shot to its landing. The bullets in flight are
// counted every frame, outside the timed part.
void BM_BulletLife(benchmark::State& state) {
    FiringMatch match(state);
    if (!match.ready()) return;
    match.Fire();

    std::uint64_t frames = 0;
    double busy = 0.0, inFlight = 0.0;
    const int volleysBefore = match.hub->shootManager->volleysFired;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        match.Frame();
        busy += ThreadSeconds() - start;
        ++frames;
        state.PauseTiming();
        inFlight += match.pool->CountInFlight();
        state.ResumeTiming();
    }
    if (frames == 0) return;
    // Then the same match with the tank holding fire, once its last bullets have landed. Idle,
    // it would be worn down by drifting shapes: it is kept whole, without the protection's
    // glow.
    match.hub->playerMovement->autoFire = false;
    match.hub->playerMovement->StopNeverDie();
    match.hub->statsManager->neverDie = true;
    for (int i = 0; i < 360; ++i)
        match.Frame();
    constexpr int kQuietFrames = 600;
    const double quietStart = ThreadSeconds();
    for (int i = 0; i < kQuietFrames; ++i)
        match.Frame();
    const double quietPerFrame = (ThreadSeconds() - quietStart) / kQuietFrames;
    state.counters["bullets_left_quiet"] = match.pool->CountInFlight();

    const double n = static_cast<double>(frames);
    const double extra = busy / n - quietPerFrame; // seconds per frame the bullets add
    const double meanInFlight = inFlight / n;
    const double firedPerFrame =
        static_cast<double>(match.hub->shootManager->volleysFired - volleysBefore) * match.barrels() / n;
    state.counters["quiet_frame_us"] = quietPerFrame * 1e6;
    state.counters["bullets_in_flight"] = meanInFlight;
    state.counters["fired_per_frame"] = firedPerFrame;
    state.counters["ns_per_bullet_frame"] = meanInFlight > 0.0 ? extra / meanInFlight * 1e9 : 0.0;
    state.counters["us_per_bullet_life"] = firedPerFrame > 0.0 ? extra / firedPerFrame * 1e6 : 0.0;
}
BENCHMARK(BM_BulletLife)->DenseRange(0, static_cast<int>(kClasses.size()) - 1)->Unit(benchmark::kMicrosecond);

} // namespace
