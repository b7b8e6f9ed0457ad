#include "game/arena/VisibilityManager.h"

#include "game/core/AllReferencesManager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void VisibilityManager::OnBecameVisible() {
    BecameVisible();
}

void VisibilityManager::OnBecameInvisible() {
    BecameInvisible();
}

void VisibilityManager::BecameVisible() {
    // Filled in with the culling feature.
    isVisible = true;
}

void VisibilityManager::BecameInvisible() {
    // Filled in with the culling feature.
    isVisible = false;
}

void VisibilityManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(localReferencesManager);
}

} // namespace polytank
