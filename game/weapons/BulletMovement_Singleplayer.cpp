#include "game/weapons/BulletMovement_Singleplayer.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameValues_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/tank/StatsManager.h"
#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace polytank {

void BulletMovement_Singleplayer::Awake() {
    thisTr_ = &transform();
}

void BulletMovement_Singleplayer::OnEnable() {
    flightLink.live = true;
    flightLink.Report();
    if (!bulletMovement) return;
    // The pool sets the shooter before it activates the bullet, so this is the current shooter.
    const AllReferencesManager* shooter = bulletMovement->localReferencesManager;
    const float speed = shooter && shooter->statsManager ? shooter->statsManager->bulletSpeed() : 0.f;
    bulletMovement->Init(speed);
}

void BulletMovement_Singleplayer::OnDisable() {
    flightLink.live = false;
    flightLink.Report();
}

void BulletMovement_Singleplayer::Start() {
    // The scene's Update reaches a component only once it has started: so does the flight pass.
    flightLink.started = true;
    flightLink.Report();
    if (!flightLink.flying)
        engine::Log::Warning("weapons", "a bullet outside a pool's flight pass does not move");
}

// Inline in Fly: every bullet in flight asks this every frame, and nearly always flies on.
inline void BulletMovement_Singleplayer::StopAtWall() {
    const AllReferencesManager* shooter = bulletMovement->localReferencesManager;
    const GameValues_Manager* arena = shooter ? shooter->gameValues_Manager : nullptr;
    if (!arena) return;
    const engine::Vector3& b = arena->Bounds;
    if (b.x <= 0.f || b.z <= 0.f) return;
    engine::Vector3 p, scale;
    engine::Quaternion turn;
    thisTr_->GetWorld(p, turn, scale);
    // The walls' inner faces stand on the floor's edge; a shot ends where its rim meets them.
    const float r = 0.5f * std::fabs(scale.x);
    if (std::fabs(p.x) + r < b.x && std::fabs(p.z) + r < b.z) return;
    LandAtWall(p, r, b);
}

void BulletMovement_Singleplayer::Fly(float dt, float now) {
    if (!bulletMovement) return;
    // A move never switches the bullet: only an ended flight needs its object asked.
    if (bulletMovement->NextMove(dt, now) || gameObject().activeSelf()) StopAtWall();
}

void BulletMovement_Singleplayer::LandAtWall(const engine::Vector3& p, float r, const engine::Vector3& b) {
    const AllReferencesManager* shooter = bulletMovement->localReferencesManager;
    const auto* look = gameObject().GetComponent<engine::MeshRenderer>();
    if (look && shooter->particles_Manager) {
        const engine::Vector3 at{std::clamp(p.x, -b.x + r, b.x - r), p.y, std::clamp(p.z, -b.z + r, b.z - r)};
        shooter->particles_Manager->PlayImpactParticle(at, look->material.color);
    }
    bulletMovement->DisableBullet();
}

void BulletMovement_Singleplayer::OnBecameInvisible() {
    if (bulletMovement && !AllReferencesManager::isMulti) bulletMovement->DisableBullet();
}

void BulletMovement_Singleplayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(bulletMovement);
}

} // namespace polytank
