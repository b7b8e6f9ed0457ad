/*
 * Assembles a player's tank and the services around it in memory and lets a test play it frame by
 * frame. PlayerTankScene builds the services, then the sticks, then the tank, which comes last
 * because it is wired to both. A test calls Spawn, sets up a situation through Hold or the shared
 * Input state, and then calls Frame or Run to let the components react. Hold just places a
 * pointer, so the tank responds in the next frame. Input and PlayerPrefs are shared by the whole
 * process, so two of these scenes should not be alive together.
 */
#pragma once
// A headless scene with just what the player's tank needs: the match rules with a three-class
// catalogue, the bullet pool, the audio service, a camera that follows, the two sticks on a
// canvas, and one player tank carrying a cannon set per class (one, two and three barrels).

#include "game/arena/VisibilityManager.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/TankWiring.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/CustomJoystick.h"
#include "game/tank/Joystick.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/Protection_Manager.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"
#include "game/weapons/BulletPoolManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWorld.h"

#include <memory>
#include <string>

namespace playertest {

using namespace engine;
using namespace polytank;

/// The canvas, the full-screen touch area and two sticks, as the HUD lays them out.
struct Sticks {
    // These stay null until Build runs and point at objects held by the scene, so they must not be
    // used after it is gone.
    GameObject* area = nullptr;
    Joystick* joystick = nullptr;
    CustomJoystick* movement = nullptr;
    CustomJoystick* shoot = nullptr;
    RectTransform* canvasRect = nullptr;

    /// Rings of 200 canvas units, 200 units in from the lower corners.
    void Build(Scene& scene, bool hasScaler) {
        GameObject& canvasObject = scene.CreateUIObject("Canvas");
        // At 1280 by 720, the default screen size, the canvas scale is 1 and a canvas unit equals
        // a pixel.
        canvasObject.AddComponent<Canvas>().referenceResolution = {1280.f, 720.f};
        canvasRect = AsRect(&canvasObject.transform());
        area = &scene.CreateUIObject("TouchArea", &canvasObject.transform());
        AsRect(&area->transform())->Stretch();
        area->AddComponent<Image>().color = Color::clear();
        joystick = &area->AddComponent<Joystick>();
        movement = &Ring(scene, canvasObject, "MoveRing", {0.f, 0.f}, {200.f, 200.f}, hasScaler);
        shoot = &Ring(scene, canvasObject, "ShootRing", {1.f, 0.f}, {-200.f, 200.f}, hasScaler);
        joystick->joystickMovement = movement;
        joystick->joystickShoot = shoot;
    }

    // Makes a ring 200 units across, which fits the radius of 100 that the joystick tests expect,
    // and hangs the handle on its middle so that an offset of zero is the rest position.
    // canvasRect must already be set, because the stick takes a copy of that pointer.
    CustomJoystick& Ring(Scene& scene, GameObject& canvas, const char* name, Vector2 anchor, Vector2 at,
                         bool hasScaler) {
        GameObject& ring = scene.CreateUIObject(name, &canvas.transform());
        AsRect(&ring.transform())->Place(anchor, {0.5f, 0.5f}, {200.f, 200.f}, at);
        GameObject& handle = scene.CreateUIObject(std::string(name) + "Handle", &ring.transform());
        AsRect(&handle.transform())->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {80.f, 80.f}, {0.f, 0.f});
        auto& stick = ring.AddComponent<CustomJoystick>();
        stick.hasScaler = hasScaler;
        stick.canvas_trans = canvasRect;
        stick.joystick_trans = AsRect(&ring.transform());
        stick.handlerTrans = AsRect(&handle.transform());
        return stick;
    }
};

struct PlayerTankScene {
    // Declared before the scene and so destroyed after it, since members go in reverse order.
    std::unique_ptr<KeyValueStore> store = MakeMemoryStore();
    Scene scene{"MainScene", 7};
    int screenW = 1280, screenH = 720;

    GameController* rules = nullptr;
    GameValues_Manager* values = nullptr;
    Audio_Manager* audio = nullptr;
    BulletPoolManager* pool = nullptr;
    SmoothCameraFollow* follow = nullptr;
    Camera* camera = nullptr;
    Sticks sticks;

