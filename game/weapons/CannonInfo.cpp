/*
 * Builds the record of a cannon set, reading scales and tweens from the cannons as they are now.
 */
#include "game/weapons/CannonInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"

namespace polytank {

CannonInfo::CannonInfo(engine::GameObject* parent_, std::vector<engine::Transform*> canons_,
                       std::vector<engine::Transform*> barrels_)
    : parent(parent_), canons(std::move(canons_)), barrels(std::move(barrels_)) {
    canonScales.reserve(canons.size());
    tweens.reserve(canons.size());
    // No cannon pointer may be null. A missing tween is still pushed, as null, so the lists share
    // one index.
    for (engine::Transform* c : canons) {
        canonScales.push_back(c->localScale());
        tweens.push_back(c->GetComponent<engine::TweenAnimation>());
    }
}

} // namespace polytank
