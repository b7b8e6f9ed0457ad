#pragma once
// The notice a paused game shows over everything: a dimmed screen and a "Paused" card.

namespace engine {
class Scene;
}

namespace app {

/// Adds the pause notice (hidden until the application pauses) to `scene`.
void BuildPausePanel(engine::Scene& scene);

} // namespace app
