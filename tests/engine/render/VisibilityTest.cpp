// The visibility pass reports a renderer entering and leaving the camera's view once each.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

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

} // namespace
