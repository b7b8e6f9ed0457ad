// The main camera with its follow component; the audio service with one source per sound of
// the synthesised bank; the particle service with its three pools of pre-placed effects.
#include "app/art/SoundBank.h"
#include "app/scenes/MatchBuilders.h"

#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace app {

using namespace engine;

namespace {

AudioSource* Source(GameObject& owner, std::string_view clip, float volume, bool loop = false) {
    auto& source = owner.AddComponent<AudioSource>();
    source.clip = AudioClipLibrary::Find(clip);
    source.volume = volume;
    source.loop = loop;
    return &source;
}

struct EffectLook {
    const char* name;
    int count;      // effects in the pool: enough for a burst of events at once
    int burst;      // particles per play
    float lifetime; // seconds
    float speed;    // units per second
    float size;     // world units
    float radius;   // emission sphere
    float gravity;
    Color color;
};

// A tank explodes in a dense warm burst over a white flash; a shape breaks into a spray of its
// own colour (set at each play); a gem leaves a quick cyan twinkle; a shot that reaches a wall
// ends in a few sparks of its colour.
constexpr EffectLook kLose{"LoseParticle", 4, 110, 1.1f, 8.f, 0.8f, 1.2f, 0.f, {1.f, 0.55f, 0.22f, 1.f}};
constexpr EffectLook kImpact{"ImpactParticle", 12, 7, 0.28f, 5.f, 0.3f, 0.15f, 0.f, {1.f, 1.f, 1.f, 1.f}};
constexpr EffectLook kShape{"ShapeParticle", 8, 22, 0.6f, 7.f, 0.45f, 0.4f, 0.f, {1.f, 1.f, 1.f, 1.f}};
constexpr EffectLook kDiamond{"DiamondParticle",       6, 16, 0.55f, 4.5f, 0.3f, 0.3f, -1.5f,
                              {0.45f, 0.95f, 1.f, 1.f}};

std::vector<GameObject*> Pool(Scene& scene, Transform& parent, const EffectLook& look) {
    std::vector<GameObject*> effects;
    for (int i = 0; i < look.count; ++i) {
        GameObject& fx = scene.CreateGameObject(std::string(look.name) + "_" + std::to_string(i), &parent);
        auto& ps = fx.AddComponent<ParticleSystem>();
        ps.main.duration = 0.1f;
        ps.main.startLifetime = look.lifetime;
        ps.main.startLifetimeRandom = look.lifetime * 0.35f;
        ps.main.startSpeed = look.speed;
        ps.main.startSpeedRandom = look.speed * 0.45f;
        ps.main.startSize = look.size;
        ps.main.endSizeFactor = 0.15f;
        ps.main.startColor = look.color;
        ps.main.gravity = look.gravity;
        ps.main.drag = 2.2f;
        ps.burstCount = look.burst;
        ps.shapeRadius = look.radius;
        ps.maxParticles = look.burst + 8;
        effects.push_back(&fx);
        if (&look != &kLose) continue;
        // The flash: a few large, fast-fading glows at the heart of the blast, in the air as
        // well as on the ground, with the sparks spread over a wider sphere.
        ps.flatOnGround = false;
        GameObject& flashObject = scene.CreateGameObject("Flash", &fx.transform());
        auto& flash = flashObject.AddComponent<ParticleSystem>();
        flash.main.duration = 0.05f;
        flash.main.startLifetime = 0.22f;
        flash.main.startLifetimeRandom = 0.05f;
        flash.main.startSpeed = 1.5f;
        flash.main.startSpeedRandom = 1.f;
        flash.main.startSize = 5.5f;
        flash.main.endSizeFactor = 1.6f;
        flash.main.startColor = Color(1.f, 0.96f, 0.85f, 0.9f);
        flash.burstCount = 4;
        flash.shapeRadius = 0.3f;
        flash.maxParticles = 6;
    }
    return effects;
}

} // namespace

void BuildPresentation(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    SoundBank::Load();

    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 44.f; // the first class's view; each class eases it from there
    camera.farClipPlane = 400.f;
    // Follows 20 units behind at this height: steep enough to read the arena as a map, close
    // enough that a new tank is not lost among the shapes. The pitch looks at the tank.
    constexpr float kHeight = 23.f;
    cam.transform().SetPosition({0.f, kHeight, -20.f});
    cam.transform().SetRotation(Quat::Euler(std::atan2(kHeight - 1.f, 20.f) * Mathf::Rad2Deg, 0.f, 0.f));
    auto& follow = cam.AddComponent<polytank::SmoothCameraFollow>();
    follow.mainCamera = &camera;
    follow.thisTransform = &cam.transform();
    follow.offset = 0.25f;   // the camera rests when the tank barely moves
    follow.smoothLerp = 4.f; // catches up in about a quarter of a second

    GameObject& audioObject = scene.CreateGameObject("Audio_Manager");
    audioObject.SetTag("Audio_Manager");
    auto& audio = audioObject.AddComponent<polytank::Audio_Manager>();
    audio.MenuClick_Audio = Source(audioObject, SoundBank::kMenuClick, 0.7f);
    audio.PlayerSelect_Audio = Source(audioObject, SoundBank::kPickup, 0.6f);
    audio.Upgrade_Audio = Source(audioObject, SoundBank::kUpgrade, 0.6f);
    audio.Impact_Audio = Source(audioObject, SoundBank::kImpact, 0.7f);
    audio.Lose_Audio = Source(audioObject, SoundBank::kLose, 0.85f);
    audio.Shape_Audio = Source(audioObject, SoundBank::kShape, 0.55f);
    audio.backgroundMusicVolume = 0.32f;
    audio.BackGroundMusic_Audio = Source(audioObject, SoundBank::kMusic, audio.backgroundMusicVolume, true);

    GameObject& particlesObject = scene.CreateGameObject("Particles_Manager");
    particlesObject.SetTag("Particles_Manager");
    auto& particles = particlesObject.AddComponent<polytank::Particles_Manager>();
    particles.LoseParticles = Pool(scene, particlesObject.transform(), kLose);
    particles.ShapeParticles = Pool(scene, particlesObject.transform(), kShape);
    particles.DiamondParticles = Pool(scene, particlesObject.transform(), kDiamond);
    particles.ImpactParticles = Pool(scene, particlesObject.transform(), kImpact);
}

} // namespace app
