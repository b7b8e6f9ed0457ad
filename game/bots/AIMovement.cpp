/*
 * Drives one bot with two loops. Update picks a target and a stage about once a second and turns
 * the turret; FixedUpdate runs the movement of that stage, lets AvoidWall correct the course,
 * pushes the body and fires. Until a bot has first been seen, Update runs only AutoFarm and the
 * physics loop does nothing. Die hands the bot to AIEnemies_Manager, whose SetEnemy calls
 * InitializeValues to start the next life on the same object.
 */
#include "game/bots/AIMovement.h"

#include "game/arena/VisibilityManager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/core/BaseUpgrade.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/PrettyScore.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

namespace {

// The timer fields start at the same -100, so a new bot begins with neither an attack nor a pause
// running.
constexpr float kNotSet = -100.f; // marks a drone timer as not running

/// The horizontal part of `v`.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.f;
    return v;
}

/// `dir` turned by `degrees` about the vertical axis.
engine::Vector3 Turn(const engine::Vector3& dir, float degrees) {
    return engine::Quat::AngleAxis(degrees, engine::Vec::up) * dir;
}

CannonType CannonTypeOf(const AllReferencesManager* hub) {
    const UpgradeManager* um = hub ? hub->upgradeManager : nullptr;
    return um && um->currentBaseUpgrade ? um->currentBaseUpgrade->cannonType : CannonType::NORMAL_CANNONS;
}

} // namespace

// ---- Life cycle -----------------------------------------------------------------------------------

void AIMovement::Awake() {
    canPlay = false;
    // Room for the longest nickname and score up front, so label updates in play never allocate.
    scoreScratch_.reserve(kScoreTextCapacity);
    if (infoText) infoText->text.reserve(kLabelCapacity);
}

void AIMovement::Start() {
    const AllReferencesManager* hub = referencesManager;
    if (!hub || !hub->statsManager || !hub->thisRb) return;
    // A body authored without mass or drag would give an infinite cap; both then count as 1.
    float mass = hub->thisRb->mass > 0.f ? hub->thisRb->mass : 1.f;
    float drag = hub->thisRb->drag > 0.f ? hub->thisRb->drag : 1.f;
    // The speed at which drag balances the movement force: a force of 60 on mass 2 with drag 3
    // gives a cap of 10.
    maxVelocity = hub->statsManager->movementSpeed() / mass / drag;
}

bool AIMovement::IsVisible() const {
    return referencesManager && referencesManager->visibilityManager &&
           referencesManager->visibilityManager->isVisible;
}

// ---- Frame loop -------------------------------------------------------------------------------------

void AIMovement::Update() {
    if (notInteraclive || !referencesManager) return;
    AllReferencesManager& hub = *referencesManager;
    if (IsVisible()) {
        // Stays set after the bot leaves the view, so a bot seen once no longer goes through
        // AutoFarm.
        canPlay = true;
    } else if (!canPlay) {
        AutoFarm();
        return;
    }
    const float dt = engine::Time::deltaTime();

    // A ball body rolls as if its radius were twice the tank's scale.
    if (engine::Transform* body = hub.rollingTr(); body && hub.thisRb) {
        engine::Vector3 v = hub.thisRb->velocity();
        float speed = engine::Vec::Magnitude(v);
        float scale = transform().localScale().x;
        if (speed > 1e-4f && scale > 0.f) {
            engine::Vector3 axis = glm::cross(engine::Vec::up, v);
            // With scale 1 the ball has radius 2 and a circumference of 12.57, so a path of 6.28
            // units turns it by 180 degrees.
            body->Rotate(axis, dt * speed * 360.f / (4.f * engine::Mathf::PI * scale), engine::Space::World);
        }
    }

    if (engine::Vec::SqrMagnitude(lookDir) > 0.f)
        if (engine::Transform* turret = hub.rotateTr()) {
            destRot = engine::Quat::LookRotation(lookDir, engine::Vec::up);
            turret->SetRotation(engine::Quat::RotateTowards(turret->rotation(), destRot, rotateSpeed * dt));
        }

    const float now = engine::Time::time();
    // lastTime starts at -100, so the first search runs at once; between searches the stage and
    // the targets stay as they are.
    if (now - lastTime > 1.f) {
        lastTime = now;
        CheckForTarget();
        const StatsManager* stats = hub.statsManager;
        if (targetEnemy) {
            // With a maximum of 400 the bot flees below 50 health; with 100 the fixed limit of 20
            // applies, since an eighth is only 12.5.
            bool weak = stats && (stats->health < 20.f || stats->health < 0.125f * stats->maxHealth());
            currentStage = weak ? MovementStages::RUN : MovementStages::HUNT;
        } else if (targetShape) {
            currentStage = MovementStages::FARM;
        } else {
            currentStage = MovementStages::NORMAL;
        }
    }
}

