#pragma once
// The game's named scenes, loadable with SceneManager by these names from any scene.

namespace app {

/// Registers "LoadingScene", "MainScene" and "MultiplayerScene" (idempotent: a second call
/// registers them again).
void RegisterGameScenes();

} // namespace app
