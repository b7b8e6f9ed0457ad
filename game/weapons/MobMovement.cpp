/*
 * Eases a drone towards a destination picked afresh in each LateUpdate, in its parent's local
 * space. Firing state, speed, chase point and spin flag are read from the tank's
 * MobGeneratingManager, so its drones share them; the ring slot comes from the drone's own record.
 * Without a manager the drone stays where it is.
 */
#include "game/weapons/MobMovement.h"

#include "game/match/AllReferencesManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/MobInfo.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace polytank {

namespace {
// A slot at (1, 0, 0) on a tank of scale 1.5 lands at (9, 0, 0).
constexpr float kRingRadius = 6.f;  // ring radius per unit of tank scale
constexpr float kSpinSpeed = 180.f; // degrees per second while idling at the slot
} // namespace

void MobMovement::Awake() {
    thisTr = &transform();
    // Each drone keeps its own offset, so chasing drones spread around the chase point.
    float x = engine::Random::Range(-0.8f, 0.8f);
    float z = engine::Random::Range(-0.9f, 0.9f);
    random = engine::Vector3(x, 0.f, z);
}

MobGeneratingManager* MobMovement::Manager() const {
    return localReferencesManager ? localReferencesManager->mobGeneratingManager : nullptr;
}

void MobMovement::LateUpdate() {
    MobGeneratingManager* manager = Manager();
    if (!manager) return;
    speed = GetSpeed();
    // An online player's drones never chase from here; they keep to their slots.
    bool chasing = !localReferencesManager->isOnlinePlayer && manager->isShooting;
    engine::Vector3 destination = chasing ? manager->target + random : GetRealStartPosition();
    engine::Vector3 local = thisTr->localPosition();
    end = destination;
    dir = destination - local;

    float dt = engine::Time::deltaTime();
    // Part of the remaining gap covered this frame: speed 20, smooth 0.1 and dt 0.02 give 0.04, so
    // the drone slows as it nears. The clamp below stops a long frame from overshooting.
    float fraction = speed * smooth * dt;
    // Closer than one step the drone holds still instead of jittering about its destination.
    if (engine::Vec::Distance(local, destination) >= fraction)
        thisTr->SetLocalPosition(local + dir * engine::Mathf::Clamp01(fraction));

    if (StopLookRotating())
        thisTr->Rotate(engine::Vec::up, kSpinSpeed * dt, engine::Space::Self);
    else if (engine::Vec::SqrMagnitude(dir) > 0.f)
        thisTr->SetRotation(engine::Quat::LookRotation(dir, engine::Vec::up));
}

float MobMovement::GetSpeed() const {
    MobGeneratingManager* manager = Manager();
    return manager ? manager->speed : 0.f;
}

bool MobMovement::StopLookRotating() const {
    MobGeneratingManager* manager = Manager();
    return manager ? manager->stopLookRotating : true;
}

// Without a record the home is the parent's origin.
engine::Vector3 MobMovement::GetRealStartPosition() const {
    if (!mob) return engine::Vector3(0.f);
    engine::Transform* tank = localReferencesManager ? localReferencesManager->thisTr : nullptr;
    float scale = tank ? tank->lossyScale().x : 1.f;
    return mob->startPosRange * scale * kRingRadius;
}

void MobMovement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
