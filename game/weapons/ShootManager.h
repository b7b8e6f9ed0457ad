#pragma once
// Fires a tank's volleys: one pooled bullet from every barrel of the current cannon set, at
// most once per reload interval, with a recoil push shared among the cannons and the cannons'
// recoil animation while the tank is on screen.

#include "engine/core/Component.h"

namespace polytank {

class AllReferencesManager;
struct CannonInfo;

class ShootManager : public engine::Component {
    POLY_COMPONENT(ShootManager)
public:
    AllReferencesManager* localReferencesManager = nullptr;
    float lastShootTime = -100;               // game time of the last volley, seconds
    float shootY = 2;                         // bullet spawn height (taken from the match rules)
    int count = 0;                            // barrel being fired in a volley
    const CannonInfo* currentCanon = nullptr; // the installed cannon set
    bool isShooting = false;                  // a volley is being fired
    bool isUpdating = false;                  // a new set is being installed
    float timeBetween = 0.1f;                 // seconds between two recoil animations
    float lastTime = -100;                    // game time the recoil animation last started
    int volleysFired = 0;                     // volleys fired since creation (reports)

    /// Fires a volley when the reload interval allows; true when it did.
    bool Shoot();
    /// Restarts every cannon's recoil animation (throttled).
    void CanonsAnim();
    /// Installs a cannon set (ignored while the tank is inactive).
    void SetCanons(const CannonInfo& cc);
    engine::Routine SetCanons_CR(const CannonInfo* cc);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Start() override;
};

} // namespace polytank
