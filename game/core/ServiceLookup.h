#pragma once
// Finds a scene service by its tag: the first active object with the tag, then its component.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <string_view>

namespace polytank {

/// The `T` on the first active object tagged `tag`, or null when there is none.
template <class T> T* FindService(const engine::Scene& scene, std::string_view tag) {
    engine::GameObject* go = scene.FindWithTag(tag);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace polytank
