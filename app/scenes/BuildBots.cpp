// The bots with their spawner: the scene's skin catalogue, the bot template (a copy of the
// shared tank with the bot controller, a body collider the hits resolve by its parent's name,
// the name label, the health bar and the star badge), and the spawner's tuning.
#include "app/art/SkinBodies.h"
#include "app/art/SoundBank.h"
#include "app/reports/BotsRecord.h"
#include "app/scenes/MatchBuilders.h"
#include "app/scenes/MatchScene.h"

#include "game/arena/ToggleVisible.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/TankWiring.h"
#include "game/persistence/FirstSave_SetUp.h"
#include "game/persistence/Prefs_Players.h"
#include "game/presentation/KeepWorldScale.h"
#include "game/tank/StatsManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstddef>

namespace app {

using namespace engine;

namespace {

/// Objects that must not roll or turn with the body: they hang under the root, which never turns.
GameObject& Overhead(Scene& scene, Transform& root) {
    GameObject& canvas = scene.CreateGameObject("CanvasEnemy", &root);
    canvas.transform().SetLocalPosition({0.f, 1.2f, 0.f});
    // One size over every bot, whatever its level, and readable on a phone at the match
    // camera's distance.
    canvas.AddComponent<polytank::KeepWorldScale>().worldScale = 0.8f;
    return canvas;
}

GameObject& Bar(Scene& scene, Transform& parent, const char* name, Color color, float y, int order) {
    GameObject& bar = scene.CreateGameObject(name, &parent);
    bar.transform().SetLocalPosition({0.f, y, 0.f});
    auto& r = bar.AddComponent<MeshRenderer>();
    r.mesh = MeshKind::QuadLeft;
    r.material.color = color;
    r.material.unlit = true;
    r.overlay = true;
    r.sortingOrder = order;
    return bar;
}

/// One badge of `count` small gold gems in a row, left of the health bar.
GameObject& StarBadge(Scene& scene, Transform& parent, const char* name, int count) {
    GameObject& badge = scene.CreateGameObject(name, &parent);
    badge.transform().SetLocalPosition({-1.65f, 0.3f, 1.5f});
    for (int i = 0; i < count; ++i) {
        GameObject& star = scene.CreateGameObject("Star", &badge.transform());
        star.transform().SetLocalPosition({-0.6f * static_cast<float>(i), 0.f, 0.f});
        star.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
        auto& r = star.AddComponent<MeshRenderer>();
        r.mesh = MeshKind::Octahedron;
        r.material.color = Color(1.f, 0.82f, 0.2f);
        r.material.emission = 0.7f;
        r.overlay = true;
        r.sortingOrder = 3;
    }
    badge.SetActive(false);
    return badge;
}

} // namespace

void BuildBots(MatchContext& ctx) {
    Scene& scene = ctx.scene;
    const polytank::MatchTuning::Bots& tuning = ctx.tuning.bots;
    std::string error;
    if (!LoadMatchSkins(error)) engine::Log::Error("BuildBots", error);
    const polytank::SkinCatalogue& skins = MatchSkins();

    // The catalogue component; the stored-key set-up creates its keys when the scene wakes.
    polytank::Prefs_Players& prefs = BuildPrefsPlayers(scene, skins);
    if (auto* firstSave = scene.FindObjectOfType<polytank::FirstSave_SetUp>(true))
        firstSave->prefs_Players = &prefs;

    if (ctx.gameController) {
        // Bots find each other as well as shapes, so the arena fights among itself too.
        ctx.gameController->huntDistance = tuning.huntDistance;
        ctx.gameController->shapesLayer =
            LayerMask((1u << MatchLayers::Shape) | (tuning.botsHuntBots ? 1u << MatchLayers::Tank : 0u));
    }

    GameObject& manager = scene.CreateGameObject("AIEnemies_Manager");
    manager.SetTag("AIEnemies_Manager");
    auto& spawner = manager.AddComponent<polytank::AIEnemies_Manager>();
    spawner.gameController = ctx.gameController;
    spawner.gameValues_Manager = ctx.gameValues;
    spawner.prefs_Players = &prefs;
    spawner.enemyNumber = tuning.enemyNumber;
    // Every tank's hit flash and cannon recoil are tweens, and a crowded fight runs many at
    // once; the pool is sized for that up front so play never grows it.
    scene.tweens().SetCapacity(std::max<std::size_t>(128, 8 * static_cast<std::size_t>(tuning.enemyNumber)));
    spawner.minSpawnEnemyDistance = tuning.minSpawnEnemyDistance;
    spawner.possibilityBodies = tuning.possibilityBodies;
    spawner.EnemiesColor = skins.botPalette;
    manager.AddComponent<BotsRecord>().spawner = &spawner;
    if (!ctx.tankTemplate) return;

    // The bot template: an inactive copy of the shared tank that the spawner copies again.
    GameObject& bot = scene.Instantiate(*ctx.tankTemplate);
    bot.SetName("Enemy");
    bot.SetActive(false);
    Transform& root = bot.transform();
    auto* hub = bot.GetComponent<polytank::AllReferencesManager>();
    auto& ai = bot.AddComponent<polytank::AIMovement>();
    polytank::WireTankHub(*hub);
    ai.rotateSpeed = tuning.rotateSpeed;
    ai.audioSource_fire = &bot.AddComponent<AudioSource>();
    ai.audioSource_fire->volume = 0.35f; // other tanks' shots sit under the player's own
    SoundBank::Load();
    ai.shoot1 = AudioClipLibrary::Find(SoundBank::kShot);
    ai.shoot2 = ai.shoot1;

    // Hits find a bot by its body collider's parent, so the body is a child of the root.
    if (auto* rootCollider = bot.GetComponent<CircleCollider>()) rootCollider->SetEnabled(false);
    GameObject& bodyCollider = scene.CreateGameObject("Body", &root);
    bodyCollider.SetTag("Enemy");
    bodyCollider.SetLayer(MatchLayers::Tank);
    auto& circle = bodyCollider.AddComponent<CircleCollider>();
    circle.SetRadius(0.5f);
    circle.SetIsTrigger(true);

    // The plain body takes its colour from the palette; the skins' bodies stand beside it.
    if (Transform* bodies = root.Find("Mesh/Bodies")) {
        Transform* plain = bodies->Find(polytank::kDefaultBodyName);
        if (plain)
            DressBody(scene, plain->gameObject(), skins.botDefaultBody);
        else if (!skins.botDefaultBody.parts.empty())
            BuildBody(scene, *bodies, std::string(polytank::kDefaultBodyName), skins.botDefaultBody);
        AddSkinBodies(scene, *bodies, skins);
        if (Transform* dressed = bodies->Find(polytank::kDefaultBodyName))
            hub->SetRotationType(polytank::RotateType::CANNON, dressed);
    }

    // Name, score, health bar and stars over the bot, shown while it is on screen.
    auto* stats = bot.GetComponent<polytank::StatsManager>();
    GameObject& overhead = Overhead(scene, root);
    GameObject& label = scene.CreateGameObject("InfoText", &overhead.transform());
    label.transform().SetLocalPosition({0.f, 0.3f, 2.5f});
    auto& text = label.AddComponent<TextMesh>();
    text.characterSize = 1.25f;
    // One size on screen wherever the bot stands: perspective made names near the bottom
    // edge twice as big as those at the top.
    text.screenSize = 19.f;
    text.color = Color::white();
    text.outline = true;
    ai.infoText = &text;

    GameObject& bar = scene.CreateGameObject("HealthBar", &overhead.transform());
    bar.transform().SetLocalPosition({-1.2f, 0.f, 1.5f});
    bar.transform().SetLocalScale({2.4f, 1.f, 0.42f});
    Bar(scene, bar.transform(), "Back", Color(0.16f, 0.16f, 0.2f, 0.85f), 0.f, 1);
    GameObject& fill = Bar(scene, bar.transform(), "Fill", Color(0.45f, 0.85f, 0.35f), 0.01f, 2);
    fill.transform().SetLocalScale({1.f, 1.f, 0.72f});
    if (stats) {
        stats->canvasEnemy = &overhead;
        stats->healthBarEnemy = &fill.transform();
        stats->star1 = &StarBadge(scene, overhead.transform(), "Star1", 1);
        stats->star2 = &StarBadge(scene, overhead.transform(), "Star2", 2);
        stats->star3 = &StarBadge(scene, overhead.transform(), "Star3", 3);
    }
    overhead.SetActive(false);

    spawner.Enemy = &bot;
}

} // namespace app
