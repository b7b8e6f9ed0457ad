// The begin events of randomized scenes of moving circles and boxes, checked against Box2D:
// every shape also gets a Box2D body with a sensor fixture, placed each step where our world
// placed the collider, and both worlds must report the same pairs beginning at each step.
// Pairs within a hair of touching (now or one step ago) are left out: there the two engines
// may legitimately disagree (Box2D rounds polygon corners with a skin radius).
#include "PhysicsFixture.h"

#include "engine/physics/ShapeOverlap.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <utility>

using namespace engine;
using namespace physics_test;

namespace {

using PairSet = std::set<std::pair<int, int>>;

std::pair<int, int> Ordered(int a, int b) {
    return a < b ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Names a shape for the contact log and moves it the way game code moves things: bodies by
// velocity, kinematic ones by code; both bounce inside the arena; some boxes spin.
class OracleShape : public Component {
    POLY_COMPONENT(OracleShape)
public:
    int index = -1;
    PairSet* began = nullptr;
    int* deliveries = nullptr;
    float half = 0;     // arena half size
    Vector3 drift{0.f}; // code-driven velocity of kinematic shapes
    float spin = 0;     // degrees per second

protected:
    void FixedUpdate() override {
        constexpr float dt = 0.02f;
        auto* rb = GetComponent<Rigidbody>();
        Vector3 p = transform().position();
        if (rb->isKinematic()) {
            p += drift * dt;
            transform().SetPosition(p);
        }
        Vector3 v = rb->isKinematic() ? drift : rb->velocity();
        if ((p.x < -half && v.x < 0) || (p.x > half && v.x > 0)) v.x = -v.x;
        if ((p.z < -half && v.z < 0) || (p.z > half && v.z > 0)) v.z = -v.z;
        if (rb->isKinematic())
            drift = v;
        else
            rb->SetVelocity(v);
        if (spin != 0.f) transform().Rotate(Vec::up, spin * dt, Space::World);
    }
    void OnTriggerEnter(Collider& other) override {
        began->insert(Ordered(index, other.GetComponent<OracleShape>()->index));
        ++*deliveries;
    }
};

class BeginRecorder : public b2ContactListener {
public:
    PairSet began;
    void BeginContact(b2Contact* contact) override {
        began.insert(Ordered(static_cast<int>(contact->GetFixtureA()->GetUserData().pointer),
                             static_cast<int>(contact->GetFixtureB()->GetUserData().pointer)));
    }
};

// Signed distance between two shapes: positive apart, negative the depth of an overlap.
float Separation(const ColliderPose& a, const ColliderPose& b) {
    auto corners = [](const ColliderPose& p, b2Vec2* out) {
        const Vector2 u(p.cos, -p.sin), v(p.sin, p.cos);
        const float sx[4] = {-1, 1, 1, -1}, sz[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            Vector2 c = p.center + u * (sx[i] * p.halfExtents.x) + v * (sz[i] * p.halfExtents.y);
            out[i].Set(c.x, c.y);
        }
    };
    if (!a.isBox && !b.isBox) return Vec::Distance(a.center, b.center) - a.halfExtents.x - b.halfExtents.x;
    if (a.isBox != b.isBox) {
        const ColliderPose& circle = a.isBox ? b : a;
        const ColliderPose& box = a.isBox ? a : b;
        const Vector2 d = circle.center - box.center;
        const float lx = box.cos * d.x - box.sin * d.y, lz = box.sin * d.x + box.cos * d.y;
        const float ox = std::fabs(lx) - box.halfExtents.x, oz = std::fabs(lz) - box.halfExtents.y;
        if (ox <= 0 && oz <= 0) return std::max(ox, oz) - circle.halfExtents.x;
        return std::sqrt(std::max(ox, 0.f) * std::max(ox, 0.f) + std::max(oz, 0.f) * std::max(oz, 0.f)) -
               circle.halfExtents.x;
    }
    if (shape_overlap::BoxBox(a, b)) {
        // Depth: the least overlap over the four edge normals.
        float depth = 1e30f;
        const Vector2 axes[4] = {{a.cos, -a.sin}, {a.sin, a.cos}, {b.cos, -b.sin}, {b.sin, b.cos}};
        b2Vec2 ca[4], cb[4];
        corners(a, ca);
        corners(b, cb);
        for (const Vector2& n : axes) {
            float minA = 1e30f, maxA = -1e30f, minB = 1e30f, maxB = -1e30f;
            for (int i = 0; i < 4; ++i) {
                const float pa = ca[i].x * n.x + ca[i].y * n.y, pb = cb[i].x * n.x + cb[i].y * n.y;
                minA = std::min(minA, pa);
                maxA = std::max(maxA, pa);
                minB = std::min(minB, pb);
                maxB = std::max(maxB, pb);
            }
            depth = std::min(depth, std::min(maxA - minB, maxB - minA));
        }
        return -depth;
    }
    b2Vec2 ca[4], cb[4];
    corners(a, ca);
    corners(b, cb);
    b2DistanceInput in;
    in.proxyA.Set(ca, 4, 0.f);
    in.proxyB.Set(cb, 4, 0.f);
    in.transformA.SetIdentity();
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance;
}

struct OracleCase {
    std::uint32_t seed;
    float cellSize;
    int stillEvery = 0; // every n-th shape stays where it is (0: all move), so pairs carry over
};

class Box2DOracle : public PhysicsFixture, public ::testing::WithParamInterface<OracleCase> {};

TEST_P(Box2DOracle, SameBeginEventsAsBox2D) {
    constexpr int kShapes = 300, kSteps = 200;
    constexpr float kHalf = 30.f, kNear = 0.02f;
    const OracleCase param = GetParam();
    world().SetCellSize(param.cellSize);
    std::mt19937 rng(param.seed);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };

    b2World b2world(b2Vec2(0.f, 0.f));
    b2world.SetAllowSleeping(false);
    BeginRecorder listener;
    b2world.SetContactListener(&listener);

    PairSet ours;
    int deliveries = 0;
    std::vector<Collider*> colliders;
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kShapes; ++i) {
        GameObject& o = scene.CreateGameObject("S" + std::to_string(i));
        o.transform().SetPosition(Vector3(uniform(-kHalf, kHalf), 0.f, uniform(-kHalf, kHalf)));
        auto& rb = o.AddComponent<Rigidbody>();
        auto& tag = o.AddComponent<OracleShape>();
        tag.index = i;
        tag.began = &ours;
        tag.deliveries = &deliveries;
        tag.half = kHalf;
        Vector3 v(uniform(-6.f, 6.f), 0.f, uniform(-6.f, 6.f));
        const bool still = param.stillEvery > 0 && i % param.stillEvery == 0;
        if (still) v = Vector3(0.f);
        rb.SetKinematic(i % 3 == 0);
        if (rb.isKinematic())
            tag.drift = v;
        else
            rb.SetVelocity(v);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.allowSleep = false;
        b2Body* body = b2world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1.f;
        fixture.userData.pointer = static_cast<std::uintptr_t>(i);
        b2CircleShape circle;
        b2PolygonShape polygon;
        // A few long walls, larger than a grid cell; the rest 0.5 to 3 units across.
        const bool wall = i % 50 == 7;
        if (i % 2 == 0 && !wall) {
            auto& c = o.AddComponent<CircleCollider>();
            c.SetRadius(uniform(0.25f, 1.5f));
            circle.m_radius = c.radius();
            fixture.shape = &circle;
        } else {
            auto& c = o.AddComponent<BoxCollider>();
            c.SetSize(wall ? Vector3(uniform(10.f, 20.f), 1.f, uniform(0.5f, 2.f))
                           : Vector3(uniform(0.5f, 3.f), 1.f, uniform(0.5f, 3.f)));
            if (i % 4 == 1 || wall) o.transform().SetEulerAngles(Vector3(0.f, uniform(0.f, 360.f), 0.f));
            if (i % 8 == 3 && !still) tag.spin = uniform(-90.f, 90.f);
            // Box2D's polygons carry a skin: shrink by it so the outer surface matches.
            polygon.SetAsBox(0.5f * c.size().x - b2_polygonRadius, 0.5f * c.size().z - b2_polygonRadius);
            fixture.shape = &polygon;
        }
        body->CreateFixture(&fixture);
        colliders.push_back(o.GetComponent<Collider>());
        bodies.push_back(body);
    }

