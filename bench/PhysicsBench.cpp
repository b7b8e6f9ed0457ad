// Cost of one 50 Hz physics step per moving trigger body, for our grid world and for Box2D 2.4
// on the same scene: mixed circles and boxes 0.5 to 3 units across, some boxes turned, in an
// arena that grows with the count so density stays that of a busy match (one body per 40
// square units). Bodies bounce off the arena's edges between measured steps.
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/diagnostics/AllocationCounter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr int kBounceEvery = 25; // steps between bounce passes (half a second)

struct BodySpec {
    float x, z, vx, vz;
    bool box;
    float sizeX, sizeZ; // box size, or circle diameter in sizeX
    float yaw;          // degrees
};

float ArenaHalf(int count) {
    return 0.5f * std::sqrt(40.f * static_cast<float>(count));
}

std::vector<BodySpec> MakeScene(int count) {
    std::mt19937 rng(12345);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    const float half = ArenaHalf(count);
    std::vector<BodySpec> bodies;
    bodies.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        BodySpec s{};
        s.x = uniform(-half, half);
        s.z = uniform(-half, half);
        s.vx = uniform(-6.f, 6.f);
        s.vz = uniform(-6.f, 6.f);
        s.box = i % 2 == 1;
        s.sizeX = uniform(0.5f, 3.f);
        s.sizeZ = uniform(0.5f, 3.f);
        s.yaw = s.box && i % 4 == 1 ? uniform(0.f, 360.f) : 0.f;
        bodies.push_back(s);
    }
    return bodies;
}

// Turns velocities pointing out of the arena back in, as the game's clamps would.
template <class GetPos, class GetVel, class SetVel>
void Bounce(int count, float half, GetPos pos, GetVel vel, SetVel set) {
    for (int i = 0; i < count; ++i) {
        auto [x, z] = pos(i);
        auto [vx, vz] = vel(i);
        const bool flipX = (x < -half && vx < 0) || (x > half && vx > 0);
        const bool flipZ = (z < -half && vz < 0) || (z > half && vz > 0);
        if (flipX || flipZ) set(i, flipX ? -vx : vx, flipZ ? -vz : vz);
    }
}

