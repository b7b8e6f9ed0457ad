#include "game/weapons/BulletMovement.h"

namespace polytank {

void BulletMovement::Awake() {
    thisTr = &transform();
}

void BulletMovement::Init(float endSpeed_) {
    // Filled in with the bullet pool feature.
    endSpeed = endSpeed_;
}

void BulletMovement::NextMove() {
    // Filled in with the bullet pool feature.
}

void BulletMovement::DisableBullet() {
    // Filled in with the bullet pool feature.
}

} // namespace polytank
