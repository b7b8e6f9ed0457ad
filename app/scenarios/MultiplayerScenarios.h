#pragma once
// The multiplayer scene's scenarios: "mp/local" plays it with its authority on this machine;
// "mp/gameover" stages a death a few seconds in, for the game-over screen.

namespace app {

void RegisterMultiplayerScenarios();

} // namespace app
