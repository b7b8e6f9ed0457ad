// Feedback services and the camera: the rate-limited impact sound, the sound and music
// switches, particle pools that recycle, the camera's dead zone and field-of-view easing, and
// a tank's visibility flag fed by any of its renderers.
#include "game/arena/ToggleVisible.h"
#include "game/arena/VisibilityManager.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/TankWiring.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/KeepWorldScale.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

using namespace engine;
using namespace polytank;

// The tests build small scenes without a window, move time by setting the clock or by ticking, and
// read the outcome from the components. Each scene struct does the setup for its group: AudioScene
// saves the two switches and builds the manager, ParticleScene fills two pools by hand, and
// CameraScene places a camera and a tank to follow. The order of setup matters, since settings and
// component fields have to be in place before the build ends. StoreScope covers the state that
// outlives a scene, detaching the store and putting the listener's volume back, so a muted test
// does not silence the next one.
struct StoreScope {
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    StoreScope() { PlayerPrefs::Use(store.get()); }
    ~StoreScope() {
        PlayerPrefs::Use(nullptr);
        AudioListener::SetVolume(1.f);
    }
};

// The members' order matters: prefs comes before scene, so the store is attached before anything
// in the scene can read it and is detached only after the scene is gone.
struct AudioScene {
    StoreScope prefs;
    Scene scene{"audio", 1};
    Audio_Manager* audio = nullptr;

    AudioScene(bool sound, bool music) {
        // The switches are saved before the build because the manager applies them as it starts;
        // the tests read the volumes right after construction, without a tick.
        Prefs_Settings::SaveSoundSetUp(sound);
        Prefs_Settings::SaveMusicSetUp(music);
        // Between BeginBuild and EndBuild the manager can be given its volume and sources before
        // it starts up.
        scene.BeginBuild();
        GameObject& o = scene.CreateGameObject("Audio_Manager");
        audio = &o.AddComponent<Audio_Manager>();
        audio->backgroundMusicVolume = 0.4f;
        audio->Impact_Audio = &o.AddComponent<AudioSource>();
        audio->Upgrade_Audio = &o.AddComponent<AudioSource>();
        audio->BackGroundMusic_Audio = &o.AddComponent<AudioSource>();
        audio->BackGroundMusic_Audio->loop = true;
        audio->BackGroundMusic_Audio->clip = &AudioClipLibrary::Create("test-music");
        scene.EndBuild();
    }
    // Sets the clock without ticking, so a test chooses exact times and nothing else in the scene
    // advances.
    void At(double seconds) { scene.clock().time = seconds; }
};

TEST(Audio_Manager, TheImpactSoundPlaysAtMostEveryHalfSecond) {
    AudioScene s(true, true);
    AudioSource& impact = *s.audio->Impact_Audio;
    s.At(10.0);
    s.audio->Impact();
    s.At(10.3);
    s.audio->Impact();
    EXPECT_EQ(impact.playCount(), 1) << "0.3 s after the last one";
    // 10.0 and 10.5 are exact in binary, so the gap is exactly 0.5 and the check shows that the
    // limit itself is allowed.
    s.At(10.5);
    s.audio->Impact();
    EXPECT_EQ(impact.playCount(), 2) << "0.5 s after the last one";
    // 0.4 s after the sound at 10.5, though 0.6 s after the refused call at 10.3.
    s.At(10.9);
    s.audio->Impact();
    EXPECT_EQ(impact.playCount(), 2) << "the limit counts from the last sound, not the last ram";
}

