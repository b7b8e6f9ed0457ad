// The visibility pass reports a renderer entering and leaving the camera's view once each.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

class Watcher : public Component {
    POLY_COMPONENT(Watcher)
public:
    int visible = 0, invisible = 0;

protected:
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

struct Visibility : ::testing::Test {
    Scene scene{"visibility", 1};
    GameObject& object = scene.CreateGameObject("o");
    Watcher& watcher = object.AddComponent<Watcher>();

    void SetUp() override {
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().fieldOfView = 60.f;
        cam.transform().SetPosition({0, 30, -20});
        cam.transform().LookAt({0, 0, 0});
        object.AddComponent<MeshRenderer>();
    }
    void Frame() { scene.Tick(1.f / 60.f); }
};

TEST_F(Visibility, EnteringAndLeavingFireOnce) {
    Frame();
    Frame();
    EXPECT_EQ(watcher.visible, 1);
    object.transform().SetPosition({500, 0, 0});
    Frame();
    Frame();
    EXPECT_EQ(watcher.invisible, 1);
    object.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(watcher.visible, 2);
    EXPECT_EQ(watcher.invisible, 1);
}

TEST_F(Visibility, ARendererSwitchedOffWhileSeenReportsInvisible) {
    Frame();
    object.SetActive(false);
    Frame();
    EXPECT_EQ(watcher.invisible, 1);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(watcher.visible, 2);
}

TEST_F(Visibility, OffAndOnAgainWithinAFrameChangesNothing) {
    Frame();
    object.SetActive(false);
    object.SetActive(true); // a pooled object reused at once, still in view
    Frame();
    EXPECT_EQ(watcher.visible, 1);
    EXPECT_EQ(watcher.invisible, 0);
}

TEST_F(Visibility, NeverSeenMeansNoInvisibleEvent) {
    object.transform().SetPosition({0, 0, -500});
    Frame();
    object.SetActive(false);
    Frame();
    EXPECT_EQ(watcher.visible, 0);
    EXPECT_EQ(watcher.invisible, 0);
}

TEST_F(Visibility, ScreenProjectionMatchesTheView) {
    Frame();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 centre = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.f, 0.5f);
    EXPECT_NEAR(centre.y, 360.f, 0.5f);
    // +x is screen right, +z is screen up in the top-down view.
    EXPECT_GT(cam->WorldToScreenPoint({5, 0, 0}).x, centre.x);
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 5}).y, centre.y);
    Vector3 ground;
    ASSERT_TRUE(cam->ScreenToPlane({640.f, 360.f}, 0.f, ground));
    EXPECT_NEAR(ground.x, 0.f, 1e-3f);
    EXPECT_NEAR(ground.z, 0.f, 1e-3f);
}

TEST_F(Visibility, ARendererMovedByItsParentFollowsIt) {
    // The renderer's own transform never changes: only its parent's does.
    GameObject& parent = scene.CreateGameObject("parent");
    object.transform().SetParent(&parent.transform(), false);
    object.transform().SetLocalPosition({2, 0, 0});
    Frame();
    EXPECT_EQ(watcher.visible, 1);

    parent.transform().SetPosition({500, 0, 0});
    Frame();
    EXPECT_EQ(watcher.invisible, 1);
    Vector3 centre, extents;
    object.GetComponent<MeshRenderer>()->WorldBounds(centre, extents);
    EXPECT_NEAR(centre.x, 502.f, 1e-3f);

    // Back through a grandparent, turned and grown: bounds follow every ancestor.
    GameObject& grand = scene.CreateGameObject("grand");
    parent.transform().SetParent(&grand.transform(), false);
    parent.transform().SetLocalPosition({0, 0, 0});
    grand.transform().SetPosition({0, 0, 300});
    Frame();
    EXPECT_EQ(watcher.visible, 1);
    grand.transform().SetPosition({0, 0, 0});
    grand.transform().SetEulerAngles({0, 90, 0});
    grand.transform().SetLocalScale({3, 3, 3});
    Frame();
    EXPECT_EQ(watcher.visible, 2);
    EXPECT_EQ(watcher.invisible, 1);
    object.GetComponent<MeshRenderer>()->WorldBounds(centre, extents);
    EXPECT_NEAR(centre.x, 0.f, 1e-3f);
    EXPECT_NEAR(centre.z, -6.f, 1e-3f);
    EXPECT_NEAR(extents.x, 1.5f, 1e-3f);
}

