// Where the physics world places a collider: world position plus the offset in local axes,
// sizes scaled by the transform, boxes turned by the world yaw; and which body it belongs to.
#include "PhysicsFixture.h"

#include <cstring>
#include <vector>

using namespace engine;
using namespace physics_test;

namespace {

using ColliderPoseTest = PhysicsFixture;

// Each row pairs a scale, a local offset and a yaw with the circle expected for an object at x 2,
// z 3. The radius grows by the larger of the absolute x and z scales: for {2, 9, 3} that is 0.5 *
// 3 = 1.5, and for -4 it is 0.5 * 4 = 2. The offset is scaled first and turned after, so {0, 0, 1}
// at scale 2 and yaw 90 lands 2 units along +x, at x = 4.
TEST_F(ColliderPoseTest, CircleScalesByTheLargerPlanarScale) {
    const struct {
        Vector3 scale;
        Vector3 offset;
        float yaw;
        Vector2 center;
        float radius;
    } cases[] = {
        {{1, 1, 1}, {0, 0, 0}, 0.f, {2, 3}, 0.5f},
        {{2, 9, 3}, {0, 0, 0}, 0.f, {2, 3}, 1.5f}, // y scale ignored
        {{-4, 1, 1}, {0, 0, 0}, 0.f, {2, 3}, 2.f},
        {{2, 1, 2}, {0, 0, 1}, 90.f, {2 + 2, 3}, 1.f}, // offset +z, scaled, turned to +x
        {{1, 1, 1}, {1, 5, 0}, 180.f, {2 - 1, 3}, 0.5f},
    };
    for (const auto& c : cases) {
        GameObject& o = Object("C", 2.f, 3.f);
        o.transform().SetLocalScale(c.scale);
        o.transform().SetEulerAngles(Vector3(0.f, c.yaw, 0.f));
        auto& col = o.AddComponent<CircleCollider>();
        col.SetCenter(c.offset);
        // Computed straight from the transform, before any step has run. The pose is planar: its
        // center.y holds the world z, so an offset along y, such as the 5 in the last row, leaves
        // no trace.
        const ColliderPose p = col.ComputePose();
        EXPECT_FALSE(p.isBox);
        EXPECT_NEAR(p.center.x, c.center.x, 1e-5f);
        EXPECT_NEAR(p.center.y, c.center.y, 1e-5f);
        EXPECT_NEAR(p.halfExtents.x, c.radius, 1e-6f);
        EXPECT_NEAR(p.bounds.maxX - p.bounds.minX, 2.f * c.radius, 1e-5f);
        Step();
        ASSERT_NE(world().PoseOf(col), nullptr);
        // Compared exactly, not within a tolerance: the step must store the same pose that was
        // computed directly.
        EXPECT_EQ(world().PoseOf(col)->center, p.center);
        // Switching the object off takes its pose away at once, with no step between. It also
        // keeps this row's circle out of the following rows, which use the same spot.
        o.SetActive(false);
        EXPECT_EQ(world().PoseOf(col), nullptr);
    }
}

// Yaws add down the hierarchy, 20 + 10 = 30 degrees, and the root's scale of 2 reaches both the
// child's offset and its box. Size 1 by 3 thus gives half extents of 1 and 3.
TEST_F(ColliderPoseTest, BoxTurnsWithTheWorldYawOfItsParents) {
    GameObject& root = Object("Tank", 10.f, 0.f);
    root.transform().SetEulerAngles(Vector3(0.f, 20.f, 0.f));
    root.transform().SetLocalScale(Vector3(2.f, 1.f, 2.f));
    GameObject& child = Object("Barrel", 0.f, 0.f, &root.transform());
    child.transform().SetLocalPosition(Vector3(0.f, 0.f, 1.f));
    child.transform().SetLocalEulerAngles(Vector3(0.f, 10.f, 0.f));
    auto& box = child.AddComponent<BoxCollider>();
    box.SetSize(Vector3(1.f, 1.f, 3.f));
    const ColliderPose p = box.ComputePose();
    const float yaw = 30.f * Mathf::Deg2Rad;
    EXPECT_TRUE(p.isBox);
    EXPECT_NEAR(p.cos, std::cos(yaw), 1e-5f);
    EXPECT_NEAR(p.sin, std::sin(yaw), 1e-5f);
    EXPECT_NEAR(p.halfExtents.x, 1.f, 1e-5f);
    EXPECT_NEAR(p.halfExtents.y, 3.f, 1e-5f);
    // The child sits 2 units along the tank's forward (yaw 20: towards +x).
    EXPECT_NEAR(p.center.x, 10.f + 2.f * std::sin(20.f * Mathf::Deg2Rad), 1e-5f);
    // The child's offset turns by the root's yaw of 20 alone; its own 10 degrees turn the box
    // about its centre without moving it.
    EXPECT_NEAR(p.center.y, 2.f * std::cos(20.f * Mathf::Deg2Rad), 1e-5f);
    // The box's local +z end points along the yaw: its far corner is where the bounds say.
    const float ex = 1.f * std::cos(yaw) + 3.f * std::sin(yaw);
    // A turned box reaches along x by the sum of both half extents projected on that axis: 1 *
    // 0.866 + 3 * 0.5 = 2.366.
    EXPECT_NEAR(p.bounds.maxX - p.center.x, ex, 1e-5f);
}

// No step runs in this test, so the attached body must follow each added component and each new
// parent immediately.
TEST_F(ColliderPoseTest, AttachedBodyFollowsTheHierarchy) {
    GameObject& a = Object("A", 0.f, 0.f);
    GameObject& mid = Object("Mid", 0.f, 0.f, &a.transform());
    auto& col = Circle("Leaf", 0.f, 0.f, 0.5f, true, &mid.transform());
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    auto& rbA = a.AddComponent<Rigidbody>();
    EXPECT_EQ(col.attachedRigidbody(), &rbA);
    auto& rbMid = mid.AddComponent<Rigidbody>();
    EXPECT_EQ(col.attachedRigidbody(), &rbMid); // the nearest one
    col.transform().SetParent(&a.transform());
    EXPECT_EQ(col.attachedRigidbody(), &rbA);
    col.transform().SetParent(nullptr);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    // With Mid cut loose from A, the body found next can only come from Mid itself.
    mid.transform().SetParent(nullptr);
    col.transform().SetParent(&mid.transform());
    EXPECT_EQ(col.attachedRigidbody(), &rbMid);
    // The search starts at the collider's own object, so a body there wins over the parent's.
    auto& own = col.gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(col.attachedRigidbody(), &own);
}

TEST_F(ColliderPoseTest, InstantiatedCopiesRegisterOnTheirOwn) {
    GameObject& tmpl = scene.CreateTemplate("Bullet");
    tmpl.AddComponent<Rigidbody>().mass = 3.f;
    auto& c = tmpl.AddComponent<CircleCollider>();
    c.SetRadius(0.25f);
    c.SetIsTrigger(false);
    // A template's collider stays out of the world; otherwise it could be hit, and the counts
    // below would be 2 instead of 1.
    EXPECT_EQ(world().colliderCount(), 0u);
    GameObject& copy = scene.Instantiate(tmpl, Vector3(5.f, 0.f, 5.f), Quat::Identity());
    auto* cc = copy.GetComponent<CircleCollider>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->radius(), 0.25f);
    EXPECT_FALSE(cc->isTrigger());
    EXPECT_EQ(cc->attachedRigidbody(), copy.GetComponent<Rigidbody>());
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->mass, 3.f);
    EXPECT_EQ(world().colliderCount(), 1u);
    EXPECT_EQ(world().bodyCount(), 1u);
    // The copy has a pose without a step, and at the position passed to Instantiate, not at the
    // template's.
    ASSERT_NE(world().PoseOf(*cc), nullptr);
    EXPECT_EQ(world().PoseOf(*cc)->center, Vector2(5.f, 5.f));
}

} // namespace