TEST(Audio_Manager, SoundAndMusicAreSwitchedApart) {
    {
        // Each scene has its own block so that it is destroyed before the next is built; otherwise
        // the first one's cleanup would detach the second one's store.
        AudioScene s(false, true);
        EXPECT_EQ(AudioListener::volume(), 0.f);
        EXPECT_FLOAT_EQ(s.audio->BackGroundMusic_Audio->EffectiveVolume(), 0.4f)
            << "music ignores the muted effects";
        EXPECT_TRUE(s.audio->BackGroundMusic_Audio->isPlaying());
        EXPECT_EQ(s.audio->Upgrade_Audio->EffectiveVolume(), 0.f);
    }
    {
        AudioScene s(true, false);
        EXPECT_EQ(AudioListener::volume(), 1.f);
        // Switching music off shows as a volume of 0 on its own source, while the listener stays
        // at 1 and the effects keep their full volume.
        EXPECT_EQ(s.audio->BackGroundMusic_Audio->EffectiveVolume(), 0.f);
        EXPECT_EQ(s.audio->Upgrade_Audio->EffectiveVolume(), 1.f);
    }
}

struct ParticleScene {
    Scene scene{"particles", 3};
    Particles_Manager* particles = nullptr;

    ParticleScene() {
        scene.BeginBuild();
        GameObject& o = scene.CreateGameObject("Particles_Manager");
        particles = &o.AddComponent<Particles_Manager>();
        for (int i = 0; i < 3; ++i) {
            particles->ShapeParticles.push_back(Effect("Shape", i, o));
            particles->DiamondParticles.push_back(Effect("Diamond", i, o));
        }
        scene.EndBuild();
    }
    // Makes a child of the manager with its own particle system; System() dereferences that
    // component without a check, so pool entries have to come from here.
    GameObject* Effect(const char* kind, int i, GameObject& parent) {
        GameObject& fx = scene.CreateGameObject(std::string(kind) + std::to_string(i), &parent.transform());
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.main.startLifetime = 5.f; // long enough to stay busy through the test
        ps.main.duration = 5.f;
        return &fx;
    }
    static ParticleSystem& System(GameObject* fx) { return *fx->GetComponent<ParticleSystem>(); }
};

// No tick runs in this test, so the three bursts cannot end by themselves. The fourth call finds
// nothing free, switches all three effects off and starts again at index 0.
TEST(Particles_Manager, AFullPoolStopsEveryEffectAndReplaysTheFirst) {
    ParticleScene s;
    for (int i = 0; i < 3; ++i)
        s.particles->PlayShapeParticle({float(i), 0.f, 0.f}, Color32(255, 0, 0));
    for (GameObject* fx : s.particles->ShapeParticles)
        ASSERT_TRUE(ParticleScene::System(fx).IsAlive()) << "three bursts fill a pool of three";

    s.particles->PlayShapeParticle({7.f, 0.f, 9.f}, Color32(0, 0, 255));
    GameObject* first = s.particles->ShapeParticles[0];
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), Vector3(7.f, 0.f, 9.f));
    // The 0 to 255 colour is scaled to 0 to 1, so blue 255 reads as 1.
    EXPECT_EQ(ParticleScene::System(first).main.startColor, Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_FALSE(s.particles->ShapeParticles[1]->activeSelf());
    EXPECT_FALSE(s.particles->ShapeParticles[2]->activeSelf());
}

TEST(Particles_Manager, AGemSparkleTakesTheFirstFreeEffect) {
    ParticleScene s;
    s.particles->PlayDiamondParticle({1.f, 0.f, 0.f});
    s.particles->PlayDiamondParticle({2.f, 0.f, 0.f});
    s.particles->PlayDiamondParticle({3.f, 0.f, 0.f});
    EXPECT_EQ(s.particles->DiamondParticles[2]->transform().position(), Vector3(3.f, 0.f, 0.f));
    // Stopping the middle effect makes it the one free entry. The fourth sparkle has to land
    // there, and not at index 0, where a full pool would start over.
    ParticleScene::System(s.particles->DiamondParticles[1]).Stop(true);
    s.particles->PlayDiamondParticle({4.f, 0.f, 0.f});
    EXPECT_EQ(s.particles->DiamondParticles[1]->transform().position(), Vector3(4.f, 0.f, 0.f));
    EXPECT_TRUE(s.particles->DiamondParticles[0]->activeSelf())
        << "a free effect was there: nothing recycled";
}

