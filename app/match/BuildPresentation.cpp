// The main camera with its follow component, and the audio and particle services.
#include "app/match/MatchBuilders.h"

#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace app {

using namespace engine;

// Sets up what the player sees and hears: a tagged main camera with its follow component, then the
// audio and particle services on tagged objects of their own. The follow component is handed the
// camera and transform of the object it sits on.
void BuildPresentation(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 60.f;
    // At a 60 degree tilt from 34 up, the view's centre meets the floor 34 / tan 60, about 19.6,
    // ahead, so z = -20 puts the origin near mid-screen.
    cam.transform().SetPosition({0.f, 34.f, -20.f});
    cam.transform().SetRotation(Quat::Euler(60.f, 0.f, 0.f));
    auto& follow = cam.AddComponent<polytank::SmoothCameraFollow>();
    follow.mainCamera = &camera;
    follow.thisTransform = &cam.transform();

    GameObject& audio = scene.CreateGameObject("Audio_Manager");
    audio.SetTag("Audio_Manager");
    audio.AddComponent<polytank::Audio_Manager>();

    GameObject& particles = scene.CreateGameObject("Particles_Manager");
    particles.SetTag("Particles_Manager");
    particles.AddComponent<polytank::Particles_Manager>();
}

} // namespace app
