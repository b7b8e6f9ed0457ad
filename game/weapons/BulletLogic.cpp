/*
 * Resolves what happens when a projectile touches something. The other object's tag picks a
 * handler, which finds the target through the owner's hub and applies damage or a reward; tank and
 * shape hits then charge a fixed cost. An activation takes a new budget from the owner's stats,
 * and the projectile deactivates itself once the amount eaten reaches that budget. Contacts
 * between two local projectiles take their own path, which works out both costs before charging
 * either side.
 */
#include "game/weapons/BulletLogic.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/ShapeLogic.h"
#include "game/arena/ShapeTakeDamage.h"
#include "game/arena/Shapes_Manager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/bots/AIMovement.h"
#include "game/devtools/DebugCanvas.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MatchNotices.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

#include <charconv>

namespace polytank {

namespace {
constexpr float kTankHitCost = 3.f;   // penetration a tank's body eats
constexpr float kShapeHitCost = 1.5f; // penetration a shape eats
constexpr float kHitForce = 3.f;      // push given to a tank hit by a projectile
} // namespace

void BulletLogic::Awake() {
    thisTr = &transform();
    thisCollider_ = GetComponent<engine::Collider>();
}

// Runs on activation, so a reused projectile does not inherit what its last flight spent. The
// budget is a snapshot: a later change to the owner's stats counts from the next activation.
// Without an owner or stats it is 0, and the first charge ends the flight. Forgetting the last
// partner keeps that partner's handler from taking an old contact for one of the new flight.
void BulletLogic::OnEnable() {
    StatsManager* stats = localReferencesManager ? localReferencesManager->statsManager : nullptr;
    penetration = stats ? stats->penetration() : 0.f;
    penetrationEaten = 0.f;
    settledWith_ = nullptr;
}

// A tag outside this chain is ignored, so the projectile passes through at no cost.
void BulletLogic::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& go = other.gameObject();
    const std::string& tag = go.tag();
    if (tag == "Enemy")
        HandleEnemie(other);
    else if (tag == "Player")
        HandlePlayer(other);
    else if (tag == "Shape")
        HandleShape(other);
    else if (tag == "Diamond")
        HandleDiamond(other);
    else if (tag == "Bullet" || tag == "MobTriangle" || tag == "MobSquare")
        SettleProjectileContact(other);
    else if (tag == "MultiplayerEnemie")
        HandleMultiplayerEnemie(other);
    else if (tag == "MultiplayerBullet")
        HandleMultiplayerBullet(other);
    else if (tag == "MultiplayerMob")
        HandleMultiplayerMob(other);
}

void BulletLogic::HandleEnemie(engine::Collider& other) {
    if (!localReferencesManager || !localReferencesManager->aiEnemies_Manager) return;
    // The collider sits on a child of the bot, and the bots are keyed by the name of that child's
    // parent.
    engine::Transform* parent = other.transform().parent();
    if (!parent) return;
    auto& bots = localReferencesManager->aiEnemies_Manager->EnemiesAI;
    auto it = bots.find(parent->gameObject().name());
    if (it == bots.end() || !it->second) return;
    triggerAIM = it->second;
    // A bot's projectiles pass through its own body at no cost.
    if (triggerAIM == localReferencesManager->aiMovement) return;

    AllReferencesManager* victim = triggerAIM->referencesManager;
    StatsManager* owner = localReferencesManager->statsManager;
    if (victim && victim->statsManager && owner) {
        engine::Vector3 direction = other.transform().position() - thisTr->position();
        // A result above zero is taken as a kill and gives the tank's value; zero means it
        // survived. With the default multiplier of 0.25, a value of 100 earns the owner 25.
        exp = victim->statsManager->TakeDamage(owner->bulletDamage(), direction, kHitForce) * expMultiplayer;
        if (exp > 0.f) {
            if (localReferencesManager->upgradeManager) localReferencesManager->upgradeManager->EarnExp(exp);
            if (localReferencesManager->isPlayer && localReferencesManager->playerMovement)
                localReferencesManager->playerMovement->ScoredKill(triggerAIM->displayName,
                                                                   other.transform().position(), exp);
            // Comes after the kill is reported, so the name and position are read before the bot
            // dies.
            triggerAIM->Die();
        }
    }
    // Charged whether or not the hit killed, and also when the victim has no stats to damage.
    CheckDisableBullet(kTankHitCost);
}

void BulletLogic::HandlePlayer(engine::Collider& other) {
    // The player's own projectiles pass through the player; only bots' projectiles hurt.
    if (!localReferencesManager || !localReferencesManager->isAI) return;
    // The player is reached through the controller; the collider serves just to give the push its
    // direction.
    GameController* rules = localReferencesManager->gameController;
    AllReferencesManager* player = rules ? rules->playerReferencesManager : nullptr;
    StatsManager* owner = localReferencesManager->statsManager;
    if (player && player->statsManager && owner) {
        engine::Vector3 direction = other.transform().position() - thisTr->position();
        exp = player->statsManager->TakeDamage(owner->bulletDamage(), direction, kHitForce) * expMultiplayer;
        if (exp > 0.f) {
            // The bot that fired earns the experience, by the same kill test and multiplier as for
            // a hit on a bot.
            if (localReferencesManager->upgradeManager) localReferencesManager->upgradeManager->EarnExp(exp);
            if (player->playerMovement) player->playerMovement->Die();
        }
    }
    CheckDisableBullet(kTankHitCost);
}