// Recycling takes the first entry of a pool, so an empty pool has to be caught before that step.
// Reaching the end without a crash is the whole check.
TEST(Particles_Manager, AnEmptyPoolPlaysNothing) {
    Scene scene{"no-particles", 1};
    auto& particles = scene.CreateGameObject("Particles_Manager").AddComponent<Particles_Manager>();
    particles.PlayLoseParticle({0.f, 0.f, 0.f});
    particles.PlayDiamondParticle({0.f, 0.f, 0.f});
    SUCCEED();
}

// The scene is declared first because cam and tank are references initialised from it.
struct CameraScene {
    Scene scene{"camera", 1};
    GameObject& cam = scene.CreateGameObject("Main Camera");
    GameObject& tank = scene.CreateGameObject("Tank");
    Camera* camera = nullptr;
    SmoothCameraFollow* follow = nullptr;

    CameraScene() {
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.f, 30.f, -20.f});
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 60.f;
        follow = &cam.AddComponent<SmoothCameraFollow>();
        // The dead zone is 0.5 units and the easing rate 5 per second; the distances expected in
        // the follow tests come from these two numbers.
        follow->offset = 0.5f;
        follow->smoothLerp = 5.f;
        tank.transform().SetPosition({0.f, 1.f, 0.f});
    }
    void Frame(float dt = 1.f / 60.f) { scene.Tick(dt); }
};

TEST(CameraFollow, KeepsItsHeightAndSitsTwentyUnitsBehind) {
    CameraScene s;
    s.follow->SetPlayer(&s.tank.transform());
    // Camera minus tank at the moment of SetPlayer: 30 - 1 = 29 up and -20 - 0 = -20 in depth.
    EXPECT_EQ(s.follow->StartDistance, Vector3(0.f, 29.f, -20.f));
}

TEST(CameraFollow, RestsInsideTheDeadZoneAndEasesBeyondIt) {
    CameraScene s;
    s.follow->SetPlayer(&s.tank.transform());
    s.tank.transform().SetPosition({0.4f, 1.f, 0.f});
    s.Frame();
    EXPECT_EQ(s.cam.transform().position(), Vector3(0.f, 30.f, -20.f))
        << "0.4 from its goal: inside the dead zone";

    s.tank.transform().SetPosition({10.f, 1.f, 0.f});
    s.Frame(0.1f);
    // Half the way (5 per second x 0.1 s) in one frame, then on towards the goal.
    EXPECT_NEAR(s.cam.transform().position().x, 5.f, 1e-4f);
    // The remaining gap halves each frame, 5, 2.5, 1.25, 0.625, 0.3125, and then lies within the
    // dead zone. The camera therefore stops short of 10, which is why the tolerance equals the
    // dead zone.
    for (int i = 0; i < 60; ++i)
        s.Frame(0.1f);
    EXPECT_NEAR(s.cam.transform().position().x, 10.f, 0.5f);
    EXPECT_FLOAT_EQ(s.cam.transform().position().y, 30.f);
}

TEST(CameraFollow, FieldOfViewEasesOverAThirdOfASecondAndRestartsFromWhereItIs) {
    CameraScene s;
    const float dt = 0.05f;
    s.follow->IncreaseFieldOfView(72.f);
    s.Frame(dt);
    s.Frame(dt); // 0.1 s into the first change
    // The value lies partway between 60 and 72 and serves as the floor for the second change.
    const float reached = s.camera->fieldOfView;
    EXPECT_GT(reached, 60.f);
    EXPECT_LT(reached, 72.f);

    s.follow->IncreaseFieldOfView(80.f);
    int frames = 0;
    // The routine is looked up by its name as text, so renaming it would end this loop at once
    // with frames at 0. The cap of 100 keeps a routine that does not finish from hanging the test.
    while (s.follow->RunningRoutinesNamed("IncreaseFieldOfView_CR") > 0 && frames < 100) {
        EXPECT_GE(s.camera->fieldOfView, reached - 1e-3f)
            << "starts from the view reached, not the old start";
        s.Frame(dt);
        ++frames;
    }
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 80.f);
    // 0.3 s at 0.05 s a frame is 6 frames; one frame either way is accepted.
    EXPECT_NEAR(frames * dt, 0.3f, dt + 1e-4f) << "the second change still takes 0.3 s";
    s.follow->ResetFieldOfView();
    // No frame runs between the reset and this check, so the reset acts at once instead of easing.
    EXPECT_FLOAT_EQ(s.camera->fieldOfView, 60.f);
}

