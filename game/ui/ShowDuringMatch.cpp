/*
 * Moves the group's alpha toward 1 while the player's object is active, else toward 0, by a
 * time-based step each frame.
 */
#include "game/ui/ShowDuringMatch.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace polytank {

void ShowDuringMatch::LateUpdate() {
    if (!group) return;
    const float target = player && player->activeSelf() ? 1.f : 0.f;
    // With 0.4 s and a 0.1 s frame the step is 0.25; min and max below stop at the target.
    const float step = fadeSeconds > 0.f ? engine::Time::deltaTime() / fadeSeconds : 1.f;
    group->alpha =
        target > group->alpha ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
}

void ShowDuringMatch::RemapReferences(const engine::CloneMap& map) {
    map.Remap(group);
    map.Remap(player);
}

} // namespace polytank