// A renderer close to its parent may be placed by the parent's position; its own box must
// still decide. In each case the parent and the child's box lie on either side of the view's
// edge (or both out), the child reaching across only through the parent's scale and turn.
TEST(VisibilityNearParent, TheChildsOwnBoxDecides) {
    struct Case {
        const char* name;
        Vector3 parentAt, parentEuler, parentScale, childAt, childScale;
        bool inView;
    };
    // The camera looks straight down from 20 units: the ground in view spans about
    // x in [-20.5, 20.5] and z in [-11.5, 11.5].
    const Case cases[] = {
        {"grown parent", {26.4f, 0, 0}, {0, 0, 0}, Vector3(4), {-1.4f, 0, 0}, Vector3(0.25f), true},
        {"grown parent, child just short",
         {27.6f, 0, 0},
         {0, 0, 0},
         Vector3(4),
         {-1.4f, 0, 0},
         Vector3(0.25f),
         false},
        {"uneven scale turned a quarter", {0, 0, 19}, {0, 90, 0}, {4, 1, 1}, {2, 0, 0}, Vector3(1), true},
        {"uneven scale along the other axis",
         {0, 0, 19},
         {0, 90, 0},
         {1, 1, 4},
         {2, 0, 0},
         Vector3(1),
         false},
        {"child grown by its own scale", {23, 0, 0}, {0, 0, 0}, Vector3(1), {-1, 0, 0}, Vector3(4), true},
        {"parent in view, child out of it",
         {18, 0, 0},
         {0, 0, 0},
         Vector3(3.5f),
         {1.8f, 0, 0},
         Vector3(0.25f),
         false},
        {"tilted parent", {0, 0, -14.5f}, {60, 0, 0}, Vector3(1.5f), {0, 3, 0}, Vector3(1), true},
    };
    for (const Case& c : cases) {
        Scene scene{"near parent", 1};
        GameObject& camObject = scene.CreateGameObject("Main Camera");
        Camera& cam = camObject.AddComponent<Camera>();
        cam.fieldOfView = 60.f;
        camObject.transform().SetPosition({0, 20, 0});
        camObject.transform().SetRotation(Quat::Euler(90, 0, 0));
        // Something in view at the start, so the grid is laid where the view is.
        scene.CreateGameObject("anchor").AddComponent<MeshRenderer>();
        GameObject& parent = scene.CreateGameObject("parent");
        parent.transform().SetPosition({150, 0, 150}); // out of view at first
        GameObject& child = scene.CreateGameObject("child", &parent.transform());
        auto& renderer = child.AddComponent<MeshRenderer>();
        auto& watcher = child.AddComponent<Watcher>();
        scene.Tick(1.f / 60.f);
        // Then moved there, so the pass hears of it as a change of the parent.
        parent.transform().SetPosition(c.parentAt);
        parent.transform().SetEulerAngles(c.parentEuler);
        parent.transform().SetLocalScale(c.parentScale);
        child.transform().SetLocalPosition(c.childAt);
        child.transform().SetLocalScale(c.childScale);
        scene.Tick(1.f / 60.f);
        parent.transform().Translate({0, 0, 0.01f}, Space::World);
        scene.Tick(1.f / 60.f);

        Vector3 centre, extents;
        renderer.WorldBounds(centre, extents);
        const bool exact = Frustum::FromCamera(cam, scene.render()).Intersects(centre, extents);
        ASSERT_EQ(exact, c.inView) << c.name << ": the case itself is set up wrong";
        EXPECT_EQ(renderer.isVisible(), exact) << c.name;
        EXPECT_EQ(watcher.visible, exact ? 1 : 0) << c.name;
    }
}