// Picks at most one target: the nearest tank within the hunt distance, or the nearest shape if
// there is none. The former targets are dropped first, so a search with no hit leaves both
// pointers null.
void AIMovement::CheckForTarget() {
    targetShape = nullptr;
    targetEnemy = nullptr;
    const AllReferencesManager* hub = referencesManager;
    const GameController* gc = hub ? hub->gameController : nullptr;
    if (!gc) return;
    const float r = gc->huntDistance;
    float s = r, e = r;
    const engine::Vector3 self = transform().position();
    const int n = engine::Physics::OverlapBoxNonAlloc(self, engine::Vector3(r), hitColliders.data(),
                                                      static_cast<int>(hitColliders.size()), gc->shapesLayer);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = hitColliders[static_cast<std::size_t>(i)];
        if (!c) continue;
        engine::GameObject& o = c->gameObject();
        // Once a tank is found, shapes no longer count, however near: a bot at 12 wins over a
        // shape at 3.
        if (!targetEnemy && o.CompareTag("Shape")) {
            float d = engine::Vec::Distance(o.transform().position(), self);
            if (d <= s) {
                targetShape = &o.transform();
                s = d;
            }
        } else if (o.CompareTag("Enemy")) {
            // The body's collider sits below the bot's root, which carries its rigid body.
            engine::Transform* root = o.transform().parent();
            if (engine::Rigidbody* rb = c->attachedRigidbody()) root = &rb->transform();
            if (!root || root == &transform()) continue;
            float d = engine::Vec::Distance(root->position(), self);
            if (d <= e) {
                targetEnemy = root;
                targetShape = nullptr;
                e = d;
            }
        }
    }
    // Bots off screen never pick the player: what the player cannot see cannot hunt it.
    engine::Transform* player = gc->player;
    // Compared with e, the distance of the nearest bot: with a bot at 9, a player at 8 becomes the
    // target and one at 10 does not.
    if (IsVisible() && player && player->gameObject().activeInHierarchy() &&
        engine::Vec::Distance(player->position(), self) <= e) {
        targetEnemy = player;
        targetShape = nullptr;
    }
}

// Replaces the fights of a bot that has not been seen yet: once a second it either dies, with a 5%
// chance, or draws an experience gain.
void AIMovement::AutoFarm() {
    const float now = engine::Time::time();
    if (now - lastTimeAutoFarm < 1.f) return;
    lastTimeAutoFarm = now;
    if (engine::Random::value() <= 0.05f) {
        Die();
        return;
    }
    const float u = engine::Random::value();
    float gain;
    if (u <= 0.25f)
        gain = engine::Random::Range(0.f, 0.f);
    else if (u <= 0.5f)
        gain = engine::Random::Range(0.f, 25.f);
    else if (u <= 0.75f)
        gain = engine::Random::Range(25.f, 100.f);
    else if (u <= 0.95f)
        gain = engine::Random::Range(100.f, 250.f);
    else
        gain = engine::Random::Range(250.f, 500.f);
    if (referencesManager && referencesManager->upgradeManager)
        referencesManager->upgradeManager->EarnExp(gain);
}

