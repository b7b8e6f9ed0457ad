#include "game/tank/TouchSticksVisibility.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

namespace polytank {

void TouchSticksVisibility::LateUpdate() {
    if (engine::Input::touchCount() > 0) touchSeen_ = true;
    if (!sticks) return;
    const bool inMatch = player && player->activeSelf();
    const bool show = allowed && inMatch && (touchSeen_ || !engine::Input::mousePresent());
    sticks->alpha = show ? 1.f : 0.f;
}

void TouchSticksVisibility::RemapReferences(const engine::CloneMap& map) {
    map.Remap(sticks);
    map.Remap(player);
}

} // namespace polytank
