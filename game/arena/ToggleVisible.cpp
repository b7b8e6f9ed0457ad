#include "game/arena/ToggleVisible.h"

#include "game/core/AllReferencesManager.h"

namespace polytank {

void ToggleVisible::Awake() {
    // Filled in with the culling feature.
}

void ToggleVisible::OnBecameVisible() {
    // Filled in with the culling feature.
}

void ToggleVisible::OnBecameInvisible() {
    // Filled in with the culling feature.
}

} // namespace polytank
