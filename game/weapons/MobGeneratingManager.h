#pragma once
// Drones of drone classes: deploys them one per reload interval onto a ring around the tank,
// sends them ahead of the aim while the owner fires and redeploys used-up ones.

#include "game/weapons/MobInfo.h"

#include "engine/core/Component.h"
#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace polytank {

class AllReferencesManager;

class MobGeneratingManager : public engine::Component {
    POLY_COMPONENT(MobGeneratingManager)
public:
    engine::Vector3 target{0.f}; // chase point in the drones' parent space
    float speed = 0;             // drones' speed factor: the owner's bullet speed
    AllReferencesManager* localReferencesManager = nullptr;
    std::vector<engine::GameObject*> mobTriangles; // the tank's triangle drones
    std::vector<engine::GameObject*> mobSquares;   // the tank's square drones
    std::vector<MobInfo*> customMobTriangles;      // their registry records
    std::vector<MobInfo*> customMobSquares;
    std::vector<MobInfo*> currentMobs;               // the set in use
    bool isShooting = false;                         // drones chase while set
    bool stopLookRotating = true;                    // drones spin in place while set
    bool canPlay = false;                            // deployment running
    std::vector<engine::Vector3> positionsTriangles; // ring slots
    std::vector<engine::Vector3> positionsSquares;

    /// Chooses the set by the class's mob type and starts deploying.
    void Begin();
    /// Stops deploying and deactivates every drone of the set.
    void Stop();
    void StartShooting() { isShooting = true; }
    void StopShooting() { isShooting = false; }
    void DisableMob(int ID);
    /// Deploys a drone at its ring slot.
    void SetupMob(MobInfo* mob);
    engine::Vector3 GetSphericalPosition(int i, int type) const;
    void InitSphericalPositions();
    engine::Routine MobGeneration();
    engine::Routine RegenerateMob(MobInfo* mob);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// The owner's current seconds between shots, which also pace the drones.
    float ReloadInterval() const;
};

} // namespace polytank
