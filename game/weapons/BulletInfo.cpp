/*
 * Builds a pooled bullet's record by searching its children and components once, so later users
 * follow pointers instead. Parts the object lacks stay null.
 */
#include "game/weapons/BulletInfo.h"

#include "game/multiplayer/BulletMovement_Multiplayer.h"
#include "game/weapons/BulletLogic.h"
#include "game/weapons/BulletMovement.h"
#include "game/weapons/BulletMovement_Singleplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace polytank {

BulletInfo::BulletInfo(engine::GameObject* go, int ID_) : ID(ID_), gameObject(go) {
    // A null object leaves a record that holds just its ID.
    if (!go) return;
    transform = &go->transform();
    // Taken by position, so the shadow must stay the first child; the rim is found by name and may
    // sit after it.
    shadow = transform->childCount() > 0 ? transform->GetChild(0) : nullptr;
    if (engine::Transform* r = transform->Find("Rim"))
        rim = r->gameObject().GetComponent<engine::MeshRenderer>();
    renderer = go->GetComponent<engine::MeshRenderer>();
    bulletLogic = go->GetComponent<BulletLogic>();
    bulletMovement = go->GetComponent<BulletMovement>();
    bulletMovement_Singleplayer = go->GetComponent<BulletMovement_Singleplayer>();
    bulletMovement_Multiplayer = go->GetComponent<BulletMovement_Multiplayer>();
    if (bulletLogic) bulletLogic->ID = ID;
    if (bulletMovement_Multiplayer) isMultiplayerBullet = true;
}

} // namespace polytank
