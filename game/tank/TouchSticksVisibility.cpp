/*
 * Each frame sets both stick groups fully opaque or fully transparent, leaving their objects
 * active.
 */
#include "game/tank/TouchSticksVisibility.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace polytank {

void TouchSticksVisibility::LateUpdate() {
    // Stays set once a touch arrives, so lifting the finger does not hide the sticks again.
    if (engine::Input::touchCount() > 0) touchSeen_ = true;
    const bool inMatch = player && player->activeSelf();
    const bool show = inMatch && (touchSeen_ || !engine::Input::mousePresent());
    for (engine::CanvasGroup* group : sticks)
        if (group) group->alpha = show ? 1.f : 0.f;
}

void TouchSticksVisibility::RemapReferences(const engine::CloneMap& map) {
    map.Remap(sticks[0]);
    map.Remap(sticks[1]);
    map.Remap(player);
}

} // namespace polytank
