#include "game/weapons/BulletMovement_Singleplayer.h"

#include "game/weapons/BulletMovement.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void BulletMovement_Singleplayer::OnEnable() {
    // Filled in with the bullet pool feature.
}

void BulletMovement_Singleplayer::Update() {
    // Filled in with the bullet pool feature.
}

void BulletMovement_Singleplayer::OnBecameInvisible() {
    // Filled in with the bullet pool feature.
}

void BulletMovement_Singleplayer::RemapReferences(const engine::CloneMap& map) {
    map.Remap(bulletMovement);
}

} // namespace polytank
