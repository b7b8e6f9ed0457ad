/*
 * Switches the notice off on creation, then copies each pause flag onto it; without a panel
 * nothing happens.
 */
#include "game/ui/PausePanel.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace polytank {

void PausePanel::Awake() {
    if (panel) panel->SetActive(false);
}

void PausePanel::OnApplicationPause(bool paused) {
    if (panel) panel->SetActive(paused);
}

void PausePanel::RemapReferences(const engine::CloneMap& map) {
    map.Remap(panel);
}

} // namespace polytank