// ---- Physics loop -------------------------------------------------------------------------------------

void AIMovement::FixedUpdate() {
    if (notInteraclive || !canPlay || !referencesManager || !referencesManager->thisRb) return;
    engine::Rigidbody& rb = *referencesManager->thisRb;
    Move();
    if (rb.speed() > maxVelocity) rb.SetVelocity(engine::Vec::Normalized(rb.velocity()) * maxVelocity);

    const GameValues_Manager* gv = referencesManager->gameValues_Manager;
    if (!gv) return;
    // The arena spans -b to b on x and z. AvoidWall only steers, so this clamp is the hard limit
    // for a bot that gets outside.
    const engine::Vector3& b = gv->SpawnBounds;
    engine::Vector3 p = rb.position();
    if (p.x < -b.x || p.x > b.x) {
        p.x = p.x < -b.x ? -b.x : b.x;
        rb.SetPosition(p);
        // With b.x at 50, a bot at 52 goes back to 50 and keeps only its z speed, so it slides
        // along the wall instead of pressing into it.
        rb.SetVelocity({0.f, 0.f, rb.velocity().z});
    }
    if (p.z < -b.z || p.z > b.z) {
        p.z = p.z < -b.z ? -b.z : b.z;
        // p still holds the corrected x, so a bot past a corner is put right on both axes.
        rb.SetPosition(p);
        rb.SetVelocity({rb.velocity().x, 0.f, 0.f});
    }
}

void AIMovement::Move() {
    switch (currentStage) {
    case MovementStages::NORMAL:
        SimpleMove();
        break;
    case MovementStages::HUNT:
        HuntingMove();
        break;
    case MovementStages::FARM:
        FarmingMove();
        break;
    case MovementStages::RUN:
        RunningMove();
        break;
    }
    // Must follow the stage's move, which sets moveDir, and precede the force, which uses it.
    AvoidWall();
    const AllReferencesManager* hub = referencesManager;
    if (hub && hub->thisRb && hub->statsManager)
        hub->thisRb->AddForce(engine::Vec::Normalized(moveDir) * hub->statsManager->movementSpeed() *
                              speedMultiplayer);
    if (currentStage == MovementStages::NORMAL) {
        if (wasShooting) {
            wasShooting = false;
            StopShooting();
        }
    } else {
        Shoot();
    }
}

void AIMovement::SimpleMove() {
    const float now = engine::Time::time();
    if (now - lastTimeSimpleMove >= timeBetweenSimpleMove) {
        lastTimeSimpleMove = now;
        float u = engine::Random::value();
        rotSpeedSimpleMove = u <= 0.25f ? 0.f : u <= 0.5f ? 20.f : u <= 0.75f ? 50.f : 100.f;
        if (engine::Random::value() <= 0.5f) rotSpeedSimpleMove = -rotSpeedSimpleMove;
    }
    moveDir = Turn(moveDir, rotSpeedSimpleMove * engine::Time::fixedDeltaTime());
    speedMultiplayer = 1.f;
}

