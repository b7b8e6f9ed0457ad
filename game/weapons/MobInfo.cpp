/*
 * Fills a drone's record once from its object, caching the components that later code reaches
 * through it; a null object leaves the cached pointers null.
 */
#include "game/weapons/MobInfo.h"

#include "game/weapons/BulletLogic.h"
#include "game/weapons/MobMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace polytank {

MobInfo::MobInfo(engine::GameObject* go, engine::Vector3 startPos, int ID_)
    : ID(ID_), gameObject(go), startPosRange(startPos) {
    if (!go) return;
    transform = &go->transform();
    bulletLogic = go->GetComponent<BulletLogic>();
    mobMovement = go->GetComponent<MobMovement>();
    if (bulletLogic) bulletLogic->ID = ID;
}

} // namespace polytank
