/*
 * Runs a tank's drones from registration to respawn. Awake registers both sets and keeps pointers
 * to the registry's records; Begin picks the set for the tank's class and starts a routine that
 * places and activates its drones in turn. While play is on, LateUpdate refreshes the shared speed
 * and target and starts a respawn for a drone it finds inactive. Stop ends the routines and
 * switches the current set off.
 */
#include "game/weapons/MobGeneratingManager.h"

#include "game/core/BaseUpgrade.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/MobMovement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace polytank {

namespace {
constexpr float kChaseDistance = 15.f; // how far ahead of the aim the drones chase

// Spreads n points evenly on a unit circle in the XZ plane: n = 4 gives, up to rounding, (1,0,0),
// (0,0,1), (-1,0,0) and (0,0,-1). With n = 0 the ring is empty and nothing is divided.
void BuildRing(std::vector<engine::Vector3>& ring, std::size_t n) {
    ring.assign(n, engine::Vector3(0.f));
    for (std::size_t k = 0; k < n; ++k) {
        float a = static_cast<float>(k) * 360.f / static_cast<float>(n) * engine::Mathf::Deg2Rad;
        ring[k] = engine::Vector3(std::cos(a), 0.f, std::sin(a));
    }
}
} // namespace

void MobGeneratingManager::Awake() {
    GameController* rules = localReferencesManager ? localReferencesManager->gameController : nullptr;
    if (!rules) {
        if (!mobTriangles.empty() || !mobSquares.empty())
            engine::Log::Error("weapons", "drones need the match rules to be registered; they stay idle");
        InitSphericalPositions();
        return;
    }
    auto registerSet = [rules](const std::vector<engine::GameObject*>& objects,
                               std::vector<MobInfo*>& records) {
        records.clear();
        for (engine::GameObject* go : objects) {
            if (!go) continue;
            int id = rules->GetNextBulletID();
            std::string name = std::to_string(id);
            go->SetName(name);
            rules->AddMob(name, MobInfo(go, engine::Vector3(0.f), id));
            // The registry's copy is the record every part of the game shares.
            auto it = rules->registry.mobsInRoom.find(name);
            if (it != rules->registry.mobsInRoom.end()) records.push_back(&it->second);
        }
    };
    registerSet(mobTriangles, customMobTriangles);
    registerSet(mobSquares, customMobSquares);
    // Either set is copied in when the tank takes a class; sized now, that copy never allocates.
    currentMobs.reserve(std::max(customMobTriangles.size(), customMobSquares.size()));
    InitSphericalPositions();
}

void MobGeneratingManager::LateUpdate() {
    if (!canPlay || currentMobs.empty() || !localReferencesManager) return;
    StatsManager* stats = localReferencesManager->statsManager;
    speed = stats ? stats->bulletSpeed() : 0.f;
    for (MobInfo* mob : currentMobs) {
        if (!mob || !mob->gameObject) continue;
        if (!mob->gameObject->activeSelf() && !mob->isGenerating) {
            // Set before the routine starts, so the next frame does not start a second respawn for
            // the same drone; SetupMob clears it.
            mob->isGenerating = true;
            StartRoutine("RegenerateMob", RegenerateMob(mob));
        }
    }
    engine::Transform* aim = localReferencesManager->rotateTr();
    if (isShooting && aim) {
        // An offset, not a point in the world: an aim along +z gives (0, 0, 15) wherever the tank
        // stands.
        target = aim->forward() * kChaseDistance;
        stopLookRotating = false;
    } else {
        target = engine::Vector3(0.f);
        stopLookRotating = true;
    }
}

void MobGeneratingManager::Begin() {
    const BaseUpgrade* cls = localReferencesManager && localReferencesManager->upgradeManager
                                 ? localReferencesManager->upgradeManager->currentBaseUpgrade
                                 : nullptr;
    // A tank with no class yet gets the triangles, the same default MobGeneration uses.
    bool triangles = !cls || cls->mobType == MobType::TRIANGLE;
    // Stop switches off whatever this list holds, so it has to run before a change of class
    // replaces the list here.
    currentMobs = triangles ? customMobTriangles : customMobSquares;
    canPlay = true;
    StartRoutine("MobGeneration", MobGeneration());
}

