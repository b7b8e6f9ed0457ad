/*
 * Changes between two screens, either through a supplied transition that replaces the swap
 * entirely or by switching the panels directly, and flattens a transform tree into a list.
 */
#include "game/meta/PanelSwap.h"

#include "engine/core/GameObject.h"

namespace polytank {

void ChangeScreen(const std::function<void()>& transition, engine::GameObject* off, engine::GameObject* on) {
    if (transition) {
        transition();
        return;
    }
    if (off) off->SetActive(false);
    if (on) on->SetActive(true);
}

// Appends to `out` without clearing it.
void DepthFirstTransforms(engine::Transform& root, std::vector<engine::Transform*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.childCount(); ++i)
        DepthFirstTransforms(*root.GetChild(i), out);
}

} // namespace polytank
