#pragma once
// The autoplayer before the match: on the terms panel it presses OK with the mouse, as a
// player would, so scripted runs reach the main scene from a first launch.

namespace engine {
class Scene;
struct InputState;
} // namespace engine

namespace app {

/// Writes this frame's mouse into `in`: a press on OK, then its release on the next frame.
/// Does nothing when the scene shows no terms panel.
void AcceptTermsLikeAPlayer(engine::Scene& scene, engine::InputState& in);

} // namespace app