    GameObject* tank = nullptr;
    AllReferencesManager* hub = nullptr;
    Rigidbody* body = nullptr;
    StatsManager* stats = nullptr;
    UpgradeManager* upgrades = nullptr;
    ShootManager* shooter = nullptr;
    VisibilityManager* visibility = nullptr;
    PlayerMovement* player = nullptr;
    Protection_Manager* protection = nullptr;
    TextMesh* protectionText = nullptr;
    AudioSource* fireSource = nullptr;
    AudioClip* shoot1 = nullptr;
    AudioClip* shoot2 = nullptr;

    explicit PlayerTankScene(int bulletsInAdvance = 4) {
        // PlayerPrefs is pointed at a store in memory before any component exists, so nothing
        // built below reads or writes real saved data through it.
        PlayerPrefs::Use(store.get());
        // Keys left down by an earlier test would otherwise still be held in this one.
        Input::State() = InputState{};
        scene.BeginBuild();
        BuildServices(bulletsInAdvance);
        sticks.Build(scene, true);
        BuildTank();
        scene.EndBuild();
        scene.ui().Layout(screenW, screenH);
    }
    // Runs before the members are destroyed, so PlayerPrefs is not left pointing at a store that
    // is gone.
    ~PlayerTankScene() { PlayerPrefs::Use(nullptr); }

    void BuildServices(int bulletsInAdvance) {
        GameObject& rulesObject = scene.CreateGameObject("GameController");
        rulesObject.SetTag("GameController");
        rules = &rulesObject.AddComponent<GameController>();
        // The classes form a chain by parent name, from Mote to Axis to Tangent. The cannon sets
        // in BuildTank repeat these names, so change both together. Tests also pick entries by
        // index, so the order matters too.
        BaseUpgrade root;
        root.name = "Mote";
        root.FOV = 60.f;
        BaseUpgrade axis;
        axis.name = "Axis";
        axis.parent = "Mote";
        axis.FOV = 66.f;
        BaseUpgrade tangent;
        tangent.name = "Tangent";
        tangent.parent = "Axis";
        tangent.FOV = 72.f;
        tangent.shootForce = 3.f;
        rules->baseUpgrades = {root, axis, tangent};

        GameObject& valuesObject = scene.CreateGameObject("GameValues_Manager");
        valuesObject.SetTag("GameValues_Manager");
        values = &valuesObject.AddComponent<GameValues_Manager>();
        values->floor = &scene.CreateGameObject("Floor").transform();

        GameObject& audioObject = scene.CreateGameObject("Audio_Manager");
        audioObject.SetTag("Audio_Manager");
        audio = &audioObject.AddComponent<Audio_Manager>();
        audio->Upgrade_Audio = &audioObject.AddComponent<AudioSource>();
        audio->Impact_Audio = &audioObject.AddComponent<AudioSource>();
        audio->Lose_Audio = &audioObject.AddComponent<AudioSource>();

        GameObject& bullet = scene.CreateTemplate("Bullet");
        auto& flight = bullet.AddComponent<BulletMovement>();
        bullet.AddComponent<BulletMovement_Singleplayer>().bulletMovement = &flight;
        bullet.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
        scene.CreateGameObject("Shadow", &bullet.transform());
        GameObject& poolObject = scene.CreateGameObject("BulletPoolManager");
        poolObject.SetTag("BulletPoolManager");
        pool = &poolObject.AddComponent<BulletPoolManager>();
        pool->gameController = rules;
        pool->item = &bullet;
        pool->startNumber = bulletsInAdvance;

        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->fieldOfView = 60.f;
        cam.transform().SetPosition({0.f, 30.f, -20.f});
        // From 30 up and 20 back, a pitch of 56 degrees looks almost at the origin: 30 / tan 56 is
        // about 20.2. With no yaw, screen right stays world +x.
        cam.transform().SetRotation(Quat::Euler(56.f, 0.f, 0.f));
        follow = &cam.AddComponent<SmoothCameraFollow>();
    }

    /// A cannon set: `count` cannons fanned `spread` degrees apart, each with a barrel tip.
    static void CannonSet(Scene& scene, Transform& container, const char* name, int count, float spread) {
        GameObject& set = scene.CreateGameObject(name, &container);
        for (int i = 0; i < count; ++i) {
            GameObject& cannon = scene.CreateGameObject("Cannon", &set.transform());
            // Fans the cannons evenly about straight ahead. Two cannons with a spread of 180 get
            // -90 and +90, so they point to the sides; a single cannon gets 0; three with a spread
            // of 0 all point forward from the same place.
            cannon.transform().SetLocalEulerAngles({0.f, spread * (i - (count - 1) * 0.5f), 0.f});
            GameObject& barrel = scene.CreateGameObject("Barrel", &cannon.transform());
            barrel.transform().SetLocalPosition({0.f, 0.f, 1.2f});
            barrel.transform().SetLocalScale({0.5f, 2.f, 1.f});
        }
        set.SetActive(false);
    }

