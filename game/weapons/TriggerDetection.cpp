/*
 * Resolves a tank's body contact by the tag of what it touched. Shapes, bots and the player can
 * take this tank's body damage, and a positive return from their TakeDamage counts as a kill whose
 * value goes to this tank as experience. Touching a shape also hurts this tank, which can die of
 * it. The managers involved are reached through the tank's hub.
 */
#include "game/weapons/TriggerDetection.h"

#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/MatchNotices.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace polytank {

namespace {
constexpr float kShapeRamDamage = 20.f; // what a shape does to a tank ramming it, any shape
constexpr float kRamForce = 10.f;       // push of a ram, both ways

// Height is dropped so that pushes stay in the ground plane: (3, 2, 4) becomes (3, 0, 4).
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.f;
    return v;
}
} // namespace

void TriggerDetection::OnTriggerEnter(engine::Collider& other) {
    // The handlers below dereference the hub unchecked, so this test has to come first; it also
    // drops contact with the tank's own object.
    if (&other.gameObject() == &gameObject() || !localReferencesManager) return;
    const engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Shape"))
        RamShape(other);
    else if (go.CompareTag("Enemy"))
        RamEnemy(other);
    else if (go.CompareTag("Player"))
        RamPlayer();
    else if (go.CompareTag("MultiplayerEnemie"))
        PlayImpact();
}

void TriggerDetection::PlayImpact() {
    if (localReferencesManager->isPlayer && localReferencesManager->audio_Manager)
        localReferencesManager->audio_Manager->Impact();
}

engine::Vector3 TriggerDetection::TankPosition() const {
    engine::Transform* tr = localReferencesManager->thisTr;
    return tr ? tr->position() : transform().position();
}

void TriggerDetection::RamShape(engine::Collider& other) {
    AllReferencesManager& self = *localReferencesManager;
    PlayImpact();
    // Points from the shape to the tank, so the tank is knocked along d and the shape along -d.
    engine::Vector3 d = Flat(TankPosition() - other.transform().position());
    // In multiplayer the shape is left untouched here, yet the knock to the tank further down
    // still applies.
    if (!AllReferencesManager::isMulti && self.shapes_Manager) {
        auto it = self.shapes_Manager->ShapesValues.find(other.gameObject().name());
        if (it != self.shapes_Manager->ShapesValues.end() && it->second.shapeTakeDamage) {
            const ShapeValues& shape = it->second;
            float damage = self.statsManager ? self.statsManager->bodyDamange() : 0.f;
            float gained = shape.shapeTakeDamage->TakeDamage(damage);
            // Experience and the shape sound follow a positive return; a hit that yields nothing
            // only flashes the shape.
            if (gained > 0.f) {
                if (self.upgradeManager) self.upgradeManager->EarnExp(gained);
                if (self.isPlayer && self.audio_Manager) self.audio_Manager->Shape();
                if (self.isPlayer && self.matchNotices) self.matchNotices->PopUpExp(TankPosition(), gained);
            } else if (self.matchNotices && shape.shapeTakeDamage->shapeRenderer) {
                self.matchNotices->Flash(*shape.shapeTakeDamage->shapeRenderer);
            }
            if (shape.shapeLogic) {
                shape.shapeLogic->BoostSpeed(5.f);
                shape.shapeLogic->MoveAwayFromShape(-d);
            }
        }
    }
    // The knock from a shape: nobody earns anything for a tank that dies of it.
    if (self.statsManager && self.statsManager->TakeDamage(kShapeRamDamage, d, kRamForce) > 0.f) Die();
}

// Damage goes one way: the rammed bot is hurt, this tank is not. A break in the chain from
// collider to the bot's stats ends the ram after the sound.
void TriggerDetection::RamEnemy(engine::Collider& other) {
    AllReferencesManager& self = *localReferencesManager;
    PlayImpact();
    // The collider sits on a child, and bots are looked up under the name of the parent object.
    engine::Transform* parent = other.transform().parent();
    if (!parent || !self.aiEnemies_Manager || !self.statsManager) return;
    auto& bots = self.aiEnemies_Manager->EnemiesAI;
    auto it = bots.find(parent->gameObject().name());
    if (it == bots.end() || !it->second || !it->second->referencesManager) return;
    AIMovement* bot = it->second;
    StatsManager* victim = bot->referencesManager->statsManager;
    if (!victim) return;
    engine::Vector3 direction = Flat(parent->position() - TankPosition());
    float gained = victim->TakeDamage(self.statsManager->bodyDamange(), direction, kRamForce);
    if (gained > 0.f) {
        if (self.upgradeManager) self.upgradeManager->EarnExp(gained);
        // A bot's ram kill earns experience but skips ScoredKill; the human player's is reported
        // with the victim's name and position before Die runs.
        if (self.isPlayer && self.playerMovement)
            self.playerMovement->ScoredKill(bot->displayName, parent->position(), gained);
        bot->Die();
    }
}

void TriggerDetection::RamPlayer() {
    AllReferencesManager& self = *localReferencesManager;
    // The arena service holds the player's controller from its first spawn; until then the
    // match rules' record of the player's tank stands in.
    PlayerMovement* player = self.gameValues_Manager ? self.gameValues_Manager->playerMovement : nullptr;
    AllReferencesManager* victim = player ? player->referencesManager : nullptr;
    // Also covers a controller whose hub is not set.
    if (!victim && self.gameController) victim = self.gameController->playerReferencesManager;
    if (!victim || !victim->statsManager || !self.statsManager) return;
    engine::Transform* victimTr = victim->thisTr ? victim->thisTr : &victim->transform();
    engine::Vector3 direction = Flat(victimTr->position() - TankPosition());
    float gained = victim->statsManager->TakeDamage(self.statsManager->bodyDamange(), direction, kRamForce);
    if (gained > 0.f) {
        if (self.upgradeManager) self.upgradeManager->EarnExp(gained);
        // Needed when the victim came from the match rules: its own controller has to be looked up
        // before it can die.
        if (!player) player = victim->playerMovement;
        if (player) player->Die();
    }
}

// A player flag without a PlayerMovement falls through to the bot branch, and a tank with neither
// controller does nothing here.
void TriggerDetection::Die() {
    AllReferencesManager& self = *localReferencesManager;
    if (self.isPlayer && self.playerMovement)
        self.playerMovement->Die();
    else if (self.aiMovement)
        self.aiMovement->Die();
}

void TriggerDetection::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
