/*
 * Turns trigger contacts on a shape or diamond into reports to the world mirror. It first works
 * out which tank is behind the contact, from the touching body or from the projectile's owner, and
 * drops it unless that is the local player. A diamond contact then reports a touch, a shape
 * contact a hit with its damage.
 */
#include "game/multiplayer/MPWorldContact.h"

#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/multiplayer/MPDiamondLogic.h"
#include "game/multiplayer/MPShapeTakeDamage.h"
#include "game/multiplayer/MPWorldMirror.h"
#include "game/tank/StatsManager.h"
#include "game/weapons/BulletLogic.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace polytank {

namespace {
constexpr float kShapeHitCost = 1.5f; // penetration a shape eats, as in single-player
} // namespace

void MPWorldContact::Awake() {
    if (!mirror) mirror = FindService<MPWorldMirror>(scene(), "MPWorldMirror");
}

void MPWorldContact::OnTriggerEnter(engine::Collider& other) {
    if (!mirror) return;
    engine::GameObject& go = other.gameObject();
    AllReferencesManager* hub = nullptr;
    BulletLogic* projectile = nullptr;
    bool body = false;
    if (go.CompareTag("Player")) {
        hub = go.GetComponentInParent<AllReferencesManager>();
        body = true;
    } else if (go.CompareTag("Bullet") || go.CompareTag("MobTriangle") || go.CompareTag("MobSquare")) {
        projectile = go.GetComponent<BulletLogic>();
        // A projectile counts for the tank that owns it; one without a BulletLogic has no owner
        // and is ignored.
        hub = projectile ? projectile->localReferencesManager : nullptr;
    }
    // Only the local player speaks for itself; other tanks' hits are theirs to report.
    if (!hub || !hub->isPlayer || !hub->statsManager) return;

    // Diamond is tested first, so an object with both references set acts as a diamond.
    if (diamond) {
        mirror->DiamondTouched(diamond->serverDiamond.ID);
        return;
    }
    if (!shape) return;
    const float damage = body ? hub->statsManager->bodyDamange() : hub->statsManager->bulletDamage();
    mirror->ShapeHit(shape->serverShape.ID, hub, damage);
    // Drones share the bullet damage but pay no penetration.
    if (projectile && go.CompareTag("Bullet")) projectile->CheckDisableBullet(kShapeHitCost);
}

void MPWorldContact::RemapReferences(const engine::CloneMap& map) {
    map.Remap(shape);
    map.Remap(diamond);
}

} // namespace polytank
