/*
 * Creates the bots once and keeps reusing them. Awake first clones the template into inactive
 * bots, then SpawnEnemies places each through SetEnemy and gives it a body that it keeps for later
 * lives. AIMovement::Die calls SetEnemy again, so a death moves and resets the same object. The
 * creation step must run first, since the spawning loop walks enemiesInOrder.
 */
#include "game/bots/AIEnemies_Manager.h"

#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/SkinCatalogue.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace polytank {

namespace {
constexpr std::string_view kBodiesPath = "Mesh/Bodies/";

engine::Transform* FindBody(engine::Transform& root, std::string_view name) {
    std::string path(kBodiesPath);
    path.append(name);
    return root.Find(path);
}
} // namespace

void AIEnemies_Manager::Awake() {
    InstantiateEnemies();
    SpawnEnemies();
}

void AIEnemies_Manager::InstantiateEnemies() {
    engine::GameObject& group = scene().CreateGameObject("Enemies Parent");
    // A missing template or a number of zero or below gives no bots, and the casts to size_t below
    // never see a negative value.
    const int count = Enemy && enemyNumber > 0 ? enemyNumber : 0;
    if (!Enemy && enemyNumber > 0)
        engine::Log::Error("AIEnemies_Manager", "no bot template: the arena has no bots");
    // Null slots first, then slot i receives the transform of Enemy_i, so the index matches the
    // number in the name.
    if (gameController) gameController->Enemies.assign(static_cast<std::size_t>(count), nullptr);
    EnemiesAI.reserve(static_cast<std::size_t>(count));
    enemiesInOrder.reserve(enemiesInOrder.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& bot = scene().Instantiate(*Enemy, engine::Vector3(0.f, 100.f, 0.f),
                                                      engine::Quat::Identity(), &group.transform());
        bot.SetName("Enemy_" + std::to_string(i));
        bot.SetActive(false);
        if (gameController) gameController->Enemies[static_cast<std::size_t>(i)] = &bot.transform();
        AIMovement* ai = bot.GetComponent<AIMovement>();
        if (!ai) {
            engine::Log::Error("AIEnemies_Manager", "the bot template has no AIMovement");
            // Such an object stays inactive: it is in neither bot table, so the spawning loop does
            // not reach it.
            continue;
        }
        EnemiesAI[bot.name()] = ai;
        enemiesInOrder.push_back(ai);
    }
}

void AIEnemies_Manager::SpawnEnemies() {
    for (AIMovement* ai : enemiesInOrder) {
        SetEnemy(ai);
        const float v = engine::Random::value();
        // With a chance of 0.3, a roll of 0.12 asks for a catalogue body and a roll of 0.45 keeps
        // the default one.
        std::string bodyName = possibilityBodies > v ? EnemyAvailableBodies() : std::string(kDefaultBodyName);

        engine::Transform& root = ai->transform();
        engine::Transform* defaultBody = FindBody(root, kDefaultBodyName);
        engine::Transform* body = bodyName == kDefaultBodyName ? defaultBody : FindBody(root, bodyName);
        if (!body) {
            // A catalogue skin without a body on the template: the bot keeps its plain body.
            if (bodyName != kDefaultBodyName)
                engine::Log::Warning("AIEnemies_Manager", "the bot template has no body named " + bodyName);
            bodyName = kDefaultBodyName;
            body = defaultBody;
        }
        if (body == defaultBody) {
            engine::MeshRenderer* mesh = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
            if (mesh && !EnemiesColor.empty()) {
                const int pick = engine::Random::Range(0, static_cast<int>(EnemiesColor.size()));
                // Painted before SetUpMeshValues, which records the current colour as the one
                // ResetColor restores.
                mesh->material.color = EnemiesColor[static_cast<std::size_t>(pick)].ToColor();
            }
        } else {
            if (defaultBody) defaultBody->gameObject().SetActive(false);
            body->gameObject().SetActive(true);
        }
        ai->SetUpMeshValues(body);
        if (AllReferencesManager* hub = ai->referencesManager) {
            // Looked up after the fallback above, so the type belongs to the body the bot really
            // wears.
            int type = prefs_Players ? prefs_Players->ReturnRotateType(bodyName)
                                     : static_cast<int>(RotateType::CANNON);
            hub->SetRotationType(static_cast<RotateType>(type), body);
        }
    }
    // Set only after the loop, so the first placements do not count as deaths.
    initialSpawnDone_ = true;
}

void AIEnemies_Manager::SetEnemy(AIMovement* enemyAI) {
    if (!enemyAI) return;
    engine::GameObject& bot = enemyAI->gameObject();
    // Without a GameValues_Manager the bot is placed at the origin.
    engine::Vector3 spot{0.f};
    if (gameValues_Manager) {
        // The search gives up after a bounded number of draws and takes the least crowded spot,
        // so a full arena slows a respawn down instead of hanging the game.
        const engine::Transform* player = gameController ? gameController->player : nullptr;
        const engine::Vector3 playerPos = player ? player->position() : engine::Vector3(0.f);
        spot = gameValues_Manager->FindFreeSpot(5.f, player ? &playerPos : nullptr, minSpawnEnemyDistance);
    }
    bot.transform().SetPosition(spot);
    if (AllReferencesManager* hub = enemyAI->referencesManager)
        if (hub->thisRb) hub->thisRb->Sleep(); // a new life does not carry the old one's push
    bot.SetActive(true);
    enemyAI->InitializeValues();
    if (initialSpawnDone_) ++deaths;
}

void AIEnemies_Manager::KillHighEnemies() {
    const AllReferencesManager* player = gameController ? gameController->playerReferencesManager : nullptr;
    const int playerLevel = player && player->upgradeManager ? player->upgradeManager->level : 1;
    // Die places the bot again through SetEnemy, which leaves enemiesInOrder alone, so the loop
    // stays valid.
    for (AIMovement* ai : enemiesInOrder) {
        const UpgradeManager* um = ai->referencesManager ? ai->referencesManager->upgradeManager : nullptr;
        // With the player at level 12, a bot at 52 lives on and one at 53 dies.
        if (um && um->level > playerLevel + 40) ai->Die();
    }
}

// The name may have no body on the template; SpawnEnemies checks that and falls back.
std::string AIEnemies_Manager::EnemyAvailableBodies() {
    if (!prefs_Players) return std::string(kDefaultBodyName);
    const std::vector<std::string> names = prefs_Players->ReturnAllPlayers();
    if (names.empty()) return std::string(kDefaultBodyName);
    return names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))];
}

} // namespace polytank
