#pragma once
// Hit resolution of a bullet or drone: deals the owner's bullet damage, credits experience and
// spends the projectile's penetration budget until it is used up.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Collider;
class Transform;
} // namespace engine

namespace polytank {

class AllReferencesManager;
class AIMovement;
class BulletRegistry;
struct BulletInfo;

/// Where a projectile's record sits in a registry, so a contact finds it without a lookup by
/// name. A copy of the projectile starts without one: it is registered, or not, on its own.
struct RegistryEntry {
    const BulletRegistry* registry = nullptr;
    const std::string* key = nullptr; // the record's name in that registry
    const BulletInfo* record = nullptr;
    RegistryEntry() = default;
    RegistryEntry(const RegistryEntry&) {}
    RegistryEntry& operator=(const RegistryEntry&) { return *this; }
};

class BulletLogic : public engine::Component {
    POLY_COMPONENT(BulletLogic)
public:
    AllReferencesManager* localReferencesManager = nullptr; // the owner's hub
    int ID = -1;
    float penetration = 0;        // budget of the current flight
    float penetrationEaten = 0;   // spent so far
    float exp = 0;                // reward of the last damaging hit
    float expMultiplayer = 0.25f; // share of a killed tank's value a projectile kill earns
    engine::Transform* thisTr = nullptr;
    AIMovement* triggerAIM = nullptr; // bot hit last
    RegistryEntry registered;         // set by the registry

    void HandleEnemie(engine::Collider& other);
    void HandlePlayer(engine::Collider& other);
    void HandleShape(engine::Collider& other);
    void HandleDiamond(engine::Collider& other);
    void HandleBullet(engine::Collider& other);
    void HandleMob(engine::Collider& other);
    void HandleMultiplayerEnemie(engine::Collider& other);
    void HandleMultiplayerBullet(engine::Collider& other);
    void HandleMultiplayerMob(engine::Collider& other);
    /// Spends `penetrationCost`; deactivates the projectile once the budget is used up.
    void CheckDisableBullet(float penetrationCost);
    void DisableBullet();

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // What this projectile pays for touching another bullet or drone; false when it pays nothing.
    // `otherLogic` is the other projectile's BulletLogic when the caller has it at hand.
    bool BulletCost(const engine::Collider& other, const BulletLogic* otherLogic, float& cost) const;
    bool MobCost(const engine::Collider& other, float& cost) const;
    bool ProjectileCost(const engine::Collider& other, const BulletLogic* otherLogic, float& cost) const;
    /// Charges both projectiles of a contact at once (each by its own rule).
    void SettleProjectileContact(engine::Collider& other);

    engine::Collider* thisCollider_ = nullptr;
    const BulletLogic* settledWith_ = nullptr; // the projectile whose contact was settled last
    double settledAt_ = -1;                    // physics time of that contact
};

} // namespace polytank