void BulletLogic::HandleShape(engine::Collider& other) {
    // Multiplayer shapes belong to the world authority, which keeps their health.
    if (AllReferencesManager::isMulti || !localReferencesManager) return;
    Shapes_Manager* shapes = localReferencesManager->shapes_Manager;
    if (!shapes) return;
    auto it = shapes->ShapesValues.find(other.gameObject().name());
    if (it == shapes->ShapesValues.end() || !it->second.shapeTakeDamage) return;
    const ShapeValues& shape = it->second;

    // Measured before the damage is dealt, because a destroyed shape is moved at once and its
    // position would then give a wrong direction for the push below.
    engine::Vector3 d = other.transform().position() - thisTr->position();
    StatsManager* owner = localReferencesManager->statsManager;
    // A destroyed shape is already back in play elsewhere when this returns.
    exp = shape.shapeTakeDamage->TakeDamage(owner ? owner->bulletDamage() : 0.f);
    // The flash marks a hit the shape survived; a destroyed one gets the experience pop-up and
    // sound instead.
    if (exp <= 0.f && localReferencesManager->matchNotices && shape.shapeTakeDamage->shapeRenderer)
        localReferencesManager->matchNotices->Flash(*shape.shapeTakeDamage->shapeRenderer);
    if (shape.shapeLogic) {
        // The push has no vertical part, so the shape stays in its plane.
        shape.shapeLogic->BoostSpeed(5.f);
        shape.shapeLogic->MoveAwayFromShape(engine::Vector3(d.x, 0.f, d.z));
    }
    if (exp > 0.f) {
        // Shapes pay their value in full: expMultiplayer is not applied here, unlike for tanks.
        if (localReferencesManager->upgradeManager) localReferencesManager->upgradeManager->EarnExp(exp);
        // The shape is elsewhere already; the pop-up rises where it broke.
        if (localReferencesManager->isPlayer && localReferencesManager->matchNotices)
            localReferencesManager->matchNotices->PopUpExp(thisTr->position(), exp);
        Audio_Manager* audio = localReferencesManager->audio_Manager;
        if (localReferencesManager->isPlayer && audio && audio->Shape_Audio) audio->Shape_Audio->Play();
    }
    CheckDisableBullet(kShapeHitCost);
}

void BulletLogic::HandleDiamond(engine::Collider& other) {
    // Only the player collects gems; the projectile flies on either way.
    if (!localReferencesManager || !localReferencesManager->isPlayer || AllReferencesManager::isMulti) return;
    if (localReferencesManager->gameUi_Manager) localReferencesManager->gameUi_Manager->Consumables += 1;
    // The effect reads the gem's position before the gem goes to its manager below, so it plays
    // where the gem was touched.
    if (localReferencesManager->particles_Manager)
        localReferencesManager->particles_Manager->PlayDiamondParticle(other.transform().position());
    if (localReferencesManager->diamonds_Manager)
        localReferencesManager->diamonds_Manager->SetDiamond(other.gameObject());
    Audio_Manager* audio = localReferencesManager->audio_Manager;
    if (audio && audio->PlayerSelect_Audio) audio->PlayerSelect_Audio->Play();
}

// Charges this projectile alone and finds the other by name. Trigger contacts go through
// SettleProjectileContact instead, which charges both sides.
void BulletLogic::HandleBullet(engine::Collider& other) {
    float cost = 0.f;
    if (BulletCost(other, nullptr, cost)) CheckDisableBullet(cost);
}

void BulletLogic::HandleMob(engine::Collider& other) {
    float cost = 0.f;
    if (MobCost(other, cost)) CheckDisableBullet(cost);
}

bool BulletLogic::BulletCost(const engine::Collider& other, const BulletLogic* otherLogic,
                             float& cost) const {
    GameController* rules = localReferencesManager ? localReferencesManager->gameController : nullptr;
    if (!rules) return false;
    const BulletRegistry& registry = rules->registry;
    const std::string& name = other.gameObject().name();
    const BulletInfo* record = nullptr;
    // Names are unique keys: the record registered under this very name is what a lookup finds.
    if (const RegistryEntry* e = otherLogic ? &otherLogic->registered : nullptr;
        e && e->registry == &registry && *e->key == name) {
        record = e->record;
    } else {
        // Reached when the caller had no BulletLogic to pass, or when its entry belongs to another
        // registry or no longer matches the object's name.
        auto it = registry.bulletsInRoom.find(name);
        if (it != registry.bulletsInRoom.end()) record = &it->second;
    }
    if (!record || !record->bulletLogic) return false;
    const BulletLogic& theirs = *record->bulletLogic;
    // Bullets of one owner pass through each other at no cost.
    if (theirs.localReferencesManager == localReferencesManager) return false;
    // The other bullet's whole budget, not what it has left.
    cost = theirs.penetration;
    return true;
}

