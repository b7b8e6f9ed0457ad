/*
 * Links a tank's hub and the components on the same object in both directions, and checks those
 * links. WireTankHub finds each component by type and goes through Join or JoinBack;
 * TankHubIsWired tests the recorded ones with PointsBack. The helpers take the back reference as a
 * pointer to member because the component classes name it differently, localReferencesManager or
 * referencesManager.
 */
#include "game/match/TankWiring.h"

#include "game/arena/VisibilityManager.h"
#include "game/bots/AIMovement.h"
#include "game/match/AllReferencesManager.h"
#include "game/tank/DeviceControls.h"
#include "game/tank/PlayerMovement.h"
#include "game/tank/StatsManager.h"
#include "game/tank/UpgradeManager.h"
#include "game/weapons/MobGeneratingManager.h"
#include "game/weapons/ShootManager.h"
#include "game/weapons/TriggerDetection.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace polytank {

namespace {

// Records the tank's `T` in the hub's `field` and points its `back` reference at the hub.
template <class T> void Join(AllReferencesManager& hub, T*& field, AllReferencesManager* T::*back) {
    // A missing component leaves `field` untouched, so a second call cannot erase what an earlier
    // one recorded.
    if (T* c = hub.gameObject().GetComponent<T>()) {
        field = c;
        c->*back = &hub;
    }
}

// For components that refer to the hub but are not recorded in it here.
template <class T> void JoinBack(AllReferencesManager& hub, AllReferencesManager* T::*back) {
    if (T* c = hub.gameObject().GetComponent<T>()) c->*back = &hub;
}

// An empty field passes, since a tank need not carry all of the components. A recorded one fails
// if it sits on another object, such as a copied hub still holding the first tank's component, or
// if it refers to another hub.
template <class T>
bool PointsBack(const AllReferencesManager& hub, const T* c, AllReferencesManager* T::*back) {
    return !c || (&c->gameObject() == &hub.gameObject() && c->*back == &hub);
}

} // namespace

void WireTankHub(AllReferencesManager& hub, const TankTransforms& transforms) {
    engine::GameObject& tank = hub.gameObject();
    hub.thisTr = &tank.transform();
    if (auto* rb = tank.GetComponent<engine::Rigidbody>()) hub.thisRb = rb;
    Join(hub, hub.statsManager, &StatsManager::localReferencesManager);
    Join(hub, hub.upgradeManager, &UpgradeManager::localReferencesManager);
    Join(hub, hub.shootManager, &ShootManager::localReferencesManager);
    Join(hub, hub.mobGeneratingManager, &MobGeneratingManager::localReferencesManager);
    Join(hub, hub.visibilityManager, &VisibilityManager::localReferencesManager);
    Join(hub, hub.playerMovement, &PlayerMovement::referencesManager);
    Join(hub, hub.aiMovement, &AIMovement::referencesManager);
    JoinBack(hub, &TriggerDetection::localReferencesManager);
    JoinBack(hub, &DeviceControls::referencesManager);
    if (transforms.upgradesTr) hub.upgradesTr = transforms.upgradesTr;
    if (transforms.meshTr) hub.meshTr = transforms.meshTr;
    if (transforms.mobGenRotateTr) hub.mobGenRotateTr = transforms.mobGenRotateTr;
}

// Looks at the seven recorded components only; the body, the transforms and the two back-only
// components, TriggerDetection and DeviceControls, are not checked.
bool TankHubIsWired(const AllReferencesManager& hub) {
    return PointsBack(hub, hub.statsManager, &StatsManager::localReferencesManager) &&
           PointsBack(hub, hub.upgradeManager, &UpgradeManager::localReferencesManager) &&
           PointsBack(hub, hub.shootManager, &ShootManager::localReferencesManager) &&
           PointsBack(hub, hub.mobGeneratingManager, &MobGeneratingManager::localReferencesManager) &&
           PointsBack(hub, hub.visibilityManager, &VisibilityManager::localReferencesManager) &&
           PointsBack(hub, hub.playerMovement, &PlayerMovement::referencesManager) &&
           PointsBack(hub, hub.aiMovement, &AIMovement::referencesManager);
}

} // namespace polytank
