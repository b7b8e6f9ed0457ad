#pragma once
// The single-player bullet pool: creates bullets, names them by registry ID, registers them
// with the match rules and hands a free one out for every barrel that fires.

#include "game/weapons/BulletInfo.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <string>

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;
class BulletFlights;
class GameController;

class BulletPoolManager : public engine::Component {
    POLY_COMPONENT(BulletPoolManager)
public:
    GameController* gameController = nullptr;
    engine::GameObject* item = nullptr; // the bullet template
    int startNumber = 0;                // bullets created in advance
    bool tintByShooter = true;          // a bullet takes the colour of the tank that fired it
    static inline const engine::Color playerRimColor{1.f, 1.f, 1.f, 0.95f};   // ring round the player's shots
    static inline const engine::Color botRimColor{0.08f, 0.08f, 0.1f, 0.75f}; // ring round every bot's shots

    /// Creates, names (by a new registry ID) and registers one inactive bullet. Returns its
    /// record, or null (logged) without a GameController or a bullet template.
    BulletInfo* AddToList();
    /// Fires the first free single-player bullet (registration order) for `referencesManager`
    /// at `position` with `rotation`, uniformly scaled by `scale.x`. When every bullet is in
    /// flight the pool grows by one (AddToList), so a shot is never dropped; it returns null
    /// only when it cannot make bullets at all. `referencesManager` may be null (no owner, no
    /// tint).
    BulletInfo* Trigger(AllReferencesManager* referencesManager, const engine::Vector3& position,
                        const engine::Quaternion& rotation, const engine::Vector3& scale);
    /// Registers an existing record under `key`.
    void AddToList(const std::string& key, const BulletInfo& bullet);
    /// Deactivates every registered bullet.
    void ResetEverything();
    /// Single-player bullets now in flight (for reports and tests).
    int CountInFlight() const;
    /// Single-player bullets the pool holds, free or in flight.
    int CountPooled() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;

private:
    BulletFlights* flights_ = nullptr; // flies the bullets made here, made with the first of them

    static void TintLikeShooter(BulletInfo& bullet, const AllReferencesManager* shooter);
};

} // namespace polytank
