// The player's tank: a copy of the shared tank with the player's controller, spawn protection,
// the device controls, shot sounds and hit flash; the two on-screen sticks on their own canvas
// under the HUD; the stand-in restart while there are no menus; and the autoplayer when asked.
// The tank stays switched off until the match starts.
#include "app/Options.h"
#include "app/art/SoundBank.h"
#include "app/autoplay/Autoplayer.h"
#include "app/scenes/MatchBuilders.h"
#include "game/match/TankWiring.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/CustomJoystick.h"
#include "game/tank/DeviceControls.h"
#include "game/tank/Joystick.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/Protection_Manager.h"
#include "game/tank/TouchSticksVisibility.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/Ui_Manager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace app {

using namespace engine;

namespace {

constexpr float kRingSize = 230.f;  // canvas units
constexpr float kHandleSize = 96.f; // canvas units
constexpr float kRingInset = 190.f; // ring centre from the screen's lower corners
const Color kRingColor(1.f, 1.f, 1.f, 0.20f);
const Color kHandleColor(1.f, 1.f, 1.f, 0.42f);

/// A soft white ring, tinted by the images that show it.
Sprite& RingSprite() {
    constexpr int n = 128;
    Sprite& s = SpriteLibrary::Create("sticks/ring", n, n);
    s.pixels.assign(static_cast<std::size_t>(n * n), 0u);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float dx = (x - (n - 1) * 0.5f) / ((n - 1) * 0.5f);
            const float dy = (y - (n - 1) * 0.5f) / ((n - 1) * 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            // A bright rim with a faint fill inside, both with soft edges.
            const float rim = std::clamp(1.f - std::fabs(r - 0.93f) * 22.f, 0.f, 1.f);
            const float fill = r < 0.93f ? 0.35f : 0.f;
            const float a = std::max(rim, fill) * std::clamp((1.f - r) * 40.f, 0.f, 1.f);
            s.pixels[static_cast<std::size_t>(y * n + x)] =
                0x00FFFFFFu | (static_cast<std::uint32_t>(a * 255.f) << 24);
        }
    ++s.version;
    return s;
}

polytank::CustomJoystick& BuildStick(Scene& scene, Transform& canvas, const char* name, Vector2 anchor,
                                     Vector2 at) {
    GameObject& ring = scene.CreateUIObject(name, &canvas);
    AsRect(&ring.transform())->Place(anchor, {0.5f, 0.5f}, {kRingSize, kRingSize}, at);
    auto& ringImage = ring.AddComponent<Image>();
    ringImage.sprite = &RingSprite();
    ringImage.color = kRingColor;
    ringImage.raycastTarget = false; // touches belong to the touch area beneath
    GameObject& handle = scene.CreateUIObject(std::string(name) + "Handle", &ring.transform());
    AsRect(&handle.transform())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {kHandleSize, kHandleSize}, {0.f, 0.f});
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.color = kHandleColor;
    handleImage.cornerRadius = kHandleSize * 0.5f;
    handleImage.raycastTarget = false;

    auto& stick = ring.AddComponent<polytank::CustomJoystick>();
    stick.hasScaler = true; // the canvas scales with the window
    stick.canvas_trans = AsRect(&canvas);
    stick.joystick_trans = AsRect(&ring.transform());
    stick.handlerTrans = AsRect(&handle.transform());
    return stick;
}

/// The full-screen touch area with the movement stick on the left and the shooting stick on
/// the right, on a canvas below the HUD's so buttons take their presses first.
polytank::Joystick& BuildSticks(Scene& scene) {
    GameObject& canvasObject = scene.CreateUIObject("Sticks");
    auto& canvas = canvasObject.AddComponent<Canvas>();
    canvas.referenceResolution = {1280.f, 720.f};
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortingOrder = -10;
    GameObject& area = scene.CreateUIObject("TouchArea", &canvasObject.transform());
    AsRect(&area.transform())->Stretch();
    area.AddComponent<Image>().color = Color::clear();
    auto& joystick = area.AddComponent<polytank::Joystick>();
    joystick.joystickMovement =
        &BuildStick(scene, canvasObject.transform(), "MovementStick", {0.f, 0.f}, {kRingInset, kRingInset});
    joystick.joystickShoot =
        &BuildStick(scene, canvasObject.transform(), "ShootingStick", {1.f, 0.f}, {-kRingInset, kRingInset});
    return joystick;
}

/// A shimmering shield of sparks while the spawn protection lasts, and its label.
void BuildProtection(Scene& scene, GameObject& player, polytank::Protection_Manager& protection) {
    GameObject& shield = scene.CreateGameObject("ProtectionShield", &player.transform());
    shield.transform().SetLocalPosition({0.f, 0.2f, 0.f});
    auto& sparks = shield.AddComponent<ParticleSystem>();
    sparks.main.loop = true;
    sparks.main.duration = 1.f;
    sparks.main.startLifetime = 0.7f;
    sparks.main.startLifetimeRandom = 0.2f;
    sparks.main.startSpeed = 1.6f;
    sparks.main.startSpeedRandom = 0.6f;
    sparks.main.startSize = 0.32f;
    sparks.main.endSizeFactor = 0.2f;
    sparks.main.startColor = Color(0.55f, 0.90f, 1.f, 0.85f);
    sparks.main.drag = 0.5f;
    sparks.burstCount = 10;
    sparks.rateOverTime = 26.f;
    sparks.shapeRadius = 1.1f;
    sparks.maxParticles = 48;

    GameObject& label = scene.CreateGameObject("ProtectionLabel", &player.transform());
    label.transform().SetLocalPosition({0.f, 2.f, 1.9f});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "Protected";
    text.characterSize = 0.9f;
    text.screenSize = 17.f;
    text.color = Color::white();
    label.SetActive(false);

    protection.neverDieParticle = &sparks;
    protection.neverDieText = &text;
}