// The pass looks only at renderers near the view, held in groups by their parents; a test of
// every renderer's bounds against the view must agree with it, frame by frame, however things
// move, nest, grow, switch or change parents.
TEST(VisibilityOracle, SameAsTestingEveryRenderer) {
    Scene scene{"oracle", 1};
    GameObject& camObject = scene.CreateGameObject("Main Camera");
    camObject.SetTag("MainCamera");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 60.f;

    struct Item {
        GameObject* object;
        MeshRenderer* renderer;
        Watcher* watcher;
    };
    std::mt19937 rng(11);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<GameObject*> parents;
    std::vector<Item> items;
    for (int i = 0; i < 20; ++i) {
        parents.push_back(&scene.CreateGameObject("p" + std::to_string(i)));
        parents.back()->transform().SetPosition({uniform(-80, 80), 0, uniform(-80, 80)});
        if (i % 2 == 0) { // held with its children close by, as a bullet's ball is
            GameObject& p = *parents.back();
            items.push_back({&p, &p.AddComponent<MeshRenderer>(), &p.AddComponent<Watcher>()});
        }
    }
    for (int i = 0; i < 400; ++i) {
        GameObject& o = scene.CreateGameObject("r" + std::to_string(i));
        if (i % 4 == 0)
            o.transform().SetParent(&parents[static_cast<std::size_t>(i / 4 % 20)]->transform(), false);
        if (i % 8 == 0) // close to its parent, as a bullet's shadow or a shape's mesh is
            o.transform().SetLocalPosition({uniform(-2, 2), uniform(-1, 1), uniform(-2, 2)});
        else
            o.transform().SetLocalPosition({uniform(-100, 100), uniform(-3, 3), uniform(-100, 100)});
        if (i % 37 == 0)
            o.transform().SetLocalScale({20, 1, 20}); // reaches beyond any cell
        else if (i % 3 == 1)
            o.transform().SetLocalScale(Vector3(uniform(1.f, 4.5f))); // large, within a cell's reach
        auto& r = o.AddComponent<MeshRenderer>();
        r.mesh = static_cast<MeshKind>(i % static_cast<int>(MeshKind::Count));
        items.push_back({&o, &r, &o.AddComponent<Watcher>()});
    }

    int seenAtOnce = 0;
    for (int frame = 0; frame < 240; ++frame) {
        // The camera sweeps across and climbs, looking down at an angle.
        const float t = static_cast<float>(frame) / 240.f;
        camObject.transform().SetPosition({-120 + 240 * t, 25 + 40 * t, -30});
        camObject.transform().LookAt({-120 + 240 * t, 0, 0});
        for (GameObject* p : parents) {
            const float roll = uniform(0, 1);
            Transform& tr = p->transform();
            if (roll < 0.3f)
                tr.Translate({uniform(-4, 4), 0, uniform(-4, 4)});
            else if (roll < 0.35f)
                tr.Rotate(Vector3(uniform(-1, 1), 1, uniform(-1, 1)), uniform(0, 90)); // tilted
            else if (roll < 0.37f)
                tr.SetLocalScale({uniform(0.3f, 3), uniform(0.3f, 3), uniform(0.3f, 3)}); // uneven
        }
        for (Item& it : items) {
            const float roll = uniform(0, 1);
            Transform& tr = it.object->transform();
            if (roll < 0.2f)
                tr.Translate({uniform(-3, 3), 0, uniform(-3, 3)});
            else if (roll < 0.25f)
                tr.Rotate({0, 1, 0}, uniform(0, 90));
            else if (roll < 0.26f)
                tr.SetPosition({uniform(-400, 400), 0, uniform(-400, 400)}); // off the grid, then back
            else if (roll < 0.27f)
                tr.SetPosition({uniform(-100, 100), 0, uniform(-100, 100)});
            else if (roll < 0.28f)
                it.object->SetActive(!it.object->activeSelf());
            else if (roll < 0.29f)
                it.renderer->mesh = static_cast<MeshKind>(static_cast<int>(uniform(0, 13.99f)));
            else if (roll < 0.31f)
                tr.SetLocalPosition({uniform(-2, 2), uniform(-1, 1), uniform(-2, 2)}); // back close
            else if (roll < 0.32f && it.object->name()[0] == 'r') {
                // To another parent (or none), its place kept or not.
                const auto k = static_cast<std::size_t>(uniform(0, 20.99f));
                tr.SetParent(k < 20 ? &parents[k]->transform() : nullptr, uniform(0, 1) < 0.5f);
                if (uniform(0, 1) < 0.5f) tr.SetLocalPosition({uniform(-2, 2), 0, uniform(-2, 2)});
            }
        }
        scene.Tick(1.f / 60.f);

        const Frustum view = Frustum::FromCamera(cam, scene.render());
        int seen = 0;
        for (Item& it : items) {
            const bool live = it.object->activeInHierarchy();
            Vector3 c, e;
            it.renderer->WorldBounds(c, e);
            const bool expected = live && view.Intersects(c, e);
            ASSERT_EQ(it.renderer->isVisible(), expected) << it.object->name() << " at frame " << frame;
            // Events come in pairs: entering, then leaving, never twice in a row.
            const int balance = it.watcher->visible - it.watcher->invisible;
            ASSERT_TRUE(balance == 0 || balance == 1) << it.object->name();
            ASSERT_EQ(balance == 1, expected) << it.object->name() << " at frame " << frame;
            seen += expected;
        }
        EXPECT_EQ(scene.render().visibleCount(), static_cast<std::size_t>(seen));
        ASSERT_EQ(scene.render().MisfiledGroups(), 0u) << "at frame " << frame;
        seenAtOnce = std::max(seenAtOnce, seen);
    }
    EXPECT_GT(seenAtOnce, 20) << "the view must really hold some of them";
    EXPECT_LT(scene.render().testedCount(), items.size()) << "the pass must not test everything";
}

