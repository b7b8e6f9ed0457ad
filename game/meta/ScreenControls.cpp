/*
 * Attaches actions with a click sound to buttons and toggles, swaps two panels or runs a
 * transition instead, and flattens a transform tree.
 */
#include "game/meta/ScreenControls.h"

#include "game/presentation/Audio_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <utility>

namespace polytank {

void ChangeScreen(const std::function<void()>& transition, engine::GameObject* off, engine::GameObject* on) {
    if (transition) {
        transition();
        return;
    }
    if (off) off->SetActive(false);
    if (on) on->SetActive(true);
}

void BindWithClick(engine::Button* button, std::function<void()> action, Audio_Manager* audio) {
    if (!button) return;
    // The listener keeps the raw `audio` pointer, so the manager has to outlive the control's
    // handlers; each call adds another listener.
    button->onClick.AddListener([action = std::move(action), audio] {
        action();
        if (audio) audio->MenuClick();
    });
}

void BindWithClick(engine::Toggle* toggle, std::function<void(bool)> action, Audio_Manager* audio) {
    if (!toggle) return;
    toggle->onValueChanged.AddListener([action = std::move(action), audio](bool value) {
        action(value);
        if (audio) audio->MenuClick();
    });
}

// Appends without clearing `out`; a root with children A and C, where A holds B, gives root, A, B,
// C.
void DepthFirstTransforms(engine::Transform& root, std::vector<engine::Transform*>& out) {
    out.push_back(&root);
    for (int i = 0; i < root.childCount(); ++i)
        DepthFirstTransforms(*root.GetChild(i), out);
}

} // namespace polytank