// Circles the target by steering at an angle to the line towards it: below 90 degrees the bot
// closes in, at 90 it moves sideways and above 90 it backs off.
void AIMovement::HuntingMove() {
    if (!targetEnemy) {
        SimpleMove();
        return;
    }
    const engine::Vector3 toTarget = Flat(targetEnemy->position() - transform().position());
    tempDist = engine::Vec::Magnitude(toTarget);
    const float now = engine::Time::time();
    if (tempDist <= 6.f) {
        // Applies without waiting for the timer, so a bot that gets too close starts backing off
        // in the same step.
        rotSpeedHuntingMove = 120.f;
    } else if (now - lastTimeHuntingMove >= timeBetweenHuntingMove) {
        lastTimeHuntingMove = now;
        timeBetweenHuntingMove = engine::Random::Range(0.5f, 4.f);
        // At a distance of 10 the angle falls between 60 and 90 degrees; beyond 15 it is within 10
        // degrees of straight ahead.
        if (tempDist <= 8.f)
            rotSpeedHuntingMove = 90.f + engine::Random::Range(0.f, 40.f);
        else if (tempDist <= 12.f)
            rotSpeedHuntingMove = 60.f + engine::Random::Range(0.f, 30.f);
        else if (tempDist <= 15.f)
            rotSpeedHuntingMove = 30.f + engine::Random::Range(0.f, 20.f);
        else
            rotSpeedHuntingMove = engine::Random::Range(-10.f, 10.f);
        const GameController* gc = referencesManager ? referencesManager->gameController : nullptr;
        // Drawn together with the angle and held until the next draw, so the aim is off by a
        // steady error and does not shake on each step.
        lookDirRotation = gc ? gc->GetDifficulty_RandomLookDir() : engine::Quat::Identity();
    }
    const engine::Vector3 dir = engine::Vec::Normalized(toTarget);
    moveDir = Turn(dir, rotSpeedHuntingMove);
    lookDir = lookDirRotation * dir;
    speedMultiplayer = 1.f;
}

// Closes in straight from 10 units or more, backs off at 6 or less and circles slowly in between;
// aims without error.
void AIMovement::FarmingMove() {
    if (!targetShape) {
        SimpleMove();
        return;
    }
    const engine::Vector3 toTarget = Flat(targetShape->position() - transform().position());
    tempDist = engine::Vec::Magnitude(toTarget);
    const float now = engine::Time::time();
    if (tempDist <= 6.f) {
        rotSpeedFarmingMove = 120.f;
        speedMultiplayer = 0.5f;
    } else if (tempDist >= 10.f) {
        rotSpeedFarmingMove = 0.f;
        speedMultiplayer = 0.5f;
    } else if (now - lastTimeFarmingMove >= timeBetweenFarmingMove) {
        // Between 6 and 10 the last angle and speed hold until the interval is over, so a bot
        // wavering around a limit does not switch on every step.
        lastTimeFarmingMove = now;
        timeBetweenFarmingMove = engine::Random::Range(0.5f, 1.f);
        rotSpeedFarmingMove = 90.f;
        speedMultiplayer = 0.2f;
    }
    const engine::Vector3 dir = engine::Vec::Normalized(toTarget);
    moveDir = Turn(dir, rotSpeedFarmingMove);
    lookDir = dir;
}

void AIMovement::RunningMove() {
    if (!targetEnemy) {
        SimpleMove();
        return;
    }
    const engine::Vector3 toTarget = Flat(targetEnemy->position() - transform().position());
    tempDist = engine::Vec::Magnitude(toTarget);
    const float now = engine::Time::time();
    if (now - lastTimeRunningMove >= timeBetweenRunningMove) {
        lastTimeRunningMove = now;
        // The nearer the hunter, the straighter the escape: at a distance of 10 the course strays
        // up to 40 degrees from directly away, beyond 20 up to 80.
        float spread = tempDist <= 6.f ? 20.f : tempDist <= 12.f ? 40.f : tempDist <= 20.f ? 60.f : 80.f;
        rotSpeedRunningMove = engine::Random::Range(-spread, spread);
        const GameController* gc = referencesManager ? referencesManager->gameController : nullptr;
        speedMultiplayer = gc ? gc->GetDifficulty_RunSpeedMultiplier(tempDist) : 1.f;
        lookDirRotation = gc ? gc->GetDifficulty_RandomLookDir() : engine::Quat::Identity();
    }
    const engine::Vector3 dir = engine::Vec::Normalized(toTarget);
    moveDir = Turn(-dir, rotSpeedRunningMove);
    // Still faces the target, so the bot can fire while it flees.
    lookDir = lookDirRotation * dir;
}