// Pooled things are switched off with their parts and kept in their groups, then taken out
// again somewhere else, larger or smaller, with a part moved or given away meanwhile, a
// renderer switched off alone, or the thing destroyed while put away. What the pass reports
// must stay what a test of every live renderer says, a parked group must be nowhere the pass
// looks, and a woken one must be filed where it now is.
TEST(VisibilityOracle, PooledThingsPutAwayAndTakenOutAgainAreSeenAsFreshOnesWouldBe) {
    Scene scene{"pool", 1};
    GameObject& camObject = scene.CreateGameObject("Main Camera");
    camObject.SetTag("MainCamera");
    Camera& cam = camObject.AddComponent<Camera>();
    cam.fieldOfView = 60.f;
    camObject.transform().SetPosition({0, 40, -25});
    camObject.transform().LookAt({0, 0, 0});
    std::mt19937 rng(23);
    auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 40; ++i) // things all round, so the grid is laid wider than the view
        scene.CreateGameObject("still" + std::to_string(i))
            .AddComponent<MeshRenderer>()
            .transform()
            .SetPosition({uniform(-150, 150), 0, uniform(-150, 150)});
    GameObject& pool = scene.CreateGameObject("pool");

    struct Shot {
        GameObject* root;
        Transform* shadow;
        Transform* rim;
        std::vector<MeshRenderer*> renderers; // the root's, the shadow's, the rim's, a far part's
    };
    auto make = [&](int n) {
        GameObject& root = scene.CreateGameObject("shot" + std::to_string(n), &pool.transform());
        Shot shot{&root, nullptr, nullptr, {&root.AddComponent<MeshRenderer>()}};
        root.AddComponent<Watcher>();
        auto part = [&](const char* name, const Vector3& at, MeshKind mesh) {
            GameObject& o = scene.CreateGameObject(name, &root.transform());
            o.transform().SetLocalPosition(at);
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = mesh;
            o.AddComponent<Watcher>();
            shot.renderers.push_back(&r);
            return &o.transform();
        };
        shot.shadow = part("shadow", {0, -1, 0}, MeshKind::Disc);
        shot.rim = part("rim", {0, 0, 0}, MeshKind::Sphere);
        if (n % 5 == 0) part("far", {20, 0, 0}, MeshKind::Cube); // held by its own transform
        root.SetActive(false);
        return shot;
    };
    std::vector<Shot> shots;
    for (int i = 0; i < 60; ++i)
        shots.push_back(make(i));
    int made = 60, taken = 0, parkedAgain = 0;

    for (int frame = 0; frame < 360; ++frame) {
        if (frame % 90 == 45) pool.transform().Translate({uniform(-2, 2), 0, uniform(-2, 2)});
        for (Shot& shot : shots) {
            Transform& t = shot.root->transform();
            const float roll = uniform(0, 1);
            if (shot.root->activeSelf()) {
                if (roll < 0.04f) {
                    shot.root->SetActive(false);
                    ++parkedAgain;
                } else if (roll < 0.05f) {
                    MeshRenderer& r = *shot.renderers[static_cast<std::size_t>(uniform(0, 2.99f))];
                    r.SetEnabled(!r.enabled()); // one renderer alone
                } else {
                    t.Translate({uniform(-1, 1), 0, uniform(0, 2)});
                }
                continue;
            }
            if (roll < 0.12f) { // taken out again, as a shot is fired
                const Vector3 at{uniform(-60, 60), uniform(0.5f, 2.5f), uniform(-45, 45)};
                t.SetPositionAndRotation(at, Quat::Euler(0, uniform(0, 360), 0));
                t.SetLocalScale(Vector3(uniform(0, 1) < 0.1f ? uniform(3, 6) : uniform(0.3f, 2)));
                shot.shadow->SetPosition({at.x, 0, at.z});
                shot.root->SetActive(true);
                ++taken;
            } else if (roll < 0.14f) {
                shot.shadow->SetLocalPosition({uniform(-12, 12), 0, uniform(-1, 1)}); // perhaps far out
            } else if (roll < 0.16f) {
                // The rim given to another shot, to the pool or back, its place kept or not.
                Transform& to = uniform(0, 1) < 0.5f
                                    ? shots[static_cast<std::size_t>(uniform(0, 59.99f))].root->transform()
                                    : (uniform(0, 1) < 0.5f ? pool.transform() : t);
                if (!to.IsChildOf(*shot.rim)) shot.rim->SetParent(&to, uniform(0, 1) < 0.5f);
            } else if (roll < 0.165f) {
                // Put away for good with its own parts, and a new one made.
                for (Shot& other : shots)
                    if (&other != &shot && other.rim->parent() == &t) other.rim->SetParent(&pool.transform());
                if (shot.rim->parent() != &t) shot.rim->SetParent(&t);
                scene.Destroy(*shot.root);
                shot = make(made++);
            }
        }
        scene.Tick(1.f / 60.f);

        const Frustum view = Frustum::FromCamera(cam, scene.render());
        std::size_t seen = 0;
        for (const Shot& shot : shots)
            for (const MeshRenderer* r : shot.renderers) {
                const bool live = r->gameObject().activeInHierarchy() && r->enabled();
                Vector3 c, e;
                r->WorldBounds(c, e);
                const bool expected = live && view.Intersects(c, e);
                ASSERT_EQ(r->isVisible(), expected) << r->gameObject().name() << " at frame " << frame;
                const Watcher& w = *r->gameObject().GetComponent<Watcher>();
                ASSERT_EQ(w.visible - w.invisible, expected ? 1 : 0)
                    << r->gameObject().name() << " at frame " << frame;
                seen += expected;
            }
        ASSERT_EQ(scene.render().MisfiledGroups(), 0u) << "at frame " << frame;
        ASSERT_GE(scene.render().visibleCount(), seen);
    }
    EXPECT_GT(taken, 200) << "shots must have been taken out often";
    EXPECT_GT(parkedAgain, 150);
}

