#include "game/weapons/BulletLogic.h"

#include "game/core/AllReferencesManager.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace polytank {

void BulletLogic::Awake() {
    thisTr = &transform();
}

void BulletLogic::OnEnable() {
    // Filled in with the hit resolution feature.
}

void BulletLogic::OnTriggerEnter(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleEnemie(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandlePlayer(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleShape(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleDiamond(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleBullet(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleMob(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleMultiplayerEnemie(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleMultiplayerBullet(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::HandleMultiplayerMob(engine::Collider&) {
    // Filled in with the hit resolution feature.
}

void BulletLogic::CheckDisableBullet(float penetrationCost) {
    penetrationEaten += penetrationCost;
    if (penetration <= penetrationEaten) DisableBullet();
}

void BulletLogic::DisableBullet() {
    gameObject().SetActive(false);
}

void BulletLogic::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