void MobGeneratingManager::Stop() {
    canPlay = false;
    // A respawn still waiting would switch its drone on again after the stop. With canPlay already
    // false, LateUpdate starts no new ones for the drones disabled below.
    StopAllRoutines();
    for (MobInfo* mob : currentMobs)
        if (mob) DisableMob(mob->ID);
}

void MobGeneratingManager::DisableMob(int ID) {
    GameController* rules = localReferencesManager ? localReferencesManager->gameController : nullptr;
    if (!rules) return;
    // The key is the decimal name Awake gave the drone; an unknown ID changes nothing.
    auto it = rules->registry.bulletsAndMobsInRoom.find(std::to_string(ID));
    if (it != rules->registry.bulletsAndMobsInRoom.end() && it->second) it->second->SetActive(false);
}

void MobGeneratingManager::SetupMob(MobInfo* mob) {
    if (!mob || !mob->gameObject) return;
    // Cleared so that the drone's next deactivation can start a respawn.
    mob->isGenerating = false;
    // Placed before activation, so the drone does not appear where it was last switched off.
    if (mob->mobMovement)
        mob->gameObject->transform().SetLocalPosition(mob->mobMovement->GetRealStartPosition());
    mob->gameObject->SetActive(true);
}

engine::Vector3 MobGeneratingManager::GetSphericalPosition(int i, int type) const {
    const std::vector<engine::Vector3>* ring = nullptr;
    if (type == static_cast<int>(MobType::SQUARE))
        ring = &positionsSquares;
    else if (type == static_cast<int>(MobType::TRIANGLE))
        ring = &positionsTriangles;
    // A bad index or another type gives the ring's centre.
    if (!ring || i < 0 || i >= static_cast<int>(ring->size())) return engine::Vector3(0.f);
    return (*ring)[static_cast<std::size_t>(i)];
}

void MobGeneratingManager::InitSphericalPositions() {
    BuildRing(positionsTriangles, mobTriangles.size());
    BuildRing(positionsSquares, mobSquares.size());
}

engine::Routine MobGeneratingManager::MobGeneration() {
    const BaseUpgrade* cls = localReferencesManager && localReferencesManager->upgradeManager
                                 ? localReferencesManager->upgradeManager->currentBaseUpgrade
                                 : nullptr;
    MobType type = cls ? cls->mobType : MobType::TRIANGLE;
    // The reference is held across the waits below; it names a member list that Begin copies but
    // does not change.
    const std::vector<MobInfo*>& mobs = type == MobType::TRIANGLE ? customMobTriangles : customMobSquares;
    for (std::size_t k = 0; k < mobs.size(); ++k) {
        // The wait comes before each drone: at 0.5 s this loop reaches index 0 after half a second
        // and index 3 after about two. The interval is read anew each time, so a changed reload
        // stat counts from the next wait.
        co_await engine::WaitSeconds{ReloadInterval()};
        MobInfo* mob = mobs[k];
        if (!mob) continue;
        mob->startPosRange = GetSphericalPosition(static_cast<int>(k), static_cast<int>(type));
        SetupMob(mob);
    }
}

engine::Routine MobGeneratingManager::RegenerateMob(MobInfo* mob) {
    // The drone's startPosRange is left alone, so a place given by MobGeneration is kept.
    co_await engine::WaitSeconds{ReloadInterval()};
    SetupMob(mob);
}

float MobGeneratingManager::ReloadInterval() const {
    StatsManager* stats = localReferencesManager ? localReferencesManager->statsManager : nullptr;
    // Without stats a drone takes one second.
    return stats ? stats->timeBetweenSots() : 1.f;
}

// The record lists are not remapped: they point into the registry, and Awake clears and refills
// them when it has the match rules.
void MobGeneratingManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
    map.Remap(mobTriangles);
    map.Remap(mobSquares);
}

} // namespace polytank