// Parked renderers keep their groups, so the room for groups grows past the live renderers;
// it must grow in proportion as renderers are added, not by a block for each one.
TEST(VisibilityPool, RoomForGroupsGrowsInProportionWithParkedRenderers) {
    Scene scene{"room", 1};
    std::vector<GameObject*> parked;
    for (int i = 0; i < 3000; ++i) {
        GameObject& o = scene.CreateGameObject("p" + std::to_string(i));
        o.transform().SetPosition({static_cast<float>(i % 60) * 3.f, 0, static_cast<float>(i / 60) * 3.f});
        o.AddComponent<MeshRenderer>();
        parked.push_back(&o);
    }
    scene.Tick(1.f / 60.f);
    for (GameObject* o : parked)
        o->SetActive(false);
    scene.Tick(1.f / 60.f);
    for (int i = 0; i < 2000; ++i) {
        scene.CreateGameObject("n" + std::to_string(i)).AddComponent<MeshRenderer>();
        ASSERT_LE(scene.render().groupRoom(), 2 * (3000u + static_cast<std::size_t>(i) + 1) + 1024)
            << "after " << i + 1 << " new renderers";
    }
    EXPECT_EQ(scene.render().groupCount(), 5000u) << "the parked ones keep theirs";
}

// A group that stays within its cell is left where it is without being filed again: walking
// things along and across the cells' edges, in steps of a grid line's spacing and of single
// roundings, and up and down through the height bands, must leave every one filed where a
// fresh look at its position files it.
TEST(VisibilityCellEdges, EveryGroupIsFiledWhereItIsAfterEachStep) {
    Scene scene{"edges", 1};
    GameObject& camObject = scene.CreateGameObject("Main Camera");
    camObject.SetTag("MainCamera");
    camObject.AddComponent<Camera>().fieldOfView = 60.f;
    camObject.transform().SetPosition({0, 40, -30});
    camObject.transform().LookAt({0, 0, 0});

    // Quarter-unit positions make the grid's origin, and so every cell edge, fall on the
    // lattice the walkers step along.
    std::vector<Transform*> walkers;
    for (int i = 0; i < 150; ++i) {
        GameObject& o = scene.CreateGameObject("w" + std::to_string(i));
        o.transform().SetPosition({0.25f * static_cast<float>(i % 15 * 37 % 211 - 105), 0.f,
                                   0.25f * static_cast<float>(i / 15 * 53 % 199 - 99)});
        o.AddComponent<MeshRenderer>();
        if (i % 3 == 0) { // with a part, as a shape's mesh is
            GameObject& part = scene.CreateGameObject("m" + std::to_string(i), &o.transform());
            part.AddComponent<MeshRenderer>();
        }
        walkers.push_back(&o.transform());
    }
    std::mt19937 rng(5);
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    for (int frame = 0; frame < 300; ++frame) {
        for (Transform* t : walkers) {
            Vector3 p = t->position();
            float& axis = pick(2) ? p.x : p.z;
            switch (pick(6)) {
            case 0:
                axis += pick(2) ? 0.25f : -0.25f;
                break;
            case 1:
                axis = std::nextafter(axis, pick(2) ? 1e9f : -1e9f);
                break;
            case 2:
                axis = std::round(axis * 4.f) / 4.f;
                break; // back onto the lattice
            case 3:
                p.y = static_cast<float>(pick(5) - 2) + (pick(2) ? 0.f : -0.f);
                break;
            case 4:
                axis = -axis;
                break; // -0 and +0 among them
            default:
                break;
            }
            t->SetPosition(p);
        }
        scene.Tick(1.f / 60.f);
        ASSERT_EQ(scene.render().MisfiledGroups(), 0u) << "at frame " << frame;
    }
    EXPECT_GT(scene.render().groupCount(), 100u);
    EXPECT_EQ(scene.render().looseCount(), 0u) << "the walkers must be held in the grid";
}