void SetCounters(benchmark::State& state, int count) {
    state.counters["ns_per_body"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count * 1e-9,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bodies"] = count;
}

void BM_PhysicsStep(benchmark::State& state) {
    using namespace engine;
    const int count = static_cast<int>(state.range(0));
    const float half = ArenaHalf(count);
    Scene scene("bench", 1);
    std::vector<Rigidbody*> bodies;
    for (const BodySpec& s : MakeScene(count)) {
        GameObject& o = scene.CreateGameObject("body");
        o.transform().SetPosition(Vector3(s.x, 0.f, s.z));
        o.transform().SetEulerAngles(Vector3(0.f, s.yaw, 0.f));
        auto& rb = o.AddComponent<Rigidbody>();
        rb.SetVelocity(Vector3(s.vx, 0.f, s.vz));
        if (s.box) {
            o.AddComponent<BoxCollider>().SetSize(Vector3(s.sizeX, 1.f, s.sizeZ));
        } else {
            o.AddComponent<CircleCollider>().SetRadius(0.5f * s.sizeX);
        }
        bodies.push_back(&rb);
    }
    PhysicsWorld& world = scene.physics();
    auto bounce = [&] {
        Bounce(
            count, half,
            [&](int i) {
                Vector3 p = bodies[static_cast<std::size_t>(i)]->position();
                return std::pair(p.x, p.z);
            },
            [&](int i) {
                Vector3 v = bodies[static_cast<std::size_t>(i)]->velocity();
                return std::pair(v.x, v.z);
            },
            [&](int i, float vx, float vz) {
                bodies[static_cast<std::size_t>(i)]->SetVelocity(Vector3(vx, 0.f, vz));
            });
    };
    for (int i = 0; i < 2 * kBounceEvery; ++i) { // warm up: vectors reach their working sizes
        world.Step(kStep);
        world.DispatchEvents(scene);
        if (i % kBounceEvery == 0) bounce();
    }
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    double pairs = 0, begins = 0;
    int step = 0;
    for (auto _ : state) {
        world.Step(kStep);
        world.DispatchEvents(scene);
        pairs += static_cast<double>(world.pairCount());
        begins += static_cast<double>(world.beginEventCount());
        if (++step % kBounceEvery == 0) {
            state.PauseTiming();
            bounce();
            state.ResumeTiming();
        }
    }
    SetCounters(state, count);
    const double steps = static_cast<double>(state.iterations());
    state.counters["pairs"] = pairs / steps;
    state.counters["begins"] = begins / steps;
    if (AllocationCounter::active())
        state.counters["allocs_per_step"] =
            static_cast<double>(AllocationCounter::count() - allocationsBefore) / steps;
}

// The arena's own load: kinematic trigger circles under one plain container, spread as thinly
// as the stress arena's shapes and walled in, each with children (as shapes carry their mesh
// and health bar), moved by code between steps at walking pace, and bullets that fly fast for
// a second and are switched off and on again, so every second a new registration replaces
// each. Between steps the rest of a frame's work is stood in for by a sweep through memory
// larger than a core's own caches. Only the step is timed. The third argument is the floor area
// per collider: 200 is the stress arena's spread, 25 the crowd of a battle where streams of
// bullets cross.
void BM_PhysicsArena(benchmark::State& state) {
    using namespace engine;
    const int shapes = static_cast<int>(state.range(0)), bullets = static_cast<int>(state.range(1));
    const int count = shapes + bullets;
    const float areaEach = static_cast<float>(state.range(2));
    const float half = 0.5f * std::sqrt(areaEach * static_cast<float>(count));
    Scene scene("bench", 1);
    std::mt19937 rng(777);
    for (int side = 0; side < 4; ++side) {
        GameObject& wall = scene.CreateGameObject("wall");
        const float along = side < 2 ? 1.f : 0.f, offset = side % 2 ? half + 1.f : -half - 1.f;
        wall.transform().SetPosition(Vector3(along > 0 ? 0.f : offset, 0.f, along > 0 ? offset : 0.f));
        wall.AddComponent<Rigidbody>().SetKinematic(true);
        auto& box = wall.AddComponent<BoxCollider>();
        box.SetIsTrigger(false);
        box.SetSize(along > 0 ? Vector3(2.f * half + 4.f, 1.f, 2.f) : Vector3(2.f, 1.f, 2.f * half + 4.f));
    }
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    GameObject& container = scene.CreateGameObject("Shapes");
    struct Mover {
        Transform* transform;
        Collider* collider;
        Vector3 velocity;
        int lifeSteps; // steps until switched off and on again; 0 for shapes
    };
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        const bool bullet = i >= shapes;
        GameObject& o = scene.CreateGameObject(bullet ? "bullet" : "shape", &container.transform());
        o.SetLayer(bullet ? 9 : 8);
        o.transform().SetPosition(Vector3(uniform(-half, half), 0.f, uniform(-half, half)));
        o.AddComponent<Rigidbody>().SetKinematic(true);
        auto& c = o.AddComponent<CircleCollider>();
        c.SetRadius(bullet ? 0.5f : uniform(0.5f, 1.5f));
        scene.CreateGameObject("Mesh", &o.transform());
        GameObject& bar = scene.CreateGameObject("Bar", &o.transform());
        scene.CreateGameObject("Back", &bar.transform());
        scene.CreateGameObject("Fill", &bar.transform());
        const float speed = bullet ? 25.f : uniform(0.5f, 2.f), heading = uniform(0.f, 6.2831853f);
        movers.push_back({&o.transform(), &c,
                          Vector3(speed * std::cos(heading), 0.f, speed * std::sin(heading)),
                          bullet ? 1 + i % 50 : 0});
    }
    PhysicsWorld& world = scene.physics();
    std::vector<char> sweep(8u << 20);
    auto move = [&] {
        for (Mover& m : movers) {
            Vector3 p = m.transform->position() + m.velocity * kStep;
            if ((p.x < -half && m.velocity.x < 0) || (p.x > half && m.velocity.x > 0))
                m.velocity.x = -m.velocity.x;
            if ((p.z < -half && m.velocity.z < 0) || (p.z > half && m.velocity.z > 0))
                m.velocity.z = -m.velocity.z;
            if (m.lifeSteps > 0 && --m.lifeSteps == 0) {
                m.lifeSteps = 50;
                m.collider->SetEnabled(false);
                p = Vector3(uniform(-half, half), 0.f, uniform(-half, half));
                m.collider->SetEnabled(true);
            }
            m.transform->SetPosition(p);
        }
        // The frame's placement pass reads every moved transform before the next step.
        for (Mover& m : movers)
            benchmark::DoNotOptimize(m.transform->position());
        for (std::size_t i = 0; i < sweep.size(); i += 64)
            sweep[i] = static_cast<char>(sweep[i] + 1);
        benchmark::ClobberMemory();
    };
    for (int i = 0; i < 100; ++i) { // warm up: vectors reach their working sizes
        move();
        world.Step(kStep);
        world.DispatchEvents(scene);
    }
    const std::uint64_t allocationsBefore = AllocationCounter::count();
    double pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        move();
        state.ResumeTiming();
        world.Step(kStep);
        world.DispatchEvents(scene);
        pairs += static_cast<double>(world.pairCount());
    }
    SetCounters(state, count);
    const double steps = static_cast<double>(state.iterations());
    state.counters["pairs"] = pairs / steps;
    if (AllocationCounter::active())
        state.counters["allocs_per_step"] =
            static_cast<double>(AllocationCounter::count() - allocationsBefore) / steps;
}