    void BuildTank() {
        tank = &scene.CreateGameObject("Player");
        tank->SetTag("Player");
        body = &tank->AddComponent<Rigidbody>();
        body->drag = 2.f;
        hub = &tank->AddComponent<AllReferencesManager>();
        stats = &tank->AddComponent<StatsManager>();
        upgrades = &tank->AddComponent<UpgradeManager>();
        shooter = &tank->AddComponent<ShootManager>();
        visibility = &tank->AddComponent<VisibilityManager>();
        player = &tank->AddComponent<PlayerMovement>();
        protection = &tank->AddComponent<Protection_Manager>();
        fireSource = &tank->AddComponent<AudioSource>();

        GameObject& upgradesObject = scene.CreateGameObject("Upgrades", &tank->transform());
        GameObject& container = scene.CreateGameObject("CannonSets", &upgradesObject.transform());
        CannonSet(scene, container.transform(), "Mote", 1, 0.f);
        CannonSet(scene, container.transform(), "Axis", 2, 180.f);
        CannonSet(scene, container.transform(), "Tangent", 3, 0.f);
        GameObject& mesh = scene.CreateGameObject("Mesh", &tank->transform());
        mesh.AddComponent<MeshRenderer>().mesh = MeshKind::Sphere;
        GameObject& label = scene.CreateGameObject("ProtectionText", &tank->transform());
        protectionText = &label.AddComponent<TextMesh>();
        protectionText->text = "Protected";

        // The hub is wired once the children exist, since it is given their transforms.
        WireTankHub(*hub, {&upgradesObject.transform(), &mesh.transform(), nullptr});
        player->joystick = sticks.joystick;
        player->audioSource_fire = fireSource;
        // Two distinct clips, so a test can tell by pointer which one the tank played.
        shoot1 = &AudioClipLibrary::Create("test-shoot1");
        shoot2 = &AudioClipLibrary::Create("test-shoot2");
        player->shoot1 = shoot1;
        player->shoot2 = shoot2;
        protection->neverDieText = protectionText;
        rules->player = &tank->transform();
        rules->playerReferencesManager = hub;
    }

    /// One frame as the runner plays it: layout, then the scene's hooks.
    void Frame(float dt = 1.f / 60.f) {
        // Layout runs first so that the tick sees current screen positions. BeginFrame runs after
        // the tick, so the keys and buttons a test sets before calling Frame are still there when
        // the components read them.
        scene.ui().Layout(screenW, screenH);
        scene.Tick(dt);
        Input::State().BeginFrame();
    }
    void Run(float seconds, float dt = 1.f / 60.f) {
        // The margin of 0.0001 absorbs rounding: 0.3 s at 1/60 is 18 steps, and a sum that lands
        // just under 0.3 must not add a nineteenth. Zero seconds plays no frame, and dt must be
        // above 0 or the loop would not end.
        for (float t = 0.f; t < seconds - 1e-4f; t += dt)
            Frame(dt);
    }
    /// Spawns the tank the way Play does: placed, followed, switched on, prepared.
    void Spawn(Vector3 at = {0.f, 1.f, 0.f}) {
        // The position is set first, so the camera and the components switched on afterwards start
        // from the new place. InitializeValues comes last, on an active tank, because Die may have
        // switched it off.
        tank->transform().SetPosition(at);
        follow->SetPlayer(&tank->transform());
        tank->SetActive(true);
        player->InitializeValues();
    }
    /// Holds a stick with a pretend finger at `offset` pixels from its centre.
    void Hold(CustomJoystick& stick, Vector2 offset, int finger = 0) {
        Vector2 centre{stick.startPos.x, stick.startPos.y};
        // The point must still fall on the stick's own half of the screen, since the half picks
        // the stick. The finger then stays down across frames until Release is called with the
        // same id.
        scene.ui().PointerDown(finger, centre + offset);
    }
    void Release(CustomJoystick& stick, int finger = 0) {
        scene.ui().PointerUp(finger, {stick.startPos.x, stick.startPos.y});
    }
    int BulletsInFlight() const { return pool->CountInFlight(); }
};

} // namespace playertest