void AIMovement::AvoidWall() {
    const GameValues_Manager* gv = referencesManager ? referencesManager->gameValues_Manager : nullptr;
    if (!gv) return;
    constexpr float margin = 5.f;
    const engine::Vector3& b = gv->SpawnBounds;
    const engine::Vector3 p = transform().position();
    // With b.x at 50 the left strip runs from x = -45 outwards and the right one from 45; near a
    // corner both axes are set and w points diagonally inwards.
    const bool left = p.x <= margin - b.x;
    const bool right = !left && p.x >= b.x - margin;
    const bool bottom = p.z <= margin - b.z;
    const bool top = !bottom && p.z >= b.z - margin;
    if (!left && !right && !bottom && !top) return;
    engine::Vector3 w{left ? 1.f : right ? -1.f : 0.f, 0.f, bottom ? 1.f : top ? -1.f : 0.f};
    // A bot already moving away from the wall keeps its course.
    if (glm::dot(engine::Vec::Normalized(w), engine::Vec::Normalized(moveDir)) < 0.f) moveDir = w;
}

// ---- Firing
// ------------------------------------------------------------------------------------------------

void AIMovement::Shoot() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    const CannonType type = CannonTypeOf(hub);
    if (type == CannonType::NO_CANNONS) return;
    wasShooting = true;
    const float now = engine::Time::time();
    if (type == CannonType::MOB_GENERATING_CANNONS) {
        // Drones attack for 2 s, come back for 1 s, and go again.
        if (stopShootingMobsTime != kNotSet) {
            // Both marks are cleared together: with the old start time left, the check below would
            // end the next attack at once. An attack started at 10 s stops at 12, the pause ends
            // at 13 and the next step attacks again.
            if (now - stopShootingMobsTime >= 1.f) startedShootingMobsTime = stopShootingMobsTime = kNotSet;
            return;
        }
        if (startedShootingMobsTime == kNotSet) {
            startedShootingMobsTime = now;
            if (hub->mobGeneratingManager) hub->mobGeneratingManager->StartShooting();
        }
        if (now - startedShootingMobsTime >= 2.f) StopShooting();
        return;
    }
    // The order matters: ShootManager is asked first, so a bot out of view still fires, and only a
    // shot that succeeds in view makes a sound.
    if (!hub->shootManager || !hub->shootManager->Shoot() || !IsVisible() || !audioSource_fire) return;
    audioSource_fire->clip = shootSoundFlag ? shoot1 : shoot2;
    shootSoundFlag = !shootSoundFlag;
    audioSource_fire->Play();
}

// Calls the drones off and starts their pause. Other cannon types return at once, as does a
// missing hub, which counts as normal cannons.
void AIMovement::StopShooting() {
    AllReferencesManager* hub = referencesManager;
    if (CannonTypeOf(hub) != CannonType::MOB_GENERATING_CANNONS) return;
    stopShootingMobsTime = engine::Time::time();
    if (hub && hub->mobGeneratingManager) hub->mobGeneratingManager->StopShooting();
}

// ---- Tank events
// ---------------------------------------------------------------------------------------------

void AIMovement::Die() {
    AllReferencesManager* hub = referencesManager;
    // Effects come first, while the position and the visibility flag still belong to the place of
    // death.
    if (hub && IsVisible()) {
        if (hub->audio_Manager && hub->audio_Manager->Lose_Audio) hub->audio_Manager->Lose_Audio->Play();
        if (hub->particles_Manager) hub->particles_Manager->PlayLoseParticle(transform().position());
        if (hub->smoothCameraFollow) hub->smoothCameraFollow->Shake(0.35f, 0.3f);
    }
    if (hub && hub->mobGeneratingManager) hub->mobGeneratingManager->Stop();
    // SetEnemy switches the bot on again; without a manager it stays inactive.
    gameObject().SetActive(false);
    if (hub && hub->aiEnemies_Manager) hub->aiEnemies_Manager->SetEnemy(this);
    ResetColor();
}

