#pragma once
// Small helpers the meta screens share: the screen change a menu controller may run for them
// (a cover fade), with an instant swap when none is wired, and the depth-first child list the
// authored widget layouts are read by.

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace polytank {

/// A screen change: `transition` when the menu controller set one, otherwise `off` is switched
/// off and `on` switched on at once (a screen shown on its own, as in a scenario).
void ChangeScreen(const std::function<void()>& transition, engine::GameObject* off, engine::GameObject* on);

/// Every transform of `root`'s subtree in depth-first order, inactive ones included, with
/// `root` itself at index 0.
void DepthFirstTransforms(engine::Transform& root, std::vector<engine::Transform*>& out);

} // namespace polytank