/// Ground area (y = 0) inside the camera's view: the quadrilateral under the screen's corners.
float GroundInView(const Camera& camera, int w, int h) {
    // The corners go round the screen in order, because the area formula needs an outline that
    // does not cross itself.
    const Vector2 corners[] = {{0.f, 0.f},
                               {static_cast<float>(w), 0.f},
                               {static_cast<float>(w), static_cast<float>(h)},
                               {0.f, static_cast<float>(h)}};
    Vector3 p[4];
    // A corner without a point on the ground leaves no closed shape, and -1 tells the caller so.
    for (int i = 0; i < 4; ++i)
        if (!camera.ScreenToPlane(corners[i], 0.f, p[i])) return -1.f;
    // Each edge adds x1 * z2 - x2 * z1, which sums to twice the area. A 2 by 3 rectangle gives 0 +
    // 6 + 6 + 0 = 12, so 6. The sign depends on the direction round the outline, hence the
    // absolute value.
    float twice = 0.f; // shoelace formula on x-z
    for (int i = 0; i < 4; ++i)
        twice += p[i].x * p[(i + 1) % 4].z - p[(i + 1) % 4].x * p[i].z;
    return std::fabs(twice) * 0.5f;
}

TEST(CameraFollow, UprightWideAndOrdinaryScreensSeeAboutTheSameGround) {
    CameraScene s;
    // The match's camera: 23 up, 20 behind, looking down at the tank.
    s.cam.transform().SetPosition({0.f, 23.f, -20.f});
    // The tank's centre is 1 up, so the camera looks down 22 over a distance of 20, and atan(22 /
    // 20) is about 47.7 degrees.
    s.cam.transform().SetRotation(Quat::Euler(47.7f, 0.f, 0.f));
    // Despite its name the call also narrows the view, here from 60 to 44. The 30 frames that
    // follow last 0.5 s, longer than the 0.3 s change.
    s.follow->IncreaseFieldOfView(44.f);
    for (int i = 0; i < 30; ++i)
        s.Frame();
    const float landscape = GroundInView(*s.camera, 1280, 720);
    ASSERT_GT(landscape, 0.f);
    EXPECT_NEAR(s.camera->fieldOfView, 44.f, 1e-3f) << "16:9 shows the class's own view";
    for (const auto& [w, h] : {std::pair{720, 1280}, std::pair{1560, 720}, std::pair{1080, 2400}}) {
        // The size is set before the frame because the follow adapts the field of view while
        // ticking; measuring without that frame would use the view of the previous screen.
        s.scene.render().SetViewport(w, h);
        s.Frame();
        const float area = GroundInView(*s.camera, w, h);
        EXPECT_NEAR(area / landscape, 1.f, 0.15f) << w << "x" << h;
    }
    // Without the adjustment an upright phone would see far less.
    s.camera->fieldOfView = 44.f;
    // The viewport is still 1080 by 2400 from the last pass, and no frame runs after the direct
    // write, so the follow has no chance to adjust the 44 again.
    EXPECT_LT(GroundInView(*s.camera, 1080, 2400) / landscape, 0.7f);
}

