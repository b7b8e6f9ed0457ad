/*
 * Turns the UI element towards its target once per enable, without tracking it afterwards, and
 * restores the unrotated pose on disable.
 */
#include "game/presentation/LookAtTargetUi.h"

#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace polytank {

void LookAtTargetUi::OnEnable() {
    if (!thisRect) thisRect = engine::AsRect(&transform());
    if (!thisRect || !target) return;
    const engine::Vector3 own = thisRect->position();
    const engine::Vector3 to = target->position();
    const float degrees = std::atan2(to.y - own.y, to.x - own.x) * engine::Mathf::Rad2Deg;
    // The extra 90 degrees aims the element's lower edge: a target straight to the right gives 0 +
    // 90, which turns local down to +x.
    thisRect->SetRotation(engine::Quat::Euler(0.f, 0.f, degrees) * engine::Quat::Euler(0.f, 0.f, 90.f));
}

void LookAtTargetUi::OnDisable() {
    if (thisRect) thisRect->SetRotation(engine::Quat::Identity());
}

} // namespace polytank
