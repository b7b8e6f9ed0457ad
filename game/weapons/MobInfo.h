#pragma once
// The registry record of one drone: its ID, object, ring slot and components.

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace polytank {

class BulletLogic;
class MobMovement;

struct MobInfo {
    int ID = -1;
    bool isGenerating = true; // waiting to be (re)deployed
    engine::GameObject* gameObject = nullptr;
    engine::Transform* transform = nullptr;
    engine::Vector3 startPosRange{0.f}; // slot on the unit ring (y = 0)
    BulletLogic* bulletLogic = nullptr;
    MobMovement* mobMovement = nullptr;

    MobInfo() = default;
    /// Records the drone; links its BulletLogic ID. The caller links MobMovement.mob to the
    /// record where it is stored.
    MobInfo(engine::GameObject* go, engine::Vector3 startPos, int ID);
};

} // namespace polytank