class CountBegins : public b2ContactListener {
public:
    long long begins = 0;
    void BeginContact(b2Contact*) override { ++begins; }
};

void BM_PhysicsStepBox2D(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float half = ArenaHalf(count);
    b2World world(b2Vec2(0.f, 0.f));
    world.SetAllowSleeping(false);
    CountBegins listener;
    world.SetContactListener(&listener);
    std::vector<b2Body*> bodies;
    for (const BodySpec& s : MakeScene(count)) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(s.x, s.z);
        def.angle = -s.yaw * 3.14159265f / 180.f;
        def.linearVelocity.Set(s.vx, s.vz);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1.f;
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (s.box) {
            polygon.SetAsBox(0.5f * s.sizeX - b2_polygonRadius, 0.5f * s.sizeZ - b2_polygonRadius);
            fixture.shape = &polygon;
        } else {
            circle.m_radius = 0.5f * s.sizeX;
            fixture.shape = &circle;
        }
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    auto bounce = [&] {
        Bounce(
            count, half,
            [&](int i) {
                b2Vec2 p = bodies[static_cast<std::size_t>(i)]->GetPosition();
                return std::pair(p.x, p.y);
            },
            [&](int i) {
                b2Vec2 v = bodies[static_cast<std::size_t>(i)]->GetLinearVelocity();
                return std::pair(v.x, v.y);
            },
            [&](int i, float vx, float vz) {
                bodies[static_cast<std::size_t>(i)]->SetLinearVelocity(b2Vec2(vx, vz));
            });
    };
    for (int i = 0; i < 2 * kBounceEvery; ++i) {
        world.Step(kStep, 8, 3);
        if (i % kBounceEvery == 0) bounce();
    }
    int step = 0;
    for (auto _ : state) {
        world.Step(kStep, 8, 3);
        if (++step % kBounceEvery == 0) {
            state.PauseTiming();
            bounce();
            state.ResumeTiming();
        }
    }
    SetCounters(state, count);
    benchmark::DoNotOptimize(listener.begins);
}

BENCHMARK(BM_PhysicsStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsArena)
    ->Args({1000, 0, 200})
    ->Args({5000, 0, 200})
    ->Args({500, 2000, 200})
    ->Args({500, 2000, 25})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStepBox2D)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
