/*
 * Relays one renderer's visibility callbacks to the tank's shared VisibilityManager, found through
 * the hub that Awake looks up once.
 */
#include "game/arena/ToggleVisible.h"

#include "game/arena/VisibilityManager.h"
#include "game/match/AllReferencesManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace polytank {

void ToggleVisible::Awake() {
    // This renderer sits three levels under the tank's root.
    engine::Transform* t = &transform();
    for (int i = 0; i < 3 && t; ++i)
        t = t->parent();
    // Stays null when the object has fewer than three ancestors or the third carries no hub; both
    // callbacks then do nothing.
    localReferencesManager = t ? t->gameObject().GetComponent<AllReferencesManager>() : nullptr;
}

void ToggleVisible::OnBecameVisible() {
    if (localReferencesManager && localReferencesManager->visibilityManager)
        localReferencesManager->visibilityManager->BecameVisible();
}

void ToggleVisible::OnBecameInvisible() {
    if (localReferencesManager && localReferencesManager->visibilityManager)
        localReferencesManager->visibilityManager->BecameInvisible();
}

} // namespace polytank
