/*
 * Keeps a growing list of clones of one template and lends them out by their active state: an
 * object is free while it is inactive in the hierarchy. Deactivating an object is all it takes to
 * give it back, and the list grows when no free one is found.
 */
#include "game/weapons/BasicPoolManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace polytank {

void BasicPoolManager::Awake() {
    // Clamped because a negative count cast to size_t would ask for a huge reservation.
    list.reserve(static_cast<std::size_t>(startNumber > 0 ? startNumber : 0));
    for (int i = 0; i < startNumber; ++i)
        AddToList();
}

engine::GameObject* BasicPoolManager::AddToList() {
    // Without a template nothing can be made, so Trigger ends up returning null.
    if (!item) return nullptr;
    engine::GameObject& go = scene().Instantiate(*item);
    go.transform().SetParent(&transform(), true);
    list.push_back(&go);
    return &go;
}

engine::GameObject* BasicPoolManager::Trigger(const engine::Vector3& position,
                                              const engine::Quaternion& rotation,
                                              const engine::Vector3& scale) {
    engine::GameObject* chosen = nullptr;
    for (engine::GameObject* go : list)
        if (go && !go->activeInHierarchy()) {
            chosen = go;
            break;
        }
    if (!chosen) chosen = AddToList();
    if (chosen) Trigger(*chosen, position, rotation, scale);
    return chosen;
}

void BasicPoolManager::Trigger(engine::GameObject& go, const engine::Vector3& position,
                               const engine::Quaternion& rotation, const engine::Vector3& scale) {
    // The pool is scaled uniformly, so dividing by its x scale gives the object `scale` in
    // world units; a pool collapsed to zero keeps the scale as given.
    const float poolScale = transform().localScale().x;
    // With a pool scale of 2, a requested scale of 1 becomes a local scale of 0.5.
    go.transform().SetLocalScale(poolScale != 0.f ? scale / poolScale : scale);
    go.transform().SetRotation(rotation);
    go.transform().SetPosition(position);
    // Activated last, so code that runs on enabling already sees the final pose.
    go.SetActive(true);
}

void BasicPoolManager::ResetEverything() {
    for (engine::GameObject* go : list)
        if (go) go->SetActive(false);
}

} // namespace polytank
