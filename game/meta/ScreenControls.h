#pragma once
// Small helpers the meta screens share: the screen change a menu controller may run for them
// (a cover fade), with an instant swap when none is wired; binding a control to its action
// followed by the click sound; and the depth-first child list the authored widget layouts are
// read by.

#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Toggle;
class Transform;
} // namespace engine

namespace polytank {

class Audio_Manager;

/// Adds a handler to `button` (when there is one): `action`, then the menu click sound.
void BindWithClick(engine::Button* button, std::function<void()> action, Audio_Manager* audio);
/// Adds a handler to `toggle`: `action` with the new state, then the menu click sound.
void BindWithClick(engine::Toggle* toggle, std::function<void(bool)> action, Audio_Manager* audio);

/// A screen change: `transition` when the menu controller set one, otherwise `off` is switched
/// off and `on` switched on at once (a screen shown on its own, as in a scenario).
void ChangeScreen(const std::function<void()>& transition, engine::GameObject* off, engine::GameObject* on);

/// Every transform of `root`'s subtree in depth-first order, inactive ones included, with
/// `root` itself at index 0.
void DepthFirstTransforms(engine::Transform& root, std::vector<engine::Transform*>& out);

} // namespace polytank
