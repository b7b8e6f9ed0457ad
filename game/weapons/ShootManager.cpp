/*
 * Turns fire requests into volleys and swaps cannon sets between them. Shoot runs a whole volley
 * in one call, gated by the owner's reload time, and hands each barrel's placement to the bullet
 * pool before pushing the tank back. isShooting and isUpdating keep a volley and a swap apart,
 * while lastShootTime and lastTime throttle shots and recoil animations separately.
 */
#include "game/weapons/ShootManager.h"

#include "game/arena/VisibilityManager.h"
#include "game/core/BaseUpgrade.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/BulletPoolManager.h"
#include "game/weapons/CannonInfo.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

void ShootManager::Start() {
    if (localReferencesManager && localReferencesManager->gameController)
        shootY = localReferencesManager->gameController->shootY;
}

// Every refusal returns before isShooting is set, so a rejected call cannot leave a pending cannon
// swap waiting.
bool ShootManager::Shoot() {
    if (isUpdating) return false;
    // A tank that has not been given a cannon set yet has nothing to fire.
    if (!currentCanon || !localReferencesManager) return false;
    AllReferencesManager& hub = *localReferencesManager;
    const float now = engine::Time::time();
    const float interval = hub.statsManager ? hub.statsManager->timeBetweenSots() : 1.f;
    // Starting at -100, lastShootTime lets a fresh tank fire at once: at time 0 with a 1 s
    // interval, 100 s have passed.
    if (interval > now - lastShootTime) return false;

    isShooting = true;
    lastShootTime = now;
    count = 0;
    const std::size_t cannons = currentCanon->canons.size();
    const float shootForce = hub.upgradeManager && hub.upgradeManager->currentBaseUpgrade
                                 ? hub.upgradeManager->currentBaseUpgrade->shootForce
                                 : 0.f;
    // A shootForce of 12 over 4 cannons gives each barrel a push of 3; an empty set gets 0 instead
    // of a division by zero.
    const float share = cannons > 0 ? shootForce / static_cast<float>(cannons) : 0.f;
    for (engine::Transform* barrel : currentCanon->barrels) {
        if (barrel) {
            // One look at the barrel's placement: a shot moves neither the barrel nor the tank.
            engine::Vector3 tip, scale;
            engine::Quaternion aim;
            barrel->GetWorld(tip, aim, scale);
            if (hub.bulletPoolManager)
                hub.bulletPoolManager->Trigger(&hub, {tip.x, shootY, tip.z}, aim, scale);
            // Each barrel pushes back on its own: barrels pointing apart partly cancel.
            if (hub.thisRb)
                hub.thisRb->AddForce(-(aim * engine::Vec::forward) * share, engine::ForceMode::Impulse);
        }
        ++count;
    }
    ++volleysFired;
    if (hub.visibilityManager && hub.visibilityManager->isVisible) CanonsAnim();
    isShooting = false;
    return true;
}

void ShootManager::CanonsAnim() {
    const float now = engine::Time::time();
    // With 0.1 s between animations, a volley 0.05 s after the last start leaves the running one
    // alone.
    if (now - lastTime < timeBetween) return;
    lastTime = now;
    if (!currentCanon) return;
    const CannonInfo& set = *currentCanon;
    for (std::size_t i = 0; i < set.barrels.size() && i < set.canons.size(); ++i) {
        // Back to the rest pose first, so a recoil cut short by the next volley starts clean.
        if (set.canons[i] && i < set.canonScales.size()) set.canons[i]->SetLocalScale(set.canonScales[i]);
        if (i < set.tweens.size() && set.tweens[i]) set.tweens[i]->DORestart();
    }
}

// Stopping the pending routine first lets the newest set win. Only the address is kept, so the
// CannonInfo must outlive its use here.
void ShootManager::SetCanons(const CannonInfo& cc) {
    if (!gameObject().activeInHierarchy()) return;
    StopRoutine("SetCanons_CR");
    StartRoutine("SetCanons_CR", SetCanons_CR(&cc));
}

engine::Routine ShootManager::SetCanons_CR(const CannonInfo* cc) {
    while (isShooting) {
        isUpdating = false;
        co_await engine::NextFrame{};
    }
    isUpdating = true;
    currentCanon = cc;
    isUpdating = false;
}

void ShootManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
