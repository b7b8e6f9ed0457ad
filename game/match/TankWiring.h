#pragma once
// Joins a tank's components to its hub in one place, so the scene builders and every test
// scene wire a tank the same way: each component on the tank's root is recorded in the hub and
// pointed back at it.

namespace engine {
class Transform;
}

namespace polytank {

class AllReferencesManager;

/// The transforms a tank's hub turns; one left empty keeps what the hub holds.
struct TankTransforms {
    engine::Transform* upgradesTr = nullptr;     // carries the cannon sets of the classes
    engine::Transform* meshTr = nullptr;         // the body mesh
    engine::Transform* mobGenRotateTr = nullptr; // turns for drone-launching classes
};

/// Wires the hub to the components on its own object: the rigid body, `StatsManager`,
/// `UpgradeManager`, `ShootManager`, `MobGeneratingManager`, `VisibilityManager`,
/// `TriggerDetection`, and the controller (`PlayerMovement` or `AIMovement`, with the player's
/// `DeviceControls`). Each one present is recorded in the hub and given the hub as its
/// reference; `thisTr` becomes the object's transform. A component the object does not carry
/// leaves the hub's field as it is, so calling again after a controller is added completes the
/// tank. The hub learns its role from the controller when it awakes, so wire before that.
void WireTankHub(AllReferencesManager& hub, const TankTransforms& transforms = {});

/// True when every sibling the hub records lives on the hub's object and points back at this
/// hub (the consistency the validation build checks when a hub awakes).
bool TankHubIsWired(const AllReferencesManager& hub);

} // namespace polytank