// The slack for rounding grows with the distance from the origin, so a large mesh walking
// outwards within one cell comes to reach further than the grid allows: it must leave the
// grid for the short list at the step where it does.
TEST(VisibilityCellEdges, AGroupOutgrowingTheGridsReachLeavesItWhereItDoes) {
    Scene scene{"reach", 1};
    for (int i = 0; i < 100; ++i) // spread far, so the grid's cells are wide
        scene.CreateGameObject("s" + std::to_string(i))
            .AddComponent<MeshRenderer>()
            .transform()
            .SetPosition({200.f * static_cast<float>(i), 0.f, 200.f * static_cast<float>(i % 10)});
    GameObject& walker = scene.CreateGameObject("walker");
    walker.transform().SetLocalScale(Vector3(4.56f)); // just within the reach near the origin
    walker.AddComponent<MeshRenderer>();
    walker.transform().SetPosition({9000, 0, 1000});
    scene.Tick(1.f / 60.f);
    const std::size_t looseAtFirst = scene.render().looseCount();
    for (int step = 0; step < 400; ++step) {
        walker.transform().Translate({5, 0, 0});
        scene.Tick(1.f / 60.f);
        ASSERT_EQ(scene.render().MisfiledGroups(), 0u) << "at step " << step;
    }
    EXPECT_EQ(scene.render().looseCount(), looseAtFirst + 1) << "it must have outgrown the grid";
}

// A renderer held with its parent's group that is moved to another parent, and the old parent
// destroyed in the same frame: it must follow its new parent, and nothing may still refer to
// the old one.
TEST_F(Visibility, AChildTakenFromAParentDestroyedInTheSameFrameFollowsItsNewParent) {
    GameObject& old = scene.CreateGameObject("old");
    old.AddComponent<MeshRenderer>();
    object.transform().SetParent(&old.transform(), false);
    object.transform().SetLocalPosition({1, 0, 0});
    GameObject& next = scene.CreateGameObject("next");
    next.transform().SetPosition({400, 0, 0});
    Frame();
    EXPECT_EQ(watcher.visible, 1);

    object.transform().SetParent(&next.transform(), false);
    scene.Destroy(old);
    Frame();
    EXPECT_EQ(watcher.invisible, 1);
    next.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(watcher.visible, 2);
    Frame();
    next.transform().SetPosition({-400, 0, 0});
    Frame();
    EXPECT_EQ(watcher.invisible, 2);
    EXPECT_EQ(scene.render().groupCount(), 1u) << "one group, placed by the new parent";
}

} // namespace