    std::vector<ColliderPose> poses(kShapes), previous(kShapes);
    std::vector<bool> nearBefore;
    int matched = 0, excluded = 0;
    std::ostringstream failures;
    int failureCount = 0;
    for (int step = 0; step < kSteps; ++step) {
        // Pooled objects come and go: switch a few off or on, in both worlds alike.
        if (step > 0) {
            for (int i = 0; i < kShapes; ++i) {
                if (uniform(0.f, 1.f) >= 0.01f) continue;
                GameObject& o = colliders[static_cast<std::size_t>(i)]->gameObject();
                b2Body* body = bodies[static_cast<std::size_t>(i)];
                o.SetActive(!o.activeSelf());
                body->SetEnabled(o.activeSelf());
                if (uniform(0.f, 1.f) < 0.3f) { // and back at once, as a pooled bullet fired again
                    o.SetActive(!o.activeSelf());
                    body->SetEnabled(o.activeSelf());
                }
            }
        }
        ours.clear();
        deliveries = 0;
        scene.Tick(0.02f);
        EXPECT_EQ(deliveries, 2 * static_cast<int>(ours.size())) << "each begin reaches both sides once";

        for (int i = 0; i < kShapes; ++i) {
            const Collider* c = colliders[static_cast<std::size_t>(i)];
            if (const ColliderPose* p = world().PoseOf(*c)) {
                poses[static_cast<std::size_t>(i)] = *p;
                bodies[static_cast<std::size_t>(i)]->SetTransform(b2Vec2(p->center.x, p->center.y),
                                                                  std::atan2(-p->sin, p->cos));
            }
        }
        listener.began.clear();
        b2world.Step(0.02f, 1, 1);

        std::vector<std::pair<int, int>> differ;
        std::set_symmetric_difference(ours.begin(), ours.end(), listener.began.begin(), listener.began.end(),
                                      std::back_inserter(differ));
        matched += static_cast<int>(ours.size()) - static_cast<int>(differ.size());
        for (auto [a, b] : differ) {
            const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
            const float now = Separation(poses[ia], poses[ib]);
            const float before = step > 0 ? Separation(previous[ia], previous[ib]) : 1.f;
            if (std::fabs(now) <= kNear || std::fabs(before) <= kNear) {
                ++excluded;
                continue;
            }
            if (++failureCount <= 10)
                failures << "step " << step << ": pair " << a << "-" << b << " began in "
                         << (ours.count({a, b}) ? "ours only" : "Box2D only") << ", separation " << now
                         << "\n";
        }
        previous = poses;
    }
    EXPECT_EQ(failureCount, 0) << failures.str();
    // The scene must really exercise the comparison; the pairs left out are the few that
    // begin with a box corner grazing something (each counted at two steps).
    EXPECT_GT(matched, 500);
    EXPECT_LT(excluded, matched / 20);
    RecordProperty("matched_begins", matched);
    RecordProperty("excluded_near_touching", excluded);
}

INSTANTIATE_TEST_SUITE_P(Physics, Box2DOracle,
                         ::testing::Values(OracleCase{1, 8.f}, OracleCase{2, 8.f}, OracleCase{3, 2.f},
                                           OracleCase{4, 1.f}, OracleCase{5, 8.f, 2}),
                         [](const ::testing::TestParamInfo<OracleCase>& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Cell" +
                                    std::to_string(static_cast<int>(info.param.cellSize)) +
                                    (info.param.stillEvery > 0 ? "HalfStill" : "");
                         });

} // namespace
