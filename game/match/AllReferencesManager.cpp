/*
 * Fills a tank's hub when it is created, then tells other code which transform aims, which one
 * rolls and which renderer shows the body. Awake relies on the pointers to the tank's own parts
 * being set already and adds the scene's services, looked up by object name. SetRotationType
 * stores the body's turning mode and transform as a pair, and rotateTr, rollingTr and
 * currentBodyRenderer work from that state, so their answers change when the body does. A copied
 * tank has its part pointers redirected by RemapReferences.
 */
#include "game/match/AllReferencesManager.h"

#include "game/arena/Diamonds_Manager.h"
#include "game/arena/Shapes_Manager.h"
#include "game/bots/AIEnemies_Manager.h"
#include "game/core/ServiceLookup.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/match/TankWiring.h"
#include "game/multiplayer/MPUi_Manager.h"
#include "game/presentation/Audio_Manager.h"
#include "game/presentation/Particles_Manager.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/Protection_Manager.h"
#include "game/tank/UpgradeManager.h"
#include "game/ui/GameUi_Manager.h"
#include "game/ui/MatchNotices.h"
#include "game/ui/Ui_Manager.h"
#include "game/weapons/BulletPoolManager.h"

#include "engine/core/Assert.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/arena/VisibilityManager.h"
#include "game/bots/AIMovement.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"

namespace polytank {

// The role comes from which movement pointer is set, so both must be decided before this runs.
// `isMulti` is static: each tank that awakes rewrites it for all of them.
void AllReferencesManager::Awake() {
    engine::Scene& s = scene();
    isMulti = s.name() == "MultiplayerScene";
    isPlayer = playerMovement != nullptr;
    isAI = aiMovement != nullptr;
    if (isMulti) {
        engine::GameObject* o = s.Find("MPUi_Manager");
        mpUi_Manager = o ? o->GetComponent<MPUi_Manager>() : nullptr;
    } else {
        ui_Manager = FindService<Ui_Manager>(s, "Ui_Manager");
        aiEnemies_Manager = FindService<AIEnemies_Manager>(s, "AIEnemies_Manager");
    }
    gameValues_Manager = FindService<GameValues_Manager>(s, "GameValues_Manager");
    gameUi_Manager = FindService<GameUi_Manager>(s, "GameUi_Manager");
    gameController = FindService<GameController>(s, "GameController");
    shapes_Manager = FindService<Shapes_Manager>(s, "Shapes_Manager");
    diamonds_Manager = FindService<Diamonds_Manager>(s, "Diamonds_Manager");
    particles_Manager = FindService<Particles_Manager>(s, "Particles_Manager");
    audio_Manager = FindService<Audio_Manager>(s, "Audio_Manager");
    smoothCameraFollow = FindService<SmoothCameraFollow>(s, "MainCamera");
    bulletPoolManager = FindService<BulletPoolManager>(s, "BulletPoolManager");
    matchNotices = FindService<MatchNotices>(s, "MatchNotices");
    protection_Manager = gameObject().GetComponent<Protection_Manager>();
    POLY_VALIDATE(TankHubIsWired(*this), "a tank component is not wired to its hub (see WireTankHub)");
}

// The class is tested before the body type, so a MOB_GENERATING_CANNONS class turns its own
// transform whatever `rotateType` says. Without an upgrade manager or a current class, the body
// type alone decides.
engine::Transform* AllReferencesManager::rotateTr() const {
    const BaseUpgrade* bu = upgradeManager ? upgradeManager->currentBaseUpgrade : nullptr;
    if (bu && bu->cannonType == CannonType::MOB_GENERATING_CANNONS) return mobGenRotateTr;
    if (rotateType == RotateType::ROLLING || rotateType == RotateType::CANNON) return upgradesTr;
    return meshTr;
}

engine::Transform* AllReferencesManager::rollingTr() const {
    return rotateType == RotateType::ROLLING ? currentBodieTr : nullptr;
}

void AllReferencesManager::SetRotationType(RotateType tempType, engine::Transform* tempTransform) {
    rotateType = tempType;
    currentBodieTr = tempTransform;
}

// The cache is keyed by the body's transform, so SetRotationType need not clear it. A failed
// search is not remembered: while `bodyRenderer_` is null, each call looks again.
engine::MeshRenderer* AllReferencesManager::currentBodyRenderer() const {
    if (!currentBodieTr) return nullptr;
    // Components are never taken off an object, so a renderer once found stays the answer.
    if (rendererOfBody_ != currentBodieTr || !bodyRenderer_) {
        rendererOfBody_ = currentBodieTr;
        bodyRenderer_ = currentBodieTr->gameObject().GetComponent<engine::MeshRenderer>();
    }
    return bodyRenderer_;
}

void AllReferencesManager::InitiazeTransforms() {
    for (engine::Transform* t : {meshTr, upgradesTr, mobGenRotateTr})
        if (t) t->SetRotation(engine::Quat::Identity());
}

// Lists the pointers to the tank's own parts; a new pointer of that kind needs a line here, or a
// copy keeps pointing at the source tank's part. The renderer cache needs none, because a changed
// `currentBodieTr` no longer matches its key.
void AllReferencesManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(thisRb);
    map.Remap(thisTr);
    map.Remap(shootManager);
    map.Remap(mobGeneratingManager);
    map.Remap(statsManager);
    map.Remap(upgradeManager);
    map.Remap(visibilityManager);
    map.Remap(playerMovement);
    map.Remap(aiMovement);
    map.Remap(upgradesTr);
    map.Remap(meshTr);
    map.Remap(mobGenRotateTr);
    map.Remap(currentBodieTr);
    map.Remap(protection_Manager);
}

} // namespace polytank
