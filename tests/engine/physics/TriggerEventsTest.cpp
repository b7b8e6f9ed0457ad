// Trigger begins: once per overlap, for every kind of body, filtered by trigger flags, layers
// and shared bodies, and robust to handlers that switch objects off and on.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <limits>

using namespace engine;
using namespace physics_test;

namespace {

enum class Body { None, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Body bodyA, bodyB;
    bool triggerA, triggerB;
    bool ignoreLayers; // A and B on layers that ignore each other
    bool expectBegin;
};

class TriggerPairs : public PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

TEST_P(TriggerPairs, BeginOnceWhileOverlappingAndAgainAfterSeparating) {
    const PairCase& p = GetParam();
    auto& a = Circle("A", 3.f, 0.f, 0.5f, p.triggerA);
    auto& b = Circle("B", 0.f, 0.f, 0.5f, p.triggerB);
    auto addBody = [](Component& c, Body kind) {
        if (kind == Body::None) return;
        auto& rb = c.gameObject().AddComponent<Rigidbody>();
        rb.SetKinematic(kind == Body::Kinematic);
    };
    addBody(a, p.bodyA);
    addBody(b, p.bodyB);
    if (p.ignoreLayers) {
        a.gameObject().SetLayer(3);
        b.gameObject().SetLayer(4);
        Physics::IgnoreLayerCollision(4, 3);
    }
    const Contacts begin = p.expectBegin ? Contacts{"A>B", "B>A"} : Contacts{};
    // A's x per step: apart, exactly touching, deeper, apart, overlapping again.
    const struct {
        float x;
        bool begins;
    } steps[] = {{3.f, false}, {1.f, true}, {0.5f, false}, {0.2f, false}, {2.f, false}, {0.9f, true}};
    for (const auto& s : steps) {
        MoveTo(a, s.x, 0.f);
        EXPECT_EQ(Step(), s.begins ? begin : Contacts{}) << "A at x = " << s.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPairs,
    ::testing::Values(
        PairCase{"TwoTriggers", Body::None, Body::None, true, true, false, true},
        PairCase{"TwoKinematicTriggers", Body::Kinematic, Body::Kinematic, true, true, false, true},
        PairCase{"DynamicTriggerAndStaticSolid", Body::Dynamic, Body::None, true, false, false, true},
        PairCase{"SolidAndKinematicTrigger", Body::None, Body::Kinematic, false, true, false, true},
        PairCase{"TwoSolids", Body::Kinematic, Body::Dynamic, false, false, false, false},
        PairCase{"IgnoredLayers", Body::Kinematic, Body::Kinematic, true, true, true, false}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

using TriggerEvents = PhysicsFixture;

TEST_F(TriggerEvents, LayerMatrixIsSymmetricAndCanBeRestored) {
    world().SetIgnoreLayerCollision(3, 4, true);
    EXPECT_TRUE(world().IgnoresLayerCollision(4, 3));
    const struct {
        int layerA, layerB;
        bool begins;
    } cases[] = {{3, 4, false}, {4, 3, false}, {3, 3, true}, {4, 5, true}, {0, 4, true}};
    for (const auto& c : cases) {
        auto& a = Circle("A", 0.f, 0.f, 1.f);
        auto& b = Circle("B", 0.5f, 0.f, 1.f);
        a.gameObject().SetLayer(c.layerA);
        b.gameObject().SetLayer(c.layerB);
        EXPECT_EQ(Step(), c.begins ? Contacts({"A>B", "B>A"}) : Contacts{})
            << c.layerA << " with " << c.layerB;
        // Move the pair out of the way of the next case.
        a.gameObject().SetActive(false);
        b.gameObject().SetActive(false);
    }
    auto& a = Circle("A", 0.f, 0.f, 1.f);
    auto& b = Circle("B", 0.5f, 0.f, 1.f);
    a.gameObject().SetLayer(4);
    b.gameObject().SetLayer(3);
    EXPECT_EQ(Step(), Contacts{});
    world().SetIgnoreLayerCollision(4, 3, false);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"})); // begins once the layers meet again
}

TEST_F(TriggerEvents, ALayerChangedWhileLiveDecidesTheNextStepAndQueriesAtOnce) {
    world().SetIgnoreLayerCollision(3, 4, true);
    auto& a = Circle("A", 0.f, 0.f, 1.f);
    auto& b = Circle("B", 0.5f, 0.f, 1.f);
    a.gameObject().SetLayer(3);
    b.gameObject().SetLayer(4);
    EXPECT_EQ(Step(), Contacts{});
    Collider* found[4] = {};
    const auto query = [&found](int layer) {
        return Physics::OverlapBoxNonAlloc(Vector3(0.f), Vector3(2.f), found, 4, LayerMask(1u << layer));
    };
    // Between steps: the query sees the new layer before any step has run.
    b.gameObject().SetLayer(5);
    EXPECT_EQ(query(4), 0);
    ASSERT_EQ(query(5), 1);
    EXPECT_EQ(found[0], &b);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"}));
    // Back onto an ignored layer the pair ends; leaving it again is a new begin. Setting the
    // same layer twice changes nothing.
    b.gameObject().SetLayer(4);
    b.gameObject().SetLayer(4);
    EXPECT_EQ(Step(), Contacts{});
    // A layer set while the collider is off is the one it comes back with.
    b.gameObject().SetActive(false);
    b.gameObject().SetLayer(6);
    b.gameObject().SetActive(true);
    EXPECT_EQ(query(6), 1);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"}));
}

TEST_F(TriggerEvents, ATriggerFlagChangedWhileLiveDecidesTheNextStep) {
    auto& a = Circle("A", 0.f, 0.f, 1.f, false);
    auto& b = Circle("B", 0.5f, 0.f, 1.f, false);
    EXPECT_EQ(Step(), Contacts{}); // two solids never meet
    b.SetIsTrigger(true);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"}));
    // Solid again, the pair ends; a trigger again, it is a new begin.
    b.SetIsTrigger(false);
    EXPECT_EQ(Step(), Contacts{});
    a.SetIsTrigger(true);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"}));
    // A flag set while the collider is off is the one it comes back with.
    a.gameObject().SetActive(false);
    a.SetIsTrigger(false);
    a.gameObject().SetActive(true);
    EXPECT_EQ(Step(), Contacts{});
}

TEST_F(TriggerEvents, CollidersOfOneBodyNeverMeetButMeetOtherBodies) {
    GameObject& tank = Object("Tank", 0.f, 0.f);
    tank.AddComponent<Rigidbody>().SetKinematic(true);
    tank.AddComponent<CircleCollider>().SetRadius(1.f);
    Circle("Turret", 0.f, 0.f, 1.f, true, &tank.transform());
    EXPECT_EQ(Step(), Contacts{});
    // Another body's collider meets both; the child's contact also reaches the body's object.
    GameObject& other = Object("Other", 0.5f, 0.f);
    other.AddComponent<Rigidbody>();
    other.AddComponent<CircleCollider>().SetRadius(0.2f);
    Contacts got = Step();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, Contacts({"Other>Tank", "Other>Turret", "Tank>Other", "Tank>Other", "Turret>Other"}));
}

TEST_F(TriggerEvents, ReparentingUnderAnotherBodyLetsCollidersMeet) {
    GameObject& tank = Object("Tank", 0.f, 0.f);
    tank.AddComponent<Rigidbody>();
    tank.AddComponent<CircleCollider>();
    GameObject& other = Object("Other", 10.f, 0.f);
    other.AddComponent<Rigidbody>();
    auto& turret = Circle("Turret", 0.f, 0.f, 0.5f, true, &tank.transform());
    EXPECT_EQ(turret.attachedRigidbody(), tank.GetComponent<Rigidbody>());
    EXPECT_EQ(Step(), Contacts{});
    turret.transform().SetParent(&other.transform());
    EXPECT_EQ(turret.attachedRigidbody(), other.GetComponent<Rigidbody>());
    // Still over the tank (world position kept), now a collider of the other body, which
    // hears of the contact too.
    EXPECT_EQ(Step(), Contacts({"Tank>Turret", "Turret>Tank", "Other>Tank"}));
}

TEST_F(TriggerEvents, ReactivationWhileOverlappingIsANewBegin) {
    auto& bullet = Circle("Bullet", 0.f, 0.f, 0.5f);
    Circle("Shape", 0.5f, 0.f, 0.5f);
    EXPECT_EQ(Step(), Contacts({"Bullet>Shape", "Shape>Bullet"}));
    EXPECT_EQ(Step(), Contacts{});
    bullet.gameObject().SetActive(false);
    EXPECT_EQ(Step(), Contacts{});
    bullet.gameObject().SetActive(true);
    // A re-activated bullet has a new registration, so it sorts after the shape.
    EXPECT_EQ(Step(), Contacts({"Shape>Bullet", "Bullet>Shape"}));
    // Off and on between two steps, and a collider disabled on its own, count the same.
    bullet.gameObject().SetActive(false);
    bullet.gameObject().SetActive(true);
    EXPECT_EQ(Step(), Contacts({"Shape>Bullet", "Bullet>Shape"}));
    bullet.SetEnabled(false);
    bullet.SetEnabled(true);
    EXPECT_EQ(Step(), Contacts({"Shape>Bullet", "Bullet>Shape"}));
}

// Switches off (and optionally straight back on) the object it touches, once.
class Switcher : public Component {
    POLY_COMPONENT(Switcher)
public:
    bool reactivate = false;
    int remaining = 1;

protected:
    void OnTriggerEnter(Collider& other) override {
        if (remaining <= 0) return;
        --remaining;
        other.gameObject().SetActive(false);
        if (reactivate) other.gameObject().SetActive(true);
    }
};

TEST_F(TriggerEvents, HandlerThatDeactivatesTheOtherStopsItsRemainingEvents) {
    auto& bullet = Circle("Bullet", 0.f, 0.f, 1.f);
    bullet.gameObject().AddComponent<Switcher>().remaining = 2;
    Circle("Cube", 0.8f, 0.f, 0.5f);
    Circle("Pyramid", 0.8f, 0.5f, 0.5f); // also touches the cube
    // Pairs in order: Bullet-Cube, Bullet-Pyramid, Cube-Pyramid. The bullet switches off the
    // cube (no reply from it, no cube-pyramid contact), then the pyramid.
    EXPECT_EQ(Step(), Contacts({"Bullet>Cube", "Bullet>Pyramid"}));
}

TEST_F(TriggerEvents, ColliderSwitchedBackOnDuringDispatchGetsNoStaleEvents) {
    auto& bullet = Circle("Bullet", 0.f, 0.f, 1.f);
    auto& switcher = bullet.gameObject().AddComponent<Switcher>();
    switcher.reactivate = true;
    Circle("Cube", 0.8f, 0.f, 0.5f);
    Circle("Pyramid", 0.8f, 0.5f, 0.5f);
    // The cube is switched off and on at once: its events from this step are gone.
    EXPECT_EQ(Step(), Contacts({"Bullet>Cube", "Bullet>Pyramid", "Pyramid>Bullet"}));
    // Next step it is a new collider overlapping both.
    EXPECT_EQ(Step(), Contacts({"Bullet>Cube", "Cube>Bullet", "Pyramid>Cube", "Cube>Pyramid"}));
    EXPECT_EQ(Step(), Contacts{});
}

// Hears contacts under a label; can add another of its kind to its object as it hears one.
class Hearer : public Component {
    POLY_COMPONENT(Hearer)
public:
    std::vector<std::string>* out = nullptr;
    std::string label;
    bool addsAnother = false;

protected:
    void OnTriggerEnter(Collider&) override {
        if (out) out->push_back(label);
        if (!addsAnother) return;
        addsAnother = false;
        auto& late = gameObject().AddComponent<Hearer>();
        late.out = out;
        late.label = label + "+late";
    }
};

// Inherits its parent's handling without overriding it again.
class QuietHearer : public Hearer {
    POLY_COMPONENT(QuietHearer)
};

// Handles no contacts: it must not stop those after it from being told.
class Deaf : public Component {
    POLY_COMPONENT(Deaf)
};

TEST_F(TriggerEvents, EveryComponentThatHandlesContactsHearsThemWhereverItSits) {
    Contacts heard;
    auto hearer = [&heard](GameObject& o, const char* label) -> Hearer& {
        auto& h = o.AddComponent<Hearer>();
        h.out = &heard;
        h.label = label;
        return h;
    };
    // One object with handlers among many that handle nothing, one far down the list, one
    // that inherits its handling, and one that adds a handler as it hears.
    GameObject& crowd = scene.CreateGameObject("Crowd");
    crowd.AddComponent<Deaf>();
    hearer(crowd, "second");
    for (int i = 0; i < 40; ++i)
        crowd.AddComponent<Deaf>();
    auto& inherited = crowd.AddComponent<QuietHearer>();
    inherited.out = &heard;
    inherited.label = "inherited";
    hearer(crowd, "far").addsAnother = true;
    crowd.AddComponent<CircleCollider>().SetIsTrigger(true);
    // A copy of a template hears as its template's parts would.
    GameObject& tmpl = scene.CreateTemplate("Copy");
    tmpl.AddComponent<Deaf>();
    tmpl.AddComponent<CircleCollider>().SetIsTrigger(true);
    hearer(tmpl, "copied");
    GameObject& copy = scene.Instantiate(tmpl);
    copy.transform().SetPosition(Vector3(0.5f, 0.f, 0.f));

    Step();
    EXPECT_EQ(heard, Contacts({"second", "inherited", "far", "far+late", "copied"}));
    // A handler is found among the handlers as it is among all the parts.
    for (const GameObject* o : {&crowd, &copy}) {
        EXPECT_EQ(o->GetContactHandler<Hearer>(), o->GetComponent<Hearer>()) << o->name();
        EXPECT_EQ(o->GetContactHandler<QuietHearer>(), o->GetComponent<QuietHearer>()) << o->name();
    }
}

TEST_F(TriggerEvents, RotatedBoxesMeetByTheirTrueShape) {
    // A box turned 45 degrees, whose bounds reach a circle and a box its corners miss.
    Box("Diamond", 0.f, 0.f, 2.f, 2.f, 45.f);
    Circle("NearCorner", 1.2f, 1.2f, 0.3f); // inside the bounds (1.414), off the shape
    Box("Square", 1.3f, -1.3f, 0.6f, 0.6f); // corner at (1.0, -1.0): outside the turned box
    Circle("OnEdge", 1.414f + 0.29f, 0.f, 0.3f);
    Contacts got = Step();
    EXPECT_EQ(got, Contacts({"Diamond>OnEdge", "OnEdge>Diamond"}));
}

TEST_F(TriggerEvents, CollidersAtPositionsThatAreNotNumbersTouchNothingAndAreReportedOnce) {
    Circle("A", 0.f, 0.f, 1.f);
    Circle("B", 0.5f, 0.f, 1.f);
    Circle("Lost", std::nanf(""), 0.f, 1.f);
    Box("Far", 0.f, std::numeric_limits<float>::infinity(), 1.f, 1.f);
    const int warnings = Log::Count(Log::Level::Warning);
    EXPECT_EQ(Step(), Contacts({"A>B", "B>A"}));
    EXPECT_EQ(Step(), Contacts{});
    EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
    EXPECT_EQ(world().colliderCount(), 4u);
}

TEST_F(TriggerEvents, EventsFollowPairOrderAndRepeatRunToRun) {
    auto run = [] {
        PhysicsScene f;
        f.Circle("A", 0.f, 0.f, 1.f);
        f.Circle("B", 0.5f, 0.f, 1.f);
        f.Box("C", 0.f, 0.5f, 1.f, 1.f, 20.f);
        f.Circle("D", 5.f, 0.f, 1.f, false);
        return f.Step();
    };
    const Contacts first = run();
    EXPECT_EQ(first, Contacts({"A>B", "B>A", "A>C", "C>A", "B>C", "C>B"}));
    EXPECT_EQ(run(), first);
}

} // namespace