void AIMovement::SetExp(float exp) {
    if (!IsVisible() || !infoText) return;
    // Written in place: the label changes on every experience gain of a bot on screen.
    PrettyScore::BeautifyScore(exp, scoreScratch_);
    std::string& t = infoText->text;
    t.assign(displayName);
    t.append(" (");
    t.append(scoreScratch_);
    t.push_back(')');
}

void AIMovement::LevelUp() {
    UpgradeManager* um = referencesManager ? referencesManager->upgradeManager : nullptr;
    if (!um) return;
    const std::vector<UpgradeType>& available = um->GetAvailableUpgrades();
    if (available.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(available.size()));
    um->Upgrade(available[static_cast<std::size_t>(pick)]);
}

// The colour goes back first, so a hit during a running tween restarts from the base colour, not a
// half-blended one.
void AIMovement::DamageTween() {
    ResetColor();
    if (tweenDamage) tweenDamage->DORestart();
}

void AIMovement::ResetColor() {
    if (thisMesh) thisMesh->material.color = StartColor.ToColor();
}

// Takes the current colour as the base for ResetColor, so the body must be painted before this
// call. A null target keeps the former mesh, tween and colour.
void AIMovement::SetUpMeshValues(engine::Transform* target) {
    if (!target) return;
    thisMesh = target->GetComponent<engine::MeshRenderer>();
    tweenDamage = target->GetComponent<engine::TweenAnimation>();
    if (thisMesh) StartColor = engine::Color32::From(thisMesh->material.color);
}

void AIMovement::InitializeValues() {
    AllReferencesManager* hub = referencesManager;
    if (!hub) return;
    StatsManager* stats = hub->statsManager;
    UpgradeManager* um = hub->upgradeManager;
    GameController* gc = hub->gameController;
    if (stats) stats->SetUpgradeLevels();
    wasShooting = false;

    // Swapped with the pool in place: a respawn under a long name takes nothing from the heap.
    if (hub->gameValues_Manager) hub->gameValues_Manager->SwapName(displayName);
    if (infoText) {
        // Written here directly because SetExp skips a bot that is off screen.
        infoText->text.assign(displayName);
        infoText->text.append(" (0)");
    }
    moveDir = {engine::Random::Range(-1.f, 1.f), 0.f, engine::Random::Range(-1.f, 1.f)};

    // Both resets come before EarnExp, so the new life's experience is neither added to the old
    // one nor wiped again.
    if (um) um->Reset();
    if (stats) stats->Reset();

    const AllReferencesManager* player = gc ? gc->playerReferencesManager : nullptr;
    const int L = player && player->upgradeManager ? player->upgradeManager->level : 1;
    const float u = engine::Random::value();
    const int k = u <= 0.08f ? engine::Random::Range(L + 20, L + 60) : engine::Random::Range(L - 10, L + 10);
    if (gc && um) {
        float sum = gc->ExpPerLevel(0);
        for (int n = 1; n < L + k; ++n)
            sum += gc->ExpPerLevel(n);
        um->EarnExp(sum);
    }

    if (stats) {
        // Comes last, so the refill follows any change that EarnExp brings to the stats.
        stats->ResetHealth();
        stats->ResetDead();
    }
}

// Bots are cloned from a template, so pointers to the tank's own parts must move to the copy's
// parts; otherwise each copy would drive the template.
void AIMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(referencesManager);
    map.Remap(audioSource_fire);
    map.Remap(infoText);
    map.Remap(thisMesh);
    map.Remap(tweenDamage);
    // Targets and buffered colliders belong to the original's life, not the copy's.
    targetShape = targetEnemy = nullptr;
    hitColliders.fill(nullptr);
}

} // namespace polytank