bool BulletLogic::MobCost(const engine::Collider& other, float& cost) const {
    // Drones of one tank share a parent and pass through each other.
    if (other.transform().parent() == thisTr->parent()) return false;
    GameController* rules = localReferencesManager ? localReferencesManager->gameController : nullptr;
    if (!rules) return false;
    auto it = rules->registry.mobsInRoom.find(other.gameObject().name());
    if (it == rules->registry.mobsInRoom.end() || !it->second.bulletLogic) return false;
    AllReferencesManager* mobOwner = it->second.bulletLogic->localReferencesManager;
    if (!mobOwner || !mobOwner->statsManager) return false;
    // Read from the drone owner's stats at the moment of contact, whereas a bullet's cost is the
    // budget it stored when it was activated.
    cost = mobOwner->statsManager->penetration();
    return true;
}

// The tag of the other object picks the rule, not the kind of this projectile. Here otherLogic
// just spares the bullet lookup; drones are always found by name.
bool BulletLogic::ProjectileCost(const engine::Collider& other, const BulletLogic* otherLogic,
                                 float& cost) const {
    const engine::GameObject& go = other.gameObject();
    if (go.CompareTag("Bullet")) return BulletCost(other, otherLogic, cost);
    if (go.CompareTag("MobTriangle") || go.CompareTag("MobSquare")) return MobCost(other, cost);
    return false;
}

void BulletLogic::SettleProjectileContact(engine::Collider& other) {
    // Both projectiles of a contact pay their cost, whichever of them hears of it first: the
    // first one to be used up stops hearing of contacts, so one handler settles both sides.
    BulletLogic* theirs = other.gameObject().GetContactHandler<BulletLogic>();
    double now = scene().clock().fixedTime;
    // The partner's handler has already settled this pair in the same physics step. If A settles
    // with B at fixed time 2.0, B's own call finds A marked with B at 2.0 and returns, so neither
    // pays twice. The exact comparison works because both calls read the same clock value within a
    // step.
    if (theirs && theirs->settledWith_ == this && theirs->settledAt_ == now) return;

    // Both costs are worked out before any charge, since a charge may deactivate a projectile.
    // With bullets of budget 10 and 4, the first has 4 eaten and flies on, while the second is
    // charged 10 and goes out.
    float myCost = 0.f, theirCost = 0.f;
    bool iPay = ProjectileCost(other, theirs, myCost);
    // A partner already deactivated, say by an earlier contact in this step, is not charged again.
    // Its rule needs this projectile's collider, so without one it pays nothing.
    bool theyPay = theirs && thisCollider_ && theirs->isActiveAndEnabled() &&
                   theirs->ProjectileCost(*thisCollider_, this, theirCost);
    // Both sides are marked because the check above reads the partner's mark, whichever handler
    // runs second. Just the latest partner is remembered.
    settledWith_ = theirs;
    settledAt_ = now;
    if (theirs) {
        theirs->settledWith_ = this;
        theirs->settledAt_ = now;
    }
    if (theyPay) theirs->CheckDisableBullet(theirCost);
    if (iPay) CheckDisableBullet(myCost);
}

void BulletLogic::HandleMultiplayerEnemie(engine::Collider&) {}

// Looks the name up among bullets first, then drones, and logs when neither knows it or there is
// no controller. No damage is dealt and no budget is spent.
void BulletLogic::HandleMultiplayerBullet(engine::Collider& other) {
    GameController* rules = localReferencesManager ? localReferencesManager->gameController : nullptr;
    const std::string& name = other.gameObject().name();
    int foundID = -1;
    if (rules) {
        if (auto b = rules->registry.bulletsInRoom.find(name); b != rules->registry.bulletsInRoom.end())
            foundID = b->second.ID;
        else if (auto m = rules->registry.mobsInRoom.find(name); m != rules->registry.mobsInRoom.end())
            foundID = m->second.ID;
    }
    if (foundID == -1) DebugCanvas::Log("ERROR ON BULLET TRIGGER");
}

void BulletLogic::HandleMultiplayerMob(engine::Collider& other) {
    // The name spells the drone's ID; a name that does not is simply not a drone of ours.
    const std::string& name = other.gameObject().name();
    int id = -1;
    std::from_chars(name.data(), name.data() + name.size(), id);
    (void)id;
}

void BulletLogic::CheckDisableBullet(float penetrationCost) {
    penetrationEaten += penetrationCost;
    // Reaching the budget exactly counts as used up: with a budget of 6, one tank hit leaves 3
    // eaten and a second makes 6 and ends the flight. A budget of 0 ends at the first charge, even
    // one of 0.
    if (penetration <= penetrationEaten) DisableBullet();
}

// Only deactivates the object, so it can be activated again, and OnEnable then renews its budget.
void BulletLogic::DisableBullet() {
    gameObject().SetActive(false);
}

// Needed so that a clone follows its own owner's hub when that was cloned along with it. thisTr
// and thisCollider_ are left out because Awake fetches them from the object itself.
void BulletLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