namespace {

TEST_F(ColliderPoseTest, TurnedBoxReachesAlongItsTurnedForward) {
    // A long thin box turned 30 degrees: +z turns towards +x, as the transform's forward does.
    auto& box = Box("Barrel", 0.f, 0.f, 0.2f, 10.f, 30.f);
    Step();
    // The box is 10 long, so 4.9 along its forward is just inside the end: about x 2.45, z 4.24.
    const Vector3 tip = box.transform().forward() * 4.9f;
    EXPECT_GT(tip.x, 0.f);
    Collider* found[4];
    auto hits = [&](float x, float z) {
        return world().OverlapBox(Vector3(x, 0.f, z), Vector3(0.05f), found, 4, LayerMask::Everything());
    };
    EXPECT_EQ(hits(tip.x, tip.z), 1);
    // The mirrored point would be the one hit if the box turned the other way.
    EXPECT_EQ(hits(-tip.x, tip.z), 0);
}

} // namespace

namespace {

// Copies the fields into plain floats first, because comparing the structs' memory directly would
// include any padding bytes. Comparing bits is stricter than ==: 0 and -0 count as different.
bool SameBits(const ColliderPose& a, const ColliderPose& b) {
    const auto bits = [](const ColliderPose& p) {
        return std::vector<float>{p.center.x,    p.center.y,    p.halfExtents.x,    p.halfExtents.y,
                                  p.cos,         p.sin,         p.bounds.minX,      p.bounds.minZ,
                                  p.bounds.maxX, p.bounds.maxZ, p.isBox ? 1.f : 0.f};
    };
    const std::vector<float> x = bits(a), y = bits(b);
    return std::memcmp(x.data(), y.data(), x.size() * sizeof(float)) == 0;
}

// The world places a collider again only from what changed since its last step (the
// position alone, or everything), or since it was switched on: whatever changed, the pose it
// holds after a step must be the one computed from scratch, to the bit.
TEST_F(ColliderPoseTest, EveryChangeBetweenStepsReachesTheNextStepsPose) {
    // The cases share these objects and nothing is reset, so changes pile up. By the second pass
    // the circle already hangs under Other, and moving the holder reaches only the box. Plain is
    // changed by no case and must keep a correct pose throughout.
    GameObject& holder = Object("Holder", 1.f, 2.f);
    GameObject& other = Object("Other", -3.f, 0.5f);
    auto& circle = Circle("Circle", 0.5f, 0.f, 0.7f, true, &holder.transform());
    circle.SetCenter(Vector3(0.3f, 0.f, -0.2f));
    auto& plain = Circle("Plain", 4.f, 4.f, 0.5f);
    auto& box = Box("Box", -2.f, 1.f, 1.5f, 0.5f, 15.f);
    box.transform().SetParent(&holder.transform());
    Collider* const all[] = {&circle, &plain, &box};
    const struct {
        const char* what;
        void (*change)(GameObject& holder, GameObject& other, CircleCollider& circle, BoxCollider& box);
    } cases[] = {
        {"nothing", [](GameObject&, GameObject&, CircleCollider&, BoxCollider&) {}},
        {"a move",
         [](GameObject&, GameObject&, CircleCollider& c, BoxCollider& b) {
             c.transform().Translate(Vector3(0.25f, 0.f, 0.f)),
                 b.transform().Translate(Vector3(0.f, 0.f, 1.f));
         }},
        {"the parent moved", [](GameObject& h, GameObject&, CircleCollider&,
                                BoxCollider&) { h.transform().Translate(Vector3(-1.f, 0.f, 0.5f)); }},
        {"the parent turned", [](GameObject& h, GameObject&, CircleCollider&,
                                 BoxCollider&) { h.transform().Rotate(Vec::up, 35.f); }},
        {"the parent scaled", [](GameObject& h, GameObject&, CircleCollider&,
                                 BoxCollider&) { h.transform().SetLocalScale(Vector3(2.f, 1.f, 0.5f)); }},
        {"own scale", [](GameObject&, GameObject&, CircleCollider& c,
                         BoxCollider&) { c.transform().SetLocalScale(Vector3(1.5f)); }},
        {"radius", [](GameObject&, GameObject&, CircleCollider& c, BoxCollider&) { c.SetRadius(1.25f); }},
        {"offset", [](GameObject&, GameObject&, CircleCollider& c,
                      BoxCollider& b) { c.SetCenter(Vector3(0.f)), b.SetCenter(Vector3(0.5f, 0.f, 0.f)); }},
        {"size", [](GameObject&, GameObject&, CircleCollider&,
                    BoxCollider& b) { b.SetSize(Vector3(3.f, 1.f, 0.25f)); }},
        {"moved to another parent", [](GameObject&, GameObject& o, CircleCollider& c,
                                       BoxCollider&) { c.transform().SetParent(&o.transform(), false); }},
        {"turned and moved back",
         [](GameObject& h, GameObject&, CircleCollider&, BoxCollider&) {
             // Rounding may leave the rotation slightly off its starting value, so the pose must
             // match the transform as it ends up, not as it was.
             h.transform().Rotate(Vec::up, 10.f);
             h.transform().Rotate(Vec::up, -10.f);
         }},
    };
    // Gives each collider a pose from an earlier step, so that the first pass tests updating it.
    Step();
    for (const bool switchedOn : {false, true})
        for (const auto& c : cases) {
            if (switchedOn)
                for (Collider* collider : all) {
                    // Done before the change, so a pose taken on enabling is already out of date
                    // when the step comes.
                    collider->SetEnabled(false);
                    collider->SetEnabled(true);
                }
            c.change(holder, other, circle, box);
            Step();
            for (Collider* collider : all) {
                ASSERT_NE(world().PoseOf(*collider), nullptr);
                // Nothing moves between the step and this line, so the fresh computation sees the
                // same transforms the step saw.
                EXPECT_TRUE(SameBits(*world().PoseOf(*collider), collider->ComputePose()))
                    << collider->gameObject().name() << " after " << c.what
                    << (switchedOn ? ", switched on since the last step" : "");
            }
        }
}

} // namespace
