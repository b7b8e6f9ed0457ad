// Templates are copied deeply: every copy has its own objects and components, and references
// inside the template point at the copy's own parts.
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A plain component with a value to copy and a count of its awakenings, which stays at zero for as
// long as the part has never been live.
class Part : public Component {
    POLY_COMPONENT(Part)
public:
    int value = 0;
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

class Hub : public Component {
    POLY_COMPONENT(Hub)
public:
    Part* part = nullptr;          // inside the template
    Transform* barrel = nullptr;   // inside the template
    GameObject* outside = nullptr; // a scene object the template does not contain
    // Recorded in Awake, and stays false if the part was still asleep or there was no part.
    bool partAwakeBeforeMe = false;
    int ExecutionOrder() const override { return -100; }
    // Offers every pointer to the map. One whose target was copied along with the template is
    // redirected to the copy, and one to an outside object keeps its value, so a new reference
    // field in this class must be added here too.
    void RemapReferences(const CloneMap& map) override {
        map.Remap(part);
        map.Remap(barrel);
        map.Remap(outside);
    }

protected:
    void Awake() override { partAwakeBeforeMe = part && part->awakes > 0; }
};

// Builds the template Tank/Turret/Tip with the hub on the root and the part on the turret. The
// scene is declared first because the world and template references are initialised from it.
struct Templates : ::testing::Test {
    Scene scene{"templates", 3};
    GameObject& world = scene.CreateGameObject("World");
    GameObject& proto = scene.CreateTemplate("Tank");
    Hub* hub = nullptr;

    void SetUp() override {
        GameObject& turret = scene.CreateGameObject("Turret", &proto.transform());
        GameObject& tip = scene.CreateGameObject("Tip", &turret.transform());
        tip.transform().SetLocalPosition({0, 0, 2});
        auto& part = turret.AddComponent<Part>();
        part.value = 5;
        hub = &proto.AddComponent<Hub>();
        // These point into the template itself, so a copy that skipped the remapping would still
        // show the template's part and barrel.
        hub->part = &part;
        hub->barrel = &tip.transform();
        hub->outside = &world;
    }
};

TEST_F(Templates, CopiesPointAtTheirOwnParts) {
    GameObject& a = scene.Instantiate(proto, {10, 0, 0}, Quat::Identity());
    GameObject& b = scene.Instantiate(proto, {-10, 0, 0}, Quat::Identity());
    auto* ha = a.GetComponent<Hub>();
    auto* hb = b.GetComponent<Hub>();
    ASSERT_TRUE(ha && hb);
    EXPECT_NE(ha->part, hb->part);
    EXPECT_EQ(ha->part, a.transform().Find("Turret")->gameObject().GetComponent<Part>());
    EXPECT_EQ(ha->barrel, a.transform().Find("Turret/Tip"));
    EXPECT_EQ(ha->outside, &world); // outside references are kept
    // The tip is offset only along z, so its world x is that of the copy's root.
    EXPECT_FLOAT_EQ(ha->barrel->position().x, 10.f);
    // Changing one copy's value shows whether the other copy or the template shares the same part.
    ha->part->value = 9;
    EXPECT_EQ(hb->part->value, 5);
    EXPECT_EQ(hub->part->value, 5); // the template is untouched
}

TEST_F(Templates, TemplatesNeverLiveAndCopiesAwakeHubFirst) {
    EXPECT_EQ(hub->part->awakes, 0);
    EXPECT_EQ(scene.FindWithTag("Untagged") != &proto, true);
    GameObject& a = scene.Instantiate(proto);
    auto* h = a.GetComponent<Hub>();
    EXPECT_FALSE(h->partAwakeBeforeMe); // the hub's lower execution order runs it first
    // The part did awake, only later than the hub, so the false flag above comes from the order
    // and not from a part that never woke.
    EXPECT_EQ(h->part->awakes, 1);
}

TEST_F(Templates, InactiveTemplateChildrenAwakeOnFirstActivation) {
    // Switched off in the template, so the copy takes the inactive state over with the rest.
    proto.transform().Find("Turret")->gameObject().SetActive(false);
    GameObject& a = scene.Instantiate(proto);
    GameObject& turret = a.transform().Find("Turret")->gameObject();
    EXPECT_FALSE(turret.activeInHierarchy());
    EXPECT_EQ(turret.GetComponent<Part>()->awakes, 0);
    turret.SetActive(true);
    EXPECT_EQ(turret.GetComponent<Part>()->awakes, 1);
}

TEST_F(Templates, FindByTagAndPathSeeOnlyLiveObjects) {
    proto.SetTag("Tank");
    // The tag is set on the template alone so far, so finding nothing shows that tag searches pass
    // templates by.
    EXPECT_EQ(scene.FindWithTag("Tank"), nullptr);
    GameObject& a = scene.Instantiate(proto);
    EXPECT_EQ(scene.FindWithTag("Tank"), &a);
    EXPECT_EQ(scene.Find("Tank/Turret/Tip"), &a.transform().Find("Turret/Tip")->gameObject());
    a.SetActive(false);
    EXPECT_EQ(scene.FindWithTag("Tank"), nullptr);
    EXPECT_NE(a.transform().Find("Turret"), nullptr); // child paths include inactive objects
}

TEST_F(Templates, DestroyRemovesTheSubtreeAtTheEndOfTheFrame) {
    GameObject& a = scene.Instantiate(proto);
    std::size_t before = scene.objectCount();
    scene.Destroy(a);
    // Destroy only marks the object, and the count holds until the frame ends, so pointers into
    // the copy are still usable here.
    EXPECT_EQ(scene.objectCount(), before);
    scene.Tick(0.016f);
    // The copy is three objects, Tank, Turret and Tip, and all of them go with the root.
    EXPECT_EQ(scene.objectCount(), before - 3);
}

} // namespace
