#pragma once
// The multiplayer scene's scenarios: "mp/local" plays it with its authority on this machine;
// "mp/gameover" knocks the tank out a few seconds into each life, for the game-over screen.

namespace app {

void RegisterMultiplayerScenarios();

} // namespace app
