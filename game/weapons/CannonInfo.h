#pragma once
// One installed cannon set: its grouping object, its cannons in child order, each cannon's
// barrel tip (its first child), the cannons' rest scales and their recoil tweens.

#include "engine/math/Math.h"

#include <vector>

namespace engine {
class GameObject;
class Transform;
class TweenAnimation;
} // namespace engine

namespace polytank {

struct CannonInfo {
    engine::GameObject* parent = nullptr;        // groups the set; active while installed
    std::vector<engine::Transform*> canons;      // the visible cannons
    std::vector<engine::Transform*> barrels;     // where each cannon's bullet leaves
    std::vector<engine::Vector3> canonScales;    // each cannon's rest local scale
    std::vector<engine::TweenAnimation*> tweens; // each cannon's recoil tween (may be null)

    CannonInfo() = default;
    /// Records the set and captures each cannon's current scale and tween.
    CannonInfo(engine::GameObject* parent, std::vector<engine::Transform*> canons,
               std::vector<engine::Transform*> barrels);
};

} // namespace polytank