// SetPlayer takes the camera's present position as its goal, so with the tank still, any movement
// comes from the shake. Ten frames fall inside its 0.5 s, and forty more bring the total to about
// 0.83 s, well past its end.
TEST(CameraFollow, AShakeDiesAwayAndLeavesTheFollowWhereItWas) {
    CameraScene s;
    s.follow->SetPlayer(&s.tank.transform());
    s.Frame();
    const Vector3 rest = s.cam.transform().position();
    s.follow->Shake(1.f, 0.5f);
    float moved = 0.f;
    for (int i = 0; i < 10; ++i) {
        s.Frame();
        moved = std::max(moved, Vec::Distance(s.cam.transform().position(), rest));
        EXPECT_LE(Vec::Distance(s.cam.transform().position(), rest), 1.5f);
    }
    EXPECT_GT(moved, 0.05f);
    for (int i = 0; i < 40; ++i)
        s.Frame();
    // Exact equality holds only if the shake is laid over the followed position and taken off
    // again; an offset that built up in that position would leave a remainder.
    EXPECT_EQ(s.cam.transform().position(), rest) << "nothing left of the shake once it ends";
}

TEST(TankVisibility, AnyRendererOfTheTankSetsItsFlag) {
    Scene scene{"visibility", 1};
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0.f, 30.f, -20.f});
    cam.transform().LookAt({0.f, 0.f, 0.f});

    GameObject& tank = scene.CreateGameObject("Tank");
    auto& hub = tank.AddComponent<AllReferencesManager>();
    auto& visibility = tank.AddComponent<VisibilityManager>();
    // Wired once the visibility component is on the tank, in the same order as MakeTank adds a
    // controller before wiring.
    WireTankHub(hub);
    // A renderer three levels down forwards its events to the tank.
    GameObject& a = scene.CreateGameObject("A", &tank.transform());
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    GameObject& part = scene.CreateGameObject("Part", &b.transform());
    part.AddComponent<MeshRenderer>();
    part.AddComponent<ToggleVisible>();
    // Starts far to the side of a camera aimed at the origin, so the first tick checks the flag
    // before the part has been in view.
    part.transform().SetPosition({500.f, 0.f, 0.f});

    scene.Tick(1.f / 60.f);
    EXPECT_FALSE(visibility.isVisible) << "never seen yet";
    // The part is moved while the tank stays put, so the flag follows what the renderer sees and
    // not where the tank stands.
    part.transform().SetPosition({0.f, 0.f, 0.f});
    scene.Tick(1.f / 60.f);
    EXPECT_TRUE(visibility.isVisible);
    part.transform().SetPosition({500.f, 0.f, 0.f});
    scene.Tick(1.f / 60.f);
    EXPECT_FALSE(visibility.isVisible);
}

TEST(KeepWorldScale, ALabelOverAGrowingTankKeepsItsSize) {
    Scene scene{"labels", 1};
    GameObject& tank = scene.CreateGameObject("Tank");
    GameObject& label = scene.CreateGameObject("Label", &tank.transform());
    label.AddComponent<KeepWorldScale>().worldScale = 0.9f;
    // The label's local scale has to be 0.9 divided by the tank's: 1.8, 1.2, 0.9 and 1.8 again.
    // The list returns to 0.5 at the end so that 1.8 is the last value set.
    for (float tankScale : {0.5f, 0.75f, 1.f, 0.5f}) {
        tank.transform().SetLocalScale(Vector3(tankScale));
        scene.Tick(1.f / 60.f);
        EXPECT_NEAR(label.transform().lossyScale().x, 0.9f, 1e-5f) << "tank scale " << tankScale;
    }
    // A tank scaled to nothing (never in play) leaves the label alone instead of dividing by 0.
    tank.transform().SetLocalScale(Vector3(0.f));
    scene.Tick(1.f / 60.f);
    // 1.8 is what the last pass at tank scale 0.5 left behind, which shows that the zero scale
    // changed nothing.
    EXPECT_NEAR(label.transform().localScale().x, 1.8f, 1e-5f);
}

} // namespace