/// The player's own mark: a bright ring on the floor round the tank, in a colour no bot wears,
/// so the player finds the tank at a glance in any crowd and whatever skin it has on.
void BuildMarker(Scene& scene, GameObject& player) {
    GameObject& marker = scene.CreateGameObject("PlayerMarker", &player.transform());
    marker.transform().SetLocalPosition({0.f, -0.45f, 0.f});
    marker.transform().SetLocalScale({2.7f, 1.f, 2.7f});
    auto& ring = marker.AddComponent<MeshRenderer>();
    ring.mesh = MeshKind::Ring;
    ring.material.color = Color(1.f, 0.93f, 0.55f, 0.95f);
    ring.material.unlit = true;
    GameObject& glow = scene.CreateGameObject("Glow", &marker.transform());
    glow.transform().SetLocalScale({0.82f, 1.f, 0.82f});
    glow.transform().SetLocalPosition({0.f, -0.01f, 0.f});
    auto& disc = glow.AddComponent<MeshRenderer>();
    disc.mesh = MeshKind::Disc;
    disc.material.color = Color(1.f, 0.93f, 0.55f, 0.22f);
    disc.material.unlit = true;
}

} // namespace

void BuildPlayer(MatchContext& ctx) {
    if (!ctx.tankTemplate) return;
    Scene& scene = ctx.scene;
    const Options& options = CurrentOptions();
    SoundBank::Load();
    // A busy match runs hundreds of short routines at once (shape boosts, regeneration,
    // fades); their frames are made now rather than during play.
    RoutineMemory::Reserve(64, 256);
    RoutineMemory::Reserve(128, 1536);
    RoutineMemory::Reserve(256, 256);

    GameObject& player = scene.Instantiate(*ctx.tankTemplate);
    player.SetName("Player");
    player.SetTag("Player");
    auto* hub = player.GetComponent<polytank::AllReferencesManager>();
    auto& movement = player.AddComponent<polytank::PlayerMovement>();
    movement.displayName = "Player"; // until the menu's name field names the player
    auto& protection = player.AddComponent<polytank::Protection_Manager>();
    BuildProtection(scene, player, protection);
    BuildMarker(scene, player);

    auto& fire = player.AddComponent<AudioSource>();
    fire.volume = 0.55f;
    movement.audioSource_fire = &fire;
    movement.shoot1 = AudioClipLibrary::Find(SoundBank::kShot);
    movement.shoot2 = AudioClipLibrary::Find(SoundBank::kShotHeavy);

    // The hit flash: the body blinks a warm white and settles back, whichever skin it wears.
    if (Transform* bodies = player.transform().Find("Mesh/Bodies"))
        for (int i = 0; i < bodies->childCount(); ++i) {
            GameObject& body = bodies->GetChild(i)->gameObject();
            if (!body.GetComponent<MeshRenderer>()) continue;
            auto& flash = body.AddComponent<TweenAnimation>();
            flash.property = TweenProperty::MaterialColor;
            flash.endValue = Vector4(1.f, 0.55f, 0.5f, 1.f);
            flash.duration = 0.08f;
            flash.loops = 2;
            flash.loopType = LoopType::Yoyo;
            flash.ease = Ease::OutQuad;
        }
    if (Transform* body = player.transform().Find("Mesh/Bodies/Default")) movement.SetUpMeshValues(body);

    polytank::Joystick& sticks = BuildSticks(scene);
    GameObject& sticksCanvas = sticks.transform().parent()->gameObject();
    // A group on each ring: the canvas's own group is the settings' switch for the sticks.
    auto& sticksShown = sticksCanvas.AddComponent<polytank::TouchSticksVisibility>();
    sticksShown.sticks[0] = &sticks.joystickMovement->gameObject().AddComponent<CanvasGroup>();
    sticksShown.sticks[1] = &sticks.joystickShoot->gameObject().AddComponent<CanvasGroup>();
    sticksShown.player = &player;
    movement.joystick = &sticks;
    auto& devices = player.AddComponent<polytank::DeviceControls>();
    devices.joystick = &sticks;
    // The hub learns its role from which controller it holds.
    polytank::WireTankHub(*hub);
    polytank::UpgradeManager::developerKeys = options.developer;

    if (ctx.gameController) {
        ctx.gameController->player = &player.transform();
        ctx.gameController->playerReferencesManager = hub;
    }
    ctx.player = &player;
    ctx.playerHub = hub;
    ctx.sticks = &sticks;

    if (options.autoplay) {
        auto& autoplayer = scene.CreateGameObject("Autoplayer").AddComponent<Autoplayer>();
        autoplayer.player = hub;
        if (GameObject* menus = scene.FindWithTag("Ui_Manager"))
            autoplayer.menus = menus->GetComponent<polytank::Ui_Manager>();
        autoplayer.skill = options.autoplaySkill;
        autoplayer.goal = options.autoplayClass;
    }
}

} // namespace app
